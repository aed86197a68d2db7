// GUI_ActionBrowserBack: label, icon and work of the command.
#include "GUI_ActionBrowserBack.h"

#include "GUI_BrowserWindow.h"

// Sends the browser window one step backward when triggered, reaching it through the menu chain,
// and then has the menus update their state.
GUI_ActionBrowserBack::GUI_ActionBrowserBack() {
    initComponents();
}

GUI_ActionBrowserBack::GUI_ActionBrowserBack(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionBrowserBack::initComponents() {
    setType("GUI_ActionBrowserBack");
    setIcon("back.xpm");
    setLabel(translate("Back"));
}

void GUI_ActionBrowserBack::toDo() {
    // The cast gives null both without a window and for another kind of window.
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow()))
        browser->backward();
    GUI_Action::toDo();
}
