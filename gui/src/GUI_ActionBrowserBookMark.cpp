// GUI_ActionBrowserBookMark: the entry's label and number, and its work.
#include "GUI_ActionBrowserBookMark.h"

#include "GUI_BrowserWindow.h"

// Stands for one numbered bookmark in a menu: New builds the entry with its label and number, and
// triggering it passes that number to the browser window.
GUI_ActionBrowserBookMark::GUI_ActionBrowserBookMark() {
    setType("GUI_ActionBrowserBookMark");
}

GUI_ActionBrowserBookMark::GUI_ActionBrowserBookMark(GUI_ParentWindow* window)
    : GUI_Action(window) {
    setType("GUI_ActionBrowserBookMark");
}

GUI_ActionBrowserBookMark* GUI_ActionBrowserBookMark::New(GUI_ParentWindow* window,
                                                          const std::string& label, int id) {
    auto* entry = new GUI_ActionBrowserBookMark(window);
    // Replaces the base label "Action"; the text is used as given, without translation.
    entry->setLabel(label);
    entry->setId(id);
    return entry;
}

void GUI_ActionBrowserBookMark::toDo() {
    // The window receives only the number, not the label.
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow()))
        browser->bookmarkChosen(mId);
    GUI_Action::toDo();
}
