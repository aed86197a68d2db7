// GUI2D_ActionMoveNorth: label, icon and work of the command.
#include "GUI2D_ActionMoveNorth.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

// Shifts the plot's view north by handing the direction to the draw panel's pan, then asking for a
// repaint. Both constructors go through initComponents, so the command looks the same with or
// without a window.
GUI2D_ActionMoveNorth::GUI2D_ActionMoveNorth() {
    initComponents();
}

GUI2D_ActionMoveNorth::GUI2D_ActionMoveNorth(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionMoveNorth::initComponents() {
    setType("GUI2D_ActionMoveNorth");
    setIcon("north.gif");
    setLabel(translate("Move North"));
}

void GUI2D_ActionMoveNorth::toDo() {
    if (GUI2D_DrawPanel* panel =
            GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionMoveNorth")) {
        panel->pan(GUI2D_DrawPanel::NORTH_DIRECTION);
        panel->update();
    }
    // pan refreshes the menus itself.
}
