// GUI_ActionBrowserNewWindow: label, icon and work of the command.
#include "GUI_ActionBrowserNewWindow.h"

#include "GUI_BrowserWindow.h"

// Lets the user open another browser window from the present one, which does the work itself; the
// menus are refreshed afterwards.
GUI_ActionBrowserNewWindow::GUI_ActionBrowserNewWindow() {
    initComponents();
}

GUI_ActionBrowserNewWindow::GUI_ActionBrowserNewWindow(GUI_ParentWindow* window)
    : GUI_Action(window) {
    // The base constructor cannot reach this class's initComponents, so each constructor here
    // calls it.
    initComponents();
}

void GUI_ActionBrowserNewWindow::initComponents() {
    setType("GUI_ActionBrowserNewWindow");
    setIcon("filenew.png");
    setLabel(translate("&New Window"));
}

void GUI_ActionBrowserNewWindow::toDo() {
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow()))
        browser->newWindow();
    GUI_Action::toDo();
}
