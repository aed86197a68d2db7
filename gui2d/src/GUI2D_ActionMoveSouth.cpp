// GUI2D_ActionMoveSouth: label, icon and work of the command.
#include "GUI2D_ActionMoveSouth.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

// Shifts the plot's view south through the draw panel of the command's window. The panel is
// fetched anew on each run, so a command built without a window stays harmless until run and then
// depends on that lookup.
GUI2D_ActionMoveSouth::GUI2D_ActionMoveSouth() {
    initComponents();
}

GUI2D_ActionMoveSouth::GUI2D_ActionMoveSouth(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionMoveSouth::initComponents() {
    setType("GUI2D_ActionMoveSouth");
    setIcon("south.gif");
    setLabel(translate("Move South"));
}

void GUI2D_ActionMoveSouth::toDo() {
    if (GUI2D_DrawPanel* panel =
            GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionMoveSouth")) {
        panel->pan(GUI2D_DrawPanel::SOUTH_DIRECTION);
        panel->update();
    }
    // pan refreshes the menus itself.
}
