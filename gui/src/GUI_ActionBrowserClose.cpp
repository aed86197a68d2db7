// GUI_ActionBrowserClose: label, icon and work of the command.
#include "GUI_ActionBrowserClose.h"

#include "GUI_BrowserWindow.h"

GUI_ActionBrowserClose::GUI_ActionBrowserClose() {
    initComponents();
}

GUI_ActionBrowserClose::GUI_ActionBrowserClose(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionBrowserClose::initComponents() {
    setType("GUI_ActionBrowserClose");
    setLabel(translate("Close"));
    // Set after the label: a translated label with its own '&' keeps Ctrl+Q.
    setAccelText("Ctrl+Q");
}

void GUI_ActionBrowserClose::toDo() {
    // No refresh afterwards: closing the window lets its menus and this command go.
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow()))
        browser->close();
}
