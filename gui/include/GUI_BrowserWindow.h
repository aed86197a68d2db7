// GUI_BrowserWindow: the help browser, a child window holding one page view. It offers back,
// next and home navigation, a numbered history and bookmarks read from ".history" and
// ".bookmarks" in its saving path (never written), the tool bar's path list, printing and, with
// file loading, opening a file and a further browser window.
#pragma once

#include "COM_Map.h"
#include "GUI_ChildWindow.h"

#include <string>
#include <vector>

class COM_String;
class GUI_BrowserEdit;
class GUI_BrowserMenu;

class GUI_BrowserWindow : public GUI_ChildWindow {
    Q_OBJECT

public:
    /// The history file keeps no more than this many of its last entries.
    static constexpr std::size_t HISTORY_LIMIT = 20;
    /// The bookmark file keeps no more than this many of its last entries: each is a menu
    /// entry built when the window opens.
    static constexpr std::size_t BOOKMARKS_LIMIT = 1000;

    /// A child of parent captioned translate(name); isLoadFile adds New Window and Open File.
    static GUI_BrowserWindow* New(GUI_ParentWindow& parent, bool isExternalWindow,
                                  const std::string& name, bool isLoadFile) {
        return new GUI_BrowserWindow(parent, isExternalWindow, name, isLoadFile);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentWindow::getInverseAgregatedObjectsCount();
    }
    /// Child windows, then the root panel, then the menu panel.
    void resetInverseAgregatedObjects() override;

    /// Closes the window and takes it out of its parent. When nothing else holds it, it goes
    /// once the event loop is back, not inside the command or event that closed it.
    virtual void close();
    using GUI_ChildWindow::close;
    /// Asks for an existing file, starting in the saving path, and shows it.
    virtual void openFile();
    /// A further browser window with file loading, as a child of this one, named after the
    /// shown page's source.
    virtual void newWindow();
    /// Prints the shown page after the printer dialog.
    virtual void print();
    virtual void forward();
    virtual void backward();
    virtual void home();
    /// Shows the history entry numbered i; nothing when there is none.
    virtual void historyChosen(int i);
    /// Shows the bookmark numbered i; nothing when there is none.
    virtual void bookmarkChosen(int i);
    /// A bookmark entry labelled with the caption that loads the shown page's path.
    virtual void addBookmark();
    /// Does nothing.
    virtual void help();
    /// The browser's about box.
    virtual void about();
    /// Shows home when it is not empty; appends it to the path list and to mPaths in any case.
    virtual void setHome(const std::string& home);
    /// Shows path; a path not among the history texts gets a history entry.
    virtual void setPathSelected(const std::string& path);
    /// path first in mPaths, and a new history entry.
    virtual void addToPaths(const std::string& path);

    void initComponents(const std::string& name, bool isLoadFile);
    void readHistory();
    void readBookmarks();

    const std::vector<std::string>& getPaths() const { return mPaths; }
    /// Entry number to page path; owned by the window.
    const COM_Map<int, COM_String>* getHistory() const { return mHistory; }
    const COM_Map<int, COM_String>* getBookmarks() const { return mBookmarks; }
    GUI_BrowserEdit* getBrowserEdit() const;
    GUI_BrowserMenu* getBrowserMenu() const;

protected:
    GUI_BrowserWindow(GUI_ParentWindow& parent, bool isExternalWindow, const std::string& name,
                      bool isLoadFile);
    ~GUI_BrowserWindow() override;

    /// The paths of the tool bar's path list, in its order.
    std::vector<std::string> mPaths;
    /// Owned; hold one reference on each string.
    COM_Map<int, COM_String>* mHistory = nullptr;
    COM_Map<int, COM_String>* mBookmarks = nullptr;

private:
    void readList(const std::string& fileName, COM_Map<int, COM_String>& entries,
                  std::size_t limit);
    /// Stores text under number in entries, replacing what was there.
    static void putEntry(COM_Map<int, COM_String>& entries, int number, const std::string& text);
};
