// VTG_ActionEditParameters: label and work of the command.
#include "VTG_ActionEditParameters.h"

#include "GUI_ChildWindow.h"
#include "GUI_WindowPlacement.h"
#include "VTG_CommandWindow.h"
#include "VTG_DataWindow.h"

VTG_ActionEditParameters::VTG_ActionEditParameters() {
    initComponents();
}

VTG_ActionEditParameters::VTG_ActionEditParameters(GUI_ParentWindow& win) : GUI_Action(&win) {
    initComponents();
}

void VTG_ActionEditParameters::initComponents() {
    setType("VTG_ActionEditParameters");
    setLabel(translate("&Parameters"));
    mParametersWinId = 0;
}

void VTG_ActionEditParameters::toDo() {
    if (GUI_ParentWindow* parent = getWindow()) {
        GUI_ChildWindow* window = VTG_CommandWindow::find(parent, mParametersWinId);
        if (window == nullptr) {
            VTG_DataWindow* built = VTG_DataWindow::New(*parent, false);
            mParametersWinId = parent->getId(*built);
            VTG_CommandWindow::placeBelow(*parent, *built);
            // It ends at the bottom of the screen, its pages scrolling within; with no room
            // below the main window, it goes up onto the screen.
            GUI_WindowPlacement::shrinkOnScreen(*built);
            GUI_WindowPlacement::keepOnScreen(*built);
            window = built;
            built->Delete();
        }
        window->show();
    }
    GUI_Action::toDo();
}
