// GUI_ActionBrowserPrint: label, icon and work of the command.
#include "GUI_ActionBrowserPrint.h"

#include "GUI_BrowserWindow.h"

// Passes a print request to the browser window found through the menu, then brings the menu states
// up to date.
GUI_ActionBrowserPrint::GUI_ActionBrowserPrint() {
    initComponents();
}

GUI_ActionBrowserPrint::GUI_ActionBrowserPrint(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionBrowserPrint::initComponents() {
    setType("GUI_ActionBrowserPrint");
    setIcon("print.png");
    setLabel(translate("&Print"));
}

void GUI_ActionBrowserPrint::toDo() {
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow()))
        browser->print();
    // The pins taken in run keep this action alive up to this call.
    GUI_Action::toDo();
}
