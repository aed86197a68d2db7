// GUI_ActionBrowserLoad: label, icon and work of the command.
#include "GUI_ActionBrowserLoad.h"

#include "GUI_BrowserWindow.h"

// Has the browser window open a file when triggered, and refreshes the menus once that call
// returns.
GUI_ActionBrowserLoad::GUI_ActionBrowserLoad() {
    initComponents();
}

GUI_ActionBrowserLoad::GUI_ActionBrowserLoad(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionBrowserLoad::initComponents() {
    setType("GUI_ActionBrowserLoad");
    setIcon("fileopen.png");
    // The translated text supplies the shortcut letter, so the shortcut can differ between
    // languages.
    setLabel(translate("&Open File"));
}

void GUI_ActionBrowserLoad::toDo() {
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow()))
        browser->openFile();
    GUI_Action::toDo();
}
