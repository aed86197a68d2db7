// GUI2D_ActionZoomFit: label, icon and work of the command.
#include "GUI2D_ActionZoomFit.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

GUI2D_ActionZoomFit::GUI2D_ActionZoomFit() {
    initComponents();
}

GUI2D_ActionZoomFit::GUI2D_ActionZoomFit(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionZoomFit::initComponents() {
    setType("GUI2D_ActionZoomFit");
    setIcon("zoomfit.gif");
    setLabel(translate("Zoom Fit"));
}

void GUI2D_ActionZoomFit::toDo() {
    if (GUI2D_DrawPanel* panel =
            GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionZoomFit")) {
        panel->fitToGraphics();
        panel->update();
    }
    GUI_Action::toDo();
}
