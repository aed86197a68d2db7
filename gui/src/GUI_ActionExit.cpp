// GUI_ActionExit: label, icon and work of the command.
#include "GUI_ActionExit.h"

#include "GUI_ParentWindow.h"

GUI_ActionExit::GUI_ActionExit() {
    initComponents();
}

GUI_ActionExit::GUI_ActionExit(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionExit::initComponents() {
    setType("GUI_ActionExit");
    setLabel(translate("&Quit"));
}

void GUI_ActionExit::toDo() {
    // No refresh afterwards: the window and its menus are going.
    if (GUI_ParentWindow* window = getWindow())
        window->close(false);
}
