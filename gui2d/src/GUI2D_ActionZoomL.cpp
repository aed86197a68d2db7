// GUI2D_ActionZoomL: label, icon and work of the command.
#include "GUI2D_ActionZoomL.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

// Zooms the draw panel by its own mZoomFactor, passed unchanged, where the "Zoom +" command passes
// the reciprocal. The step size therefore belongs to the panel, and a null panel skips the zoom.
GUI2D_ActionZoomL::GUI2D_ActionZoomL() {
    initComponents();
}

GUI2D_ActionZoomL::GUI2D_ActionZoomL(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionZoomL::initComponents() {
    setType("GUI2D_ActionZoomL");
    setIcon("zoomout.gif");
    setLabel(translate("Zoom -"));
}

void GUI2D_ActionZoomL::toDo() {
    if (GUI2D_DrawPanel* panel = GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionZoomL")) {
        panel->zoom(panel->mZoomFactor);
        panel->update();
    }
    GUI_Action::toDo();
}
