// VTG_RunProgress: the framework's progress window under the run's caption.
#include "VTG_RunProgress.h"

#include "GUI_Object.h"

VTG_RunProgress::VTG_RunProgress(GUI_ParentWindow& win, int nTotalSteps)
    : GUI_Progress(win, nTotalSteps) {
    setType("VTG_RunProgress");
    setName(GUI_Object::translate("Veltrane Solving") + "...");
}
