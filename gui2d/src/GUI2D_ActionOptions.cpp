// GUI2D_ActionOptions: label and work of the command.
#include "GUI2D_ActionOptions.h"

GUI2D_ActionOptions::GUI2D_ActionOptions() {
    initComponents();
}

GUI2D_ActionOptions::GUI2D_ActionOptions(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionOptions::initComponents() {
    setType("GUI2D_ActionOptions");
    setLabel(translate("&Options"));
    mOptionsWinId = 0;
}

void GUI2D_ActionOptions::toDo() {
    // The window comes with the plot dialogs; until then the command only refreshes.
    GUI_Action::toDo();
}
