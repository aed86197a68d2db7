// GUI_ParentWindow: the framework's main-window widget. It owns its root panel, its menu panel
// and its registered child windows through counted two-way links, and carries the document
// operations (create, load, save) that the program's windows override.
#pragma once

#include "COM_Map.h"
#include "GUI_Object.h"

#include <QMainWindow>
#include <QRect>

#include <string>
#include <vector>

template <class T> class COM_Array;
class GUI_ChildWindow;
class GUI_MenuPanel;
class GUI_RootPanel;
class GUI_RootWindow;
class GUI_Workspace;
class QCloseEvent;

class GUI_ParentWindow : public QMainWindow, public virtual GUI_Object {
    Q_OBJECT

public:
    /// Shows the window, in front of the others and active, and gives it the keyboard focus;
    /// a window already shown comes forward so.
    virtual void show();
    /// Grows the window to what its contents and its caption ask for, within the screen's
    /// available area (the contents scroll beyond).
    void fitToContents();
    /// Places the window to the right of opener, top edges level, kept on the screen; when a
    /// window opened from opener lies there, at the free place nearest to it, and on a screen
    /// with no free place left, where it covers the least of those windows.
    void placeBeside(GUI_ParentWindow& opener);
    /// Places the window at wanted, kept on the screen; when a window opened from opener
    /// already has its corner there, further down and right.
    void placeFrom(GUI_ParentWindow& opener, const QPoint& wanted);
    /// Lets the child windows go (they stay open), drops the menu and root panels and closes
    /// the widget without deleting it; the object goes when its last reference does.
    virtual bool close(bool alsoDelete);
    using QMainWindow::close;

    /// Registered children, plus one for a root panel and one for a menu panel.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

    /// Owner side of the root-panel link; the panel becomes the central widget.
    virtual void setPanel(GUI_RootPanel& panel);
    void resetPanel();
    GUI_RootPanel* getPanel() const { return mPanel; }

    /// Owner side of the menu-panel link; the panel becomes the menu bar.
    void setMenu(GUI_MenuPanel& menu);
    void setMenu(GUI_MenuPanel* menu);
    void resetMenu();
    GUI_MenuPanel* getMenu() const { return mMenu; }

    /// The main window at the top of the window tree (null when there is none).
    virtual GUI_RootWindow* getRoot() = 0;
    virtual GUI_Workspace* getWorkspace() { return mWorkspace; }
    bool isContainer() const { return mWorkspace != nullptr; }

    void addToChildren(GUI_ChildWindow& child);
    void addToChildren(GUI_ChildWindow* child);
    void removeFromChildren(GUI_ChildWindow& child);
    void removeFromChildren(GUI_ChildWindow* child);
    /// Every child leaves the registry, from the highest identity number down; none is closed.
    void resetChildren();
    /// The registered children in increasing identity number.
    void getChildren(COM_Array<GUI_ChildWindow>& children) const;
    /// The window tree below this window in pre-order.
    void getAllDescents(COM_Array<GUI_ChildWindow>& descents) const;
    GUI_ChildWindow* getChild(unsigned long id) const;
    unsigned long getId(const GUI_ChildWindow& child) const;
    unsigned long getId(const GUI_ChildWindow* child) const;
    void closeChildrenWindow();

    /// The root panel, then every child window in increasing identity number.
    virtual void updateValues();

    // Document operations: the base forms chain into one another so that a derived window
    // overrides only the leaves it needs; none reports failure to its caller. A window whose
    // save can fail tells the user itself and records it for saveFailed.
    virtual void createFile(const std::string& path, const std::string& fileName);
    virtual void createFile(const std::string& fileName);
    virtual void load(const std::string& path, const std::string& fileName);
    virtual void load(const std::string& fileName);
    virtual void load();
    virtual void save() const;
    virtual void save(const std::string& path, const std::string& fileName);
    virtual void save(const std::string& fileName);
    virtual void saveAs(const std::string& path, const std::string& fileName);

    virtual void setSize(int width, int height);
    /// Applies a font description without the font rule's check.
    virtual void setFont(std::string font);
    using QMainWindow::setFont;

    /// The caption, read as UTF-8 through the toolkit's translator; also the object name.
    void setName(const std::string& name);
    std::string getName() const;
    void setStatusMessage(const std::string& text);

    /// Whether the last save of this window's document failed: the caller that saved before
    /// closing or replacing the document then keeps it.
    bool saveFailed() const { return mSaveFailed; }
    /// What the last load() could not take of this window's document, as a text for the user
    /// (empty when it took it whole, or when the window told the user itself), and whether it
    /// left the window without its document. The owner that loads several windows tells the
    /// user, and keeps such a document's file.
    const std::string& getLoadReport() const { return mLoadReport; }
    bool loadRefused() const { return mLoadRefused; }

    std::string getSavingFile() const { return mSavingFile; }
    void setSavingFile(const std::string& file) { mSavingFile = file; }
    std::string getSavingPath() const { return mSavingPath; }
    void setSavingPath(const std::string& path) { mSavingPath = path; }

    /// Splits at the last '/' (else the last '\\'): "/a/b/c.xml" gives "/a/b/" and "c.xml";
    /// a name without separator gives "./" and the name.
    static void getPathAndFileName(const std::string& absoluteFileName, std::string& path,
                                   std::string& name);

protected:
    GUI_ParentWindow(const std::string& name, bool isContainerWindow);
    GUI_ParentWindow();
    GUI_ParentWindow(GUI_ParentWindow& parent, bool isContainerWindow);
    ~GUI_ParentWindow() override;

    /// Only constructors call it: true builds the workspace of a container window.
    void setContainerFlag(bool isContainer);

    /// A close that the framework did not start (window manager, toolkit) runs the framework's
    /// own close, so that it asks what the Quit command asks and unlinks the same way.
    void closeEvent(QCloseEvent* event) override;

    std::string mSavingFile;
    std::string mSavingPath;
    /// Set by each save of a window whose save can fail.
    mutable bool mSaveFailed = false;
    /// Set by each load of a window whose document may not be taken whole.
    std::string mLoadReport;
    bool mLoadRefused = false;
    /// Owned; holds one reference on each registered child, keyed by its identity number.
    COM_Map<unsigned long, GUI_ChildWindow>* mChildren = nullptr;
    GUI_Workspace* mWorkspace = nullptr;
    GUI_MenuPanel* mMenu = nullptr;
    GUI_RootPanel* mPanel = nullptr;

private:
    void initState();
    /// The frames of the windows shown that were opened from opener, this one aside.
    std::vector<QRect> siblingFrames(const GUI_ParentWindow& opener) const;

    bool mInFrameworkClose = false;
};
