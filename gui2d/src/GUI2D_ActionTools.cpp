// GUI2D_ActionTools: label and work of the command.
#include "GUI2D_ActionTools.h"

GUI2D_ActionTools::GUI2D_ActionTools() {
    initComponents();
}

GUI2D_ActionTools::GUI2D_ActionTools(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionTools::initComponents() {
    setType("GUI2D_ActionTools");
    setLabel(translate("Log/FFT Transform"));
    mToolsWinId = 0;
}

void GUI2D_ActionTools::toDo() {
    // The window comes with the plot dialogs; until then the command only refreshes.
    GUI_Action::toDo();
}
