// GUI_ActionBrowserHistory: the entry's label and number, and its work.
#include "GUI_ActionBrowserHistory.h"

#include "GUI_BrowserWindow.h"

// Represents one numbered history entry in a menu; New fills in label and number, and a trigger
// hands the number to the browser window before the menus are refreshed.
GUI_ActionBrowserHistory::GUI_ActionBrowserHistory() {
    setType("GUI_ActionBrowserHistory");
}

GUI_ActionBrowserHistory::GUI_ActionBrowserHistory(GUI_ParentWindow* window) : GUI_Action(window) {
    setType("GUI_ActionBrowserHistory");
}

GUI_ActionBrowserHistory* GUI_ActionBrowserHistory::New(GUI_ParentWindow* window,
                                                        const std::string& label, int id) {
    auto* entry = new GUI_ActionBrowserHistory(window);
    // Goes through the base setLabel, which also sets the tool tip and icon text.
    entry->setLabel(label);
    entry->setId(id);
    return entry;
}

void GUI_ActionBrowserHistory::toDo() {
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow()))
        browser->historyChosen(mId);
    GUI_Action::toDo();
}
