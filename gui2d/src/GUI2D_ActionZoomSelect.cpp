// GUI2D_ActionZoomSelect: label, icon and work of the command.
#include "GUI2D_ActionZoomSelect.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

// Sets the draw panel's mZoomSelection flag and updates the panel, without changing the zoom here.
// The flag is set rather than toggled, so running the command again leaves it set; a null panel
// changes nothing.
GUI2D_ActionZoomSelect::GUI2D_ActionZoomSelect() {
    initComponents();
}

GUI2D_ActionZoomSelect::GUI2D_ActionZoomSelect(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionZoomSelect::initComponents() {
    setType("GUI2D_ActionZoomSelect");
    setIcon("zoomselect.gif");
    setLabel(translate("Zoom Select"));
}

void GUI2D_ActionZoomSelect::toDo() {
    if (GUI2D_DrawPanel* panel =
            GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionZoomSelect")) {
        panel->mZoomSelection = true;
        panel->update();
    }
}
