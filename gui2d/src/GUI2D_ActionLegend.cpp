// GUI2D_ActionLegend: label and work of the command.
#include "GUI2D_ActionLegend.h"

GUI2D_ActionLegend::GUI2D_ActionLegend() {
    initComponents();
}

GUI2D_ActionLegend::GUI2D_ActionLegend(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionLegend::initComponents() {
    setType("GUI2D_ActionLegend");
    setLabel(translate("&Legends"));
    mLegendWinId = 0;
}

void GUI2D_ActionLegend::toDo() {
    // The window comes with the plot dialogs; until then the command only refreshes.
    GUI_Action::toDo();
}
