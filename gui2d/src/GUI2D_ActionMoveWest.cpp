// GUI2D_ActionMoveWest: label, icon and work of the command.
#include "GUI2D_ActionMoveWest.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

// Shifts the plot's view west; the draw panel keeps the resulting view, and this command stores
// nothing between runs.
GUI2D_ActionMoveWest::GUI2D_ActionMoveWest() {
    initComponents();
}

GUI2D_ActionMoveWest::GUI2D_ActionMoveWest(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionMoveWest::initComponents() {
    setType("GUI2D_ActionMoveWest");
    setIcon("left.gif");
    setLabel(translate("Move West"));
}

void GUI2D_ActionMoveWest::toDo() {
    if (GUI2D_DrawPanel* panel =
            GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionMoveWest")) {
        // The view moves before the repaint is requested, so the repaint shows the new position.
        panel->pan(GUI2D_DrawPanel::WEST_DIRECTION);
        panel->update();
    }
    // pan refreshes the menus itself.
}
