// VTG_PolarizationsWindow: caption and root panel.
#include "VTG_PolarizationsWindow.h"

#include "VTG_PolarizationsRootPanel.h"

// Opens a captioned child window around the dipole matrix editors; the root panel attaches itself
// to the window, so the creating reference is dropped at once.
VTG_PolarizationsWindow::VTG_PolarizationsWindow(GUI_ParentWindow& parent, bool isExternalWindow,
                                                 COM_Array<LA_RealMatrix>* polarizations)
    : GUI_ChildWindow(parent, isExternalWindow) {
    setType("VTG_PolarizationsWindow");
    setName(translate("Polarizations Window"));
    VTG_PolarizationsRootPanel::New(*this, polarizations)->Delete();
}
