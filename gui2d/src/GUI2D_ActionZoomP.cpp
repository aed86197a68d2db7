// GUI2D_ActionZoomP: label, icon and work of the command.
#include "GUI2D_ActionZoomP.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

// Zooms the draw panel by the reciprocal of its mZoomFactor, the inverse of the factor "Zoom -"
// passes. The division needs a nonzero factor, and a null panel skips the zoom.
GUI2D_ActionZoomP::GUI2D_ActionZoomP() {
    initComponents();
}

GUI2D_ActionZoomP::GUI2D_ActionZoomP(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionZoomP::initComponents() {
    setType("GUI2D_ActionZoomP");
    setIcon("zoomin.gif");
    setLabel(translate("Zoom +"));
}

void GUI2D_ActionZoomP::toDo() {
    if (GUI2D_DrawPanel* panel = GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionZoomP")) {
        panel->zoom(1 / panel->mZoomFactor);
        panel->update();
    }
    GUI_Action::toDo();
}
