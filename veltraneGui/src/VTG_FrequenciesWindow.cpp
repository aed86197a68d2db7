// VTG_FrequenciesWindow: caption and root panel. The window is registered with its parent before
// the panel is built, since the panel reads the model through it.
#include "VTG_FrequenciesWindow.h"

#include "VTG_FieldHints.h"
#include "VTG_FrequenciesRootPanel.h"

VTG_FrequenciesWindow::VTG_FrequenciesWindow(GUI_ParentWindow& parent, bool isExternalWindow,
                                             const COM_Array<VT_Bloch>* blochs)
    : GUI_ChildWindow(parent, isExternalWindow) {
    setType("VTG_FrequenciesWindow");
    setName(translate("Frequencies Window"));
    VTG_FrequenciesRootPanel::New(*this, blochs)->Delete();
    VTG_FieldHints::apply(*this);
}
