// GUI_BrowserWindow: construction, the history and bookmark files and entries, navigation,
// the about box and printing.
#include "GUI_BrowserWindow.h"

#include "COM_Array.h"
#include "COM_String.h"
#include "GUI_BrowserEdit.h"
#include "GUI_BrowserListFile.h"
#include "GUI_BrowserMenu.h"
#include "GUI_BrowserPanel.h"
#include "GUI_ComboBox.h"
#include "GUI_DocumentPrinter.h"
#include "GUI_File.h"
#include "GUI_Message.h"

// Ties the page view, the menu and the stored history and bookmarks into one browser window.
// Construction reads both lists into numbered maps before it creates the menu, which lists them,
// and then the panel with the view. Navigation commands are passed on to the view, and choosing an
// entry looks up its number and loads the stored text. New entries go to the menu first, because
// the number it returns is the key in the map.
GUI_BrowserWindow::GUI_BrowserWindow(GUI_ParentWindow& parent, bool isExternalWindow,
                                     const std::string& name, bool isLoadFile)
    : GUI_ChildWindow(parent, isExternalWindow) {
    setType("GUI_BrowserWindow");
    initComponents(name, isLoadFile);
}

GUI_BrowserWindow::~GUI_BrowserWindow() {
    // These are the references initComponents obtained when it created the maps.
    mHistory->Delete();
    mBookmarks->Delete();
}

void GUI_BrowserWindow::initComponents(const std::string& name, bool isLoadFile) {
    mHistory = COM_Map<int, COM_String>::New();
    mBookmarks = COM_Map<int, COM_String>::New();
    setName(translate(name));
    // The saving path must be set before the two reads below, which build their file names from
    // it.
    mSavingPath = "./";
    mSavingFile = "textWindow.txt";
    readHistory();
    readBookmarks();
    // Both make themselves the window's menu panel and root panel; the window keeps them.
    GUI_BrowserMenu::New(*this, isLoadFile)->Delete();
    GUI_BrowserPanel::New(*this)->Delete();
    resize(500, 300);
}

void GUI_BrowserWindow::resetInverseAgregatedObjects() {
    resetChildren();
    resetPanel();
    resetMenu();
}

// The local reference is dropped once the entry has been handed to the map, so callers have
// nothing to release.
void GUI_BrowserWindow::putEntry(COM_Map<int, COM_String>& entries, int number,
                                 const std::string& text) {
    COM_String* entry = COM_String::New(text);
    entries.put(number, entry);
    entry->Delete();
}

// Keys are positions in the list after the limit was applied, starting at 0. They match the
// numbers the menu gives when it lists the same entries, provided the map returns its values in
// key order.
void GUI_BrowserWindow::readList(const std::string& fileName, COM_Map<int, COM_String>& entries,
                                 std::size_t limit) {
    const std::vector<std::string> strings = GUI_BrowserListFile::read(fileName, limit);
    for (std::size_t k = 0; k < strings.size(); ++k)
        putEntry(entries, static_cast<int>(k), strings[k]);
}

void GUI_BrowserWindow::readHistory() {
    // The saving path already ends with its separator; the doubled one is harmless.
    readList(mSavingPath + "/.history", *mHistory, HISTORY_LIMIT);
}

void GUI_BrowserWindow::readBookmarks() {
    readList(mSavingPath + "/.bookmarks", *mBookmarks, BOOKMARKS_LIMIT);
}

// Null until the panel exists, or when the panel is of another type; the commands below then do
// nothing to the page.
GUI_BrowserEdit* GUI_BrowserWindow::getBrowserEdit() const {
    auto* panel = dynamic_cast<GUI_BrowserPanel*>(mPanel);
    return panel != nullptr ? panel->getBrowserEdit() : nullptr;
}

GUI_BrowserMenu* GUI_BrowserWindow::getBrowserMenu() const {
    return dynamic_cast<GUI_BrowserMenu*>(mMenu);
}

void GUI_BrowserWindow::close() {
    // The window may be closing from inside one of its own commands or events: when the
    // unlinking lets go of its last holder, it goes once the event loop is back.
    addReference(this);
    // This call ends in resetParent, which takes the window out of its parent's children. The
    // reference added above must therefore come first and be given up last.
    GUI_ChildWindow::close(false);
    releasePin(*this, this);
}

void GUI_BrowserWindow::openFile() {
    const std::string file =
        GUI_File::selectFile(this, mSavingPath, "", translate("Open a File"), translate("Open"));
    // An empty name means no file was chosen, and the page stays.
    if (file.empty())
        return;
    if (GUI_BrowserEdit* view = getBrowserEdit())
        view->setFile(file);
}

void GUI_BrowserWindow::newWindow() {
    GUI_BrowserEdit* view = getBrowserEdit();
    const std::string source = view != nullptr ? view->getContext() : "";
    // The new window is a child of this one and may load files. The creator's reference is dropped
    // after it is shown, which leaves its life to the parent link.
    GUI_BrowserWindow* window = New(*this, false, source, true);
    window->show();
    window->Delete();
}

void GUI_BrowserWindow::print() {
    GUI_BrowserEdit* view = getBrowserEdit();
    if (view == nullptr)
        return;
    GUI_DocumentPrinter::printWithDialog(*view->document(), this);
}

void GUI_BrowserWindow::forward() {
    if (GUI_BrowserEdit* view = getBrowserEdit())
        view->forward();
}

void GUI_BrowserWindow::backward() {
    if (GUI_BrowserEdit* view = getBrowserEdit())
        view->backward();
}

void GUI_BrowserWindow::home() {
    if (GUI_BrowserEdit* view = getBrowserEdit())
        view->home();
}

// A number without an entry leaves the page as it is, as does a missing view.
void GUI_BrowserWindow::historyChosen(int i) {
    const COM_String* entry = mHistory->get(i);
    GUI_BrowserEdit* view = getBrowserEdit();
    if (entry != nullptr && view != nullptr)
        view->setFile(entry->toString());
}

void GUI_BrowserWindow::bookmarkChosen(int i) {
    const COM_String* entry = mBookmarks->get(i);
    GUI_BrowserEdit* view = getBrowserEdit();
    if (entry != nullptr && view != nullptr)
        view->setFile(entry->toString());
}

// The menu shows the window title, while the map stores the page's path under the same number, so
// choosing the bookmark loads the path. A bookmark read from file has no title and is listed by
// its stored text.
void GUI_BrowserWindow::addBookmark() {
    const std::string caption = toTString(windowTitle());
    GUI_BrowserMenu* menu = getBrowserMenu();
    const int number = menu != nullptr ? menu->addBookmark(caption) : -1;
    GUI_BrowserEdit* view = getBrowserEdit();
    putEntry(*mBookmarks, number, view != nullptr ? view->getContext() : "");
}

void GUI_BrowserWindow::help() {}

void GUI_BrowserWindow::about() {
    // Two paragraphs of rich text, each sentence translated on its own.
    GUI_Message::printMessage(
        "About", "<p>" +
                     translate("This help browser is a simple HTML browser built on the "
                               "toolkit's rich-text view.") +
                     "</p><p>" +
                     translate("It shows the pages of the manual, keeps the pages read in its "
                               "history, keeps bookmarks and prints the page shown.") +
                     "</p>");
}

// The home page joins the end of both the path list and mPaths, whereas visited pages go to the
// front. No history entry is made here.
void GUI_BrowserWindow::setHome(const std::string& home) {
    GUI_BrowserEdit* view = getBrowserEdit();
    if (!home.empty() && view != nullptr)
        view->setFile(home);
    GUI_BrowserMenu* menu = getBrowserMenu();
    if (GUI_ComboBox* paths = menu != nullptr ? menu->getComboPath() : nullptr)
        paths->addItem(toQString(home));
    mPaths.push_back(home);
}

// Loads the path, then records it in the history unless an equal text is already there.
void GUI_BrowserWindow::setPathSelected(const std::string& path) {
    if (GUI_BrowserEdit* view = getBrowserEdit())
        view->setFile(path);
    COM_Array<COM_String>* texts = COM_Array<COM_String>::New();
    mHistory->values(*texts);
    bool known = false;
    // The search compares the stored texts, not the keys, and stops at the first match; null
    // entries are passed over.
    for (unsigned long k = 0; k < texts->size() && !known; ++k)
        known = texts->get(k) != nullptr && texts->get(k)->toString() == path;
    // Released before the early return, so both ways out free the array.
    texts->Delete();
    if (known)
        return;
    GUI_BrowserMenu* menu = getBrowserMenu();
    putEntry(*mHistory, menu != nullptr ? menu->addHistory(path) : -1, path);
}

// Doesn't look for duplicates itself: textChanged calls it just for a path that its list didn't
// hold.
void GUI_BrowserWindow::addToPaths(const std::string& path) {
    mPaths.insert(mPaths.begin(), path);
    GUI_BrowserMenu* menu = getBrowserMenu();
    putEntry(*mHistory, menu != nullptr ? menu->addHistory(path) : -1, path);
}
