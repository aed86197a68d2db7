// GUI2D_ActionAxe: label, icon and work of the command.
#include "GUI2D_ActionAxe.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

// Flips whether the plot's axes are drawn. The draw panel is looked up from the command's window
// on each run, so nothing is cached, and without a panel the command does nothing.
GUI2D_ActionAxe::GUI2D_ActionAxe() {
    initComponents();
}

GUI2D_ActionAxe::GUI2D_ActionAxe(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionAxe::initComponents() {
    setType("GUI2D_ActionAxe");
    setIcon("axes.gif");
    setLabel(translate("Show &Axes"));
}

void GUI2D_ActionAxe::toDo() {
    if (GUI2D_DrawPanel* panel = GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionAxe")) {
        panel->mAxesPrinted = !panel->mAxesPrinted;
        panel->update();
    }
}
