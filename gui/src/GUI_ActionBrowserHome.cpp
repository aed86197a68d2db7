// GUI_ActionBrowserHome: label, icon and work of the command.
#include "GUI_ActionBrowserHome.h"

#include "GUI_BrowserWindow.h"

// Takes the browser window to its home page on a trigger, then updates the menus through the base
// class.
GUI_ActionBrowserHome::GUI_ActionBrowserHome() {
    initComponents();
}

GUI_ActionBrowserHome::GUI_ActionBrowserHome(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionBrowserHome::initComponents() {
    // Overwrites the type that the base constructor set before this body ran.
    setType("GUI_ActionBrowserHome");
    setIcon("home.xpm");
    setLabel(translate("Home"));
}

void GUI_ActionBrowserHome::toDo() {
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow()))
        browser->home();
    GUI_Action::toDo();
}
