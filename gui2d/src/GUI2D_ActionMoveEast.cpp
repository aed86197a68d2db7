// GUI2D_ActionMoveEast: label, icon and work of the command.
#include "GUI2D_ActionMoveEast.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

// Shifts the plot's view one pan step east. The command supplies only the direction; the draw
// panel it finds through its window holds the view and does the move.
GUI2D_ActionMoveEast::GUI2D_ActionMoveEast() {
    initComponents();
}

GUI2D_ActionMoveEast::GUI2D_ActionMoveEast(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionMoveEast::initComponents() {
    setType("GUI2D_ActionMoveEast");
    setIcon("right.gif");
    setLabel(translate("Move East"));
}

void GUI2D_ActionMoveEast::toDo() {
    // A null panel skips both the move and the repaint.
    if (GUI2D_DrawPanel* panel =
            GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionMoveEast")) {
        panel->pan(GUI2D_DrawPanel::EAST_DIRECTION);
        panel->update();
    }
    // pan refreshes the menus itself.
}
