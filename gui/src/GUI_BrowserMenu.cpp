// GUI_BrowserMenu: the four menus, the tool bar and path list, entry numbering and the Back and
// Next states.
#include "GUI_BrowserMenu.h"

#include "COM_Array.h"
#include "COM_String.h"
#include "GUI_ActionBrowserAddBookMark.h"
#include "GUI_ActionBrowserBack.h"
#include "GUI_ActionBrowserBookMark.h"
#include "GUI_ActionBrowserClose.h"
#include "GUI_ActionBrowserHistory.h"
#include "GUI_ActionBrowserHome.h"
#include "GUI_ActionBrowserLoad.h"
#include "GUI_ActionBrowserNewWindow.h"
#include "GUI_ActionBrowserNext.h"
#include "GUI_ActionBrowserPrint.h"
#include "GUI_BrowserWindow.h"
#include "GUI_ComboBox.h"
#include "GUI_RootMenu.h"
#include "GUI_ToolBar.h"

#include <QSizePolicy>

// Builds the browser's menus and tool bar, and turns picks in the path list into page loads. The
// constructor creates the menus first, then adds the path list to the tool bar that their commands
// were placed on. History and bookmark entries are listed from the window's maps, so the window
// must have filled those before it creates this panel. Later entries come through addHistory and
// addBookmark, whose returned number is the key under which the window stores the text.
const std::string GUI_BrowserMenu::TOOL_BAR_NAME = "toolbar";

namespace {
// These titles are also the keys that getMenuByKey is given later, so creation and lookup must use
// the same constant, ampersand included.
const char* const FILE_MENU = "&File";
const char* const NAVIGATOR_MENU = "&Navigator";
const char* const HISTORY_MENU = "&History";
const char* const BOOKMARK_MENU = "&Bookmark";

/// Hands a new command to menu, on the tool bar when asked, and drops the creator's reference.
void place(GUI_RootMenu& menu, GUI_Action* action, bool onToolBar) {
    if (onToolBar)
        menu.addToActions(*action, GUI_BrowserMenu::TOOL_BAR_NAME);
    else
        menu.addToActions(*action);
    action->Delete();
}

/// One entry command per text of entries, numbered by its position.
template <class Entry>
void listEntries(GUI_RootMenu& menu, GUI_ParentWindow* window,
                 const COM_Map<int, COM_String>* entries) {
    // Without a map the menu simply gets no entries.
    if (entries == nullptr)
        return;
    COM_Array<COM_String>* texts = COM_Array<COM_String>::New();
    entries->values(*texts);
    for (unsigned long k = 0; k < texts->size(); ++k) {
        const COM_String* text = texts->get(k);
        // The number is the position in the array, which for lists read from file starts at 0 as
        // the window's keys do. A null text still gets an entry, so those after it are not
        // renumbered.
        place(menu,
              Entry::New(window, text != nullptr ? text->toString() : "", static_cast<int>(k)),
              false);
    }
    texts->Delete();
}
} // namespace

GUI_BrowserMenu::GUI_BrowserMenu(GUI_ParentWindow& parent, bool isLoadFile)
    : GUI_MenuPanel(parent) {
    setType("GUI_BrowserMenu");
    initComponents(isLoadFile);
}

void GUI_BrowserMenu::initComponents(bool isLoadFile) {
    createFileMenu(isLoadFile);
    createNavigatorMenu();
    createHistoryMenu();
    createBookmarkMenu();
    // Looked up after the menus are built, since their commands are what is placed on the bar by
    // this name. Without a bar there is no path list, and getComboPath returns null.
    if (GUI_ToolBar* toolBar = getToolBar(TOOL_BAR_NAME)) {
        toolBar->addSeparator();
        GUI_ComboBox* paths = GUI_ComboBox::New(true, *toolBar, COMPO_PATH);
        // The path list takes the width the buttons leave.
        paths->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        paths->setMinimumContentsLength(20);
        paths->Delete();
    }
    updateStateMenus();
}

void GUI_BrowserMenu::createFileMenu(bool isLoadFile) {
    GUI_RootMenu* menu = newMenu(FILE_MENU);
    // A browser that may not load files gets neither the new-window nor the load command; printing
    // and closing are there in both cases.
    if (isLoadFile) {
        place(*menu, GUI_ActionBrowserNewWindow::New(mWindow), true);
        place(*menu, GUI_ActionBrowserLoad::New(mWindow), true);
    }
    place(*menu, GUI_ActionBrowserPrint::New(mWindow), true);
    menu->addSeparator();
    place(*menu, GUI_ActionBrowserClose::New(mWindow), false);
    menu->Delete();
}

void GUI_BrowserMenu::createNavigatorMenu() {
    GUI_RootMenu* menu = newMenu(NAVIGATOR_MENU);
    // Back and Next must stay the first two commands of this menu: setBackwardAvailable and
    // setForwardAvailable reach them by positions 0 and 1.
    place(*menu, GUI_ActionBrowserBack::New(mWindow), true);
    place(*menu, GUI_ActionBrowserNext::New(mWindow), true);
    menu->addSeparator();
    place(*menu, GUI_ActionBrowserHome::New(mWindow), true);
    menu->Delete();
}

void GUI_BrowserMenu::createHistoryMenu() {
    GUI_RootMenu* menu = newMenu(HISTORY_MENU);
    // The cast already works while the window is being constructed, because the window creates
    // this panel from its own constructor body, when its bases are complete. Another kind of
    // window leaves the menu without entries.
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(mWindow))
        listEntries<GUI_ActionBrowserHistory>(*menu, mWindow, browser->getHistory());
    menu->Delete();
}

void GUI_BrowserMenu::createBookmarkMenu() {
    GUI_RootMenu* menu = newMenu(BOOKMARK_MENU);
    place(*menu, GUI_ActionBrowserAddBookMark::New(mWindow), false);
    menu->addSeparator();
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(mWindow))
        listEntries<GUI_ActionBrowserBookMark>(*menu, mWindow, browser->getBookmarks());
    menu->Delete();
}

// Finds the list anew by its identifier at each call. Callers must expect null, either for a
// missing bar or for a component of another type.
GUI_ComboBox* GUI_BrowserMenu::getComboPath() const {
    GUI_ToolBar* toolBar = getToolBar(TOOL_BAR_NAME);
    return toolBar != nullptr ? dynamic_cast<GUI_ComboBox*>(toolBar->getComponent(COMPO_PATH))
                              : nullptr;
}

// Returns the number given to the new command, or -1 without a history menu. The window files the
// path under that number, and historyChosen looks it up by the same one.
int GUI_BrowserMenu::addHistory(const std::string& str) {
    GUI_RootMenu* menu = getMenuByKey(HISTORY_MENU);
    if (menu == nullptr)
        return -1;
    // The pop-up's items, separators included, give the number.
    const int number = static_cast<int>(menu->actions().size());
    place(*menu, GUI_ActionBrowserHistory::New(mWindow, str, number), false);
    return number;
}

int GUI_BrowserMenu::addBookmark(const std::string& str) {
    GUI_RootMenu* menu = getMenuByKey(BOOKMARK_MENU);
    if (menu == nullptr)
        return -1;
    // The count includes the add command and the separator: with three bookmarks listed as 0 to 2,
    // the menu has five items and the next bookmark gets 5. The gap does no harm to the lookup,
    // since the window uses the returned number as its key.
    const int number = static_cast<int>(menu->actions().size());
    place(*menu, GUI_ActionBrowserBookMark::New(mWindow, str, number), false);
    return number;
}

void GUI_BrowserMenu::setNavigatorEnabled(int position, bool value) {
    GUI_RootMenu* menu = getMenuByKey(NAVIGATOR_MENU);
    if (menu == nullptr)
        return;
    // A position without a command is ignored.
    if (GUI_Action* action = menu->getAction(position))
        action->setEnabled(value);
}

void GUI_BrowserMenu::setBackwardAvailable(bool value) {
    setNavigatorEnabled(0, value);
}

void GUI_BrowserMenu::setForwardAvailable(bool value) {
    setNavigatorEnabled(1, value);
}

void GUI_BrowserMenu::componentClicked(GUI_ActionComponent& compo) {
    // Clicks from components other than a combo box are ignored. The chosen path goes to the
    // window, which loads it and updates the history.
    auto* paths = dynamic_cast<GUI_ComboBox*>(&compo);
    if (paths == nullptr)
        return;
    const std::string path = paths->getSelectedItemValue();
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(mWindow))
        browser->setPathSelected(path);
}

void GUI_BrowserMenu::updateStateMenus() {}
