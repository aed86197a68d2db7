// GUI2D_ActionGrid: label, icon and work of the command.
#include "GUI2D_ActionGrid.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

// Flips whether the plot's grid is drawn, keeping the on/off state in the draw panel alone, so the
// command itself has nothing to synchronise.
GUI2D_ActionGrid::GUI2D_ActionGrid() {
    initComponents();
}

GUI2D_ActionGrid::GUI2D_ActionGrid(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionGrid::initComponents() {
    setType("GUI2D_ActionGrid");
    setIcon("grid.gif");
    setLabel(translate("Show &Grid"));
}

void GUI2D_ActionGrid::toDo() {
    if (GUI2D_DrawPanel* panel = GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionGrid")) {
        panel->mGridPrinted = !panel->mGridPrinted;
        panel->update();
    }
    // Runs after the flag has changed, and also when no draw panel was found.
    GUI_Action::toDo();
}
