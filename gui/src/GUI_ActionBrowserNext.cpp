// GUI_ActionBrowserNext: label, icon and work of the command.
#include "GUI_ActionBrowserNext.h"

#include "GUI_BrowserWindow.h"

// Moves the browser window one step forward on a trigger, the counterpart of the backward command,
// and then refreshes the menus.
GUI_ActionBrowserNext::GUI_ActionBrowserNext() {
    initComponents();
}

GUI_ActionBrowserNext::GUI_ActionBrowserNext(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionBrowserNext::initComponents() {
    setType("GUI_ActionBrowserNext");
    setIcon("forward.xpm");
    setLabel(translate("Next"));
}

void GUI_ActionBrowserNext::toDo() {
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow()))
        browser->forward();
    // Runs even when no browser was found, as the refresh needs only the menu chain.
    GUI_Action::toDo();
}
