// GUI_ActionBrowserAddBookMark: label, icon and work of the command.
#include "GUI_ActionBrowserAddBookMark.h"

#include "GUI_BrowserWindow.h"

// Asks the browser window that owns the command's menu to add a bookmark, then refreshes the
// menus; in any other window only the refresh remains.
GUI_ActionBrowserAddBookMark::GUI_ActionBrowserAddBookMark() {
    initComponents();
}

GUI_ActionBrowserAddBookMark::GUI_ActionBrowserAddBookMark(GUI_ParentWindow* window)
    : GUI_Action(window) {
    initComponents();
}

void GUI_ActionBrowserAddBookMark::initComponents() {
    setType("GUI_ActionBrowserAddBookMark");
    setLabel(translate("&Add Bookmark"));
}

void GUI_ActionBrowserAddBookMark::toDo() {
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow()))
        browser->addBookmark();
    // Last, so that the menu states are updated after the bookmark is added.
    GUI_Action::toDo();
}
