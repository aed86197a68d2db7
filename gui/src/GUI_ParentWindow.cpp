// GUI_ParentWindow: window links (root panel, menu panel, child windows), closing, the
// document-operation chain and the file-name split.
#include "GUI_ParentWindow.h"

#include "COM_Array.h"
#include "GUI_ChildWindow.h"
#include "GUI_CountedLink.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootPanel.h"
#include "GUI_WindowPlacement.h"
#include "GUI_Workspace.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QLayout>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
// Runs a main window's links, life cycle, geometry and file location. Child windows are kept in a
// map by identity number, while the root panel and menu panel are single links that also fill the
// Qt central-widget and menu-bar slots. Closing, whether by code or by the user, goes through
// close(bool), which unlinks everything before Qt closes the window. Sizing and placing ask
// GUI_WindowPlacement for the usable screen area. The load and save overloads record path and name
// and then call the version without arguments.
void print(const char* text) {
    std::fputs(text, stdout);
}
} // namespace

// initState must come first: it clears the workspace pointer and the saving file name, both of
// which are set after it.
GUI_ParentWindow::GUI_ParentWindow(const std::string& name, bool isContainerWindow)
    : QMainWindow(nullptr) {
    setType("GUI_ParentWindow");
    initState();
    setContainerFlag(isContainerWindow);
    setWindowTitle(toQString(name));
    mSavingFile = "save.txt";
    applyFont(*this);
}

GUI_ParentWindow::GUI_ParentWindow() : QMainWindow(nullptr) {
    setType("GUI_ParentWindow");
    initState();
    setWindowTitle(QStringLiteral("Parent Window"));
}

GUI_ParentWindow::GUI_ParentWindow(GUI_ParentWindow& parent, bool isContainerWindow)
    : QMainWindow(nullptr) {
    setType("GUI_ParentWindow");
    initState();
    setContainerFlag(isContainerWindow);
    setWindowTitle(QStringLiteral("Parent Window"));
    // Inside a container window the new window is one of its workspace's sub-windows.
    if (GUI_Workspace* workspace = parent.getWorkspace())
        workspace->addSubWindow(this);
}

// The workspace sits inside a plain frame, so the recursive detaching is what reaches it there. It
// has to happen before the QMainWindow base destructor deletes the frame and its children.
GUI_ParentWindow::~GUI_ParentWindow() {
    detachCountedChildren(*this);
    if (mWorkspace != nullptr) {
        GUI_Workspace* workspace = mWorkspace;
        // Cleared before the release, so nothing called during it finds the workspace through this
        // window.
        mWorkspace = nullptr;
        workspace->Delete();
    }
    mChildren->Delete();
}

void GUI_ParentWindow::initState() {
    mChildren = COM_Map<unsigned long, GUI_ChildWindow>::New();
    mWorkspace = nullptr;
    mMenu = nullptr;
    mPanel = nullptr;
    mSavingFile.clear();
    mSavingPath.clear();
}

void GUI_ParentWindow::setContainerFlag(bool isContainer) {
    if (!isContainer) {
        mWorkspace = nullptr;
        return;
    }
    auto* box = new QFrame(this);
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The reference from New belongs to this window and is given back in the destructor.
    mWorkspace = GUI_Workspace::New(box);
    layout->addWidget(mWorkspace);
    setCentralWidget(box);
}

// Counts child windows, panel and menu: two children and a panel give 3. The workspace is left
// out; the destructor releases it separately.
unsigned long GUI_ParentWindow::getInverseAgregatedObjectsCount() const {
    unsigned long count = mChildren != nullptr ? mChildren->size() : 0;
    if (mPanel != nullptr)
        ++count;
    if (mMenu != nullptr)
        ++count;
    return count;
}

void GUI_ParentWindow::resetInverseAgregatedObjects() {
    resetChildren();
    resetPanel();
    resetMenu();
}

// The Qt slot is filled only when the link was really made. A previous panel has then already been
// taken out by resetPanel, so setCentralWidget does not find and delete it.
void GUI_ParentWindow::setPanel(GUI_RootPanel& panel) {
    if (GUI_CountedLink::setUnpinned(
            *this, mPanel, panel, GUI_CountedLink::Order::ReferenceFirst, [this] { resetPanel(); },
            [this](GUI_RootPanel& member) { member.setWindow(*this); }))
        setCentralWidget(&panel);
}

void GUI_ParentWindow::resetPanel() {
    GUI_CountedLink::resetUnpinned(*this, mPanel, [this](GUI_RootPanel& old) {
        // Taken out, not replaced: the main window would delete a replaced central widget.
        if (centralWidget() == &old)
            takeCentralWidget();
        old.resetWindow();
    });
}

void GUI_ParentWindow::setMenu(GUI_MenuPanel& menu) {
    if (GUI_CountedLink::setUnpinned(
            *this, mMenu, menu, GUI_CountedLink::Order::ReferenceFirst, [this] { resetMenu(); },
            [this](GUI_MenuPanel& member) { member.setWindow(*this); }))
        setMenuBar(&menu);
}

void GUI_ParentWindow::setMenu(GUI_MenuPanel* menu) {
    if (menu == nullptr)
        resetMenu();
    else
        setMenu(*menu);
}

void GUI_ParentWindow::resetMenu() {
    // The slot is tested first, so a menu that no longer fills it keeps whatever Qt parent it has.
    GUI_CountedLink::resetUnpinned(*this, mMenu, [this](GUI_MenuPanel& old) {
        // Leaving the window's object tree also clears the window's menu-bar slot, which a
        // later setMenuBar would otherwise delete.
        if (menuWidget() == &old)
            old.QWidget::setParent(nullptr);
        old.resetWindow();
    });
}

void GUI_ParentWindow::addToChildren(GUI_ChildWindow& child) {
    const unsigned long id = child.getIdentityNumber();
    if (mChildren->get(id) != nullptr)
        return;
    // The entry exists before setParent runs, so a call back into this method ends at the lookup
    // above.
    mChildren->put(id, &child);
    child.setParent(*this);
}

void GUI_ParentWindow::addToChildren(GUI_ChildWindow* child) {
    if (child != nullptr)
        addToChildren(*child);
}

void GUI_ParentWindow::removeFromChildren(GUI_ChildWindow& child) {
    GUI_ChildWindow* registered = mChildren->get(child.getIdentityNumber());
    if (registered == nullptr)
        return;
    // Without this reference the map's removal could free the child before resetParent is called
    // on it.
    registered->addReference(this);
    mChildren->remove(registered->getIdentityNumber());
    registered->resetParent();
    registered->subReference(this);
}

void GUI_ParentWindow::removeFromChildren(GUI_ChildWindow* child) {
    if (child != nullptr)
        removeFromChildren(*child);
}

void GUI_ParentWindow::resetChildren() {
    // A copy of the keys, because each removal changes the map; the lookup in the loop skips
    // children that have gone in the meantime.
    const std::vector<unsigned long> ids = mChildren->keys();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        if (GUI_ChildWindow* child = mChildren->get(*it))
            removeFromChildren(*child);
    }
}

void GUI_ParentWindow::getChildren(COM_Array<GUI_ChildWindow>& children) const {
    mChildren->values(children);
}

// Lists each child directly before its own descendants: children A and B, with A1 under A, give A,
// A1, B. The output array is emptied first, which also lets one scratch array serve all children.
void GUI_ParentWindow::getAllDescents(COM_Array<GUI_ChildWindow>& descents) const {
    descents.setSize(0);
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    COM_Array<GUI_ChildWindow>* below = COM_Array<GUI_ChildWindow>::New();
    getChildren(*children);
    for (unsigned long i = 0; i < children->size(); ++i) {
        GUI_ChildWindow* child = children->get(i);
        descents.add(child);
        child->getAllDescents(*below);
        descents.merge(*below);
    }
    below->Delete();
    children->Delete();
}

GUI_ChildWindow* GUI_ParentWindow::getChild(unsigned long id) const {
    return mChildren->get(id);
}

// Does not check that the child is registered here; the pointer overload gives 0 for null.
unsigned long GUI_ParentWindow::getId(const GUI_ChildWindow& child) const {
    return child.getIdentityNumber();
}

unsigned long GUI_ParentWindow::getId(const GUI_ChildWindow* child) const {
    return child != nullptr ? getId(*child) : 0;
}

// Iterates over a separate array, since closing a child may change the map.
void GUI_ParentWindow::closeChildrenWindow() {
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    getChildren(*children);
    for (unsigned long i = 0; i < children->size(); ++i)
        children->get(i)->close(false);
    children->Delete();
}

// Refreshes the root panel before the child windows, which then carry on through their own
// updateValues.
void GUI_ParentWindow::updateValues() {
    if (mPanel != nullptr)
        mPanel->updateValues();
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    getChildren(*children);
    for (unsigned long i = 0; i < children->size(); ++i)
        children->get(i)->updateValues();
    children->Delete();
}

void GUI_ParentWindow::show() {
    // Read before the window is shown, because afterwards it would be true in each case and a new
    // window would be raised as well.
    const bool shown = isVisible();
    // A window asked for again may be minimised or lie under others: it comes back to the
    // front, as large as it was, and takes the keyboard, as a new one does.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    QMainWindow::show();
    if (shown)
        raise();
    activateWindow();
    setFocus();
}

// Takes the largest of the contents' hint, a size given earlier and the caption's need, then
// limits that to the screen. The limit comes last so that it wins over the others.
void GUI_ParentWindow::fitToContents() {
    // The layouts keep the sizes they computed last: the contents may have grown since.
    for (QLayout* layout : findChildren<QLayout*>())
        layout->invalidate();
    if (QLayout* layout = QMainWindow::layout())
        layout->invalidate();
    // A window never sized has the toolkit's default size, which says nothing.
    QSize wanted = sizeHint();
    if (testAttribute(Qt::WA_Resized))
        wanted = wanted.expandedTo(size());
    // The caption with room for the window system's buttons beside it.
    constexpr int CAPTION_BUTTONS = 120;
    // A caption 200 pixels wide asks for at least 320, even if the contents need only 250.
    wanted.setWidth(
        std::max(wanted.width(), fontMetrics().horizontalAdvance(windowTitle()) + CAPTION_BUTTONS));
    const QRect area = GUI_WindowPlacement::availableArea(*this);
    // The available area has to hold the frame too, so its margins come off before the limit
    // applies. An empty area sets no limit.
    if (!area.isEmpty())
        wanted = wanted.boundedTo(area.size().shrunkBy(GUI_WindowPlacement::frameMargins(*this)));
    resize(wanted);
}

// Collects the visible child windows of the opener with their frames, leaving out this window so
// that it does not avoid its own place.
std::vector<QRect> GUI_ParentWindow::siblingFrames(const GUI_ParentWindow& opener) const {
    std::vector<QRect> frames;
    COM_Array<GUI_ChildWindow>* siblings = COM_Array<GUI_ChildWindow>::New();
    opener.getChildren(*siblings);
    for (unsigned long i = 0; i < siblings->size(); ++i) {
        GUI_ChildWindow* sibling = siblings->get(i);
        if (sibling != nullptr && sibling != this && sibling->isVisible())
            frames.push_back(sibling->frameGeometry());
    }
    siblings->Delete();
    return frames;
}

void GUI_ParentWindow::placeBeside(GUI_ParentWindow& opener) {
    const QRect beside = opener.frameGeometry();
    // QRect::right() is the last column inside the frame: an opener at x 100 and 400 wide gives
    // 499, so the wanted place starts at 500.
    const QPoint wanted(beside.right() + 1, beside.top());
    const QRect area = GUI_WindowPlacement::availableArea(*this);
    // Only the size of the framed rectangle is used, so the position passed in does not matter.
    const QSize frame = GUI_WindowPlacement::frameAt(*this, QPoint()).size();
    // At the free place nearest to the one wanted; on a full screen, where it covers the
    // least of the others.
    move(GUI_WindowPlacement::leastCovering(wanted, frame, area, siblingFrames(opener), beside));
}

// Only the top-left corners of the siblings count as taken here; placeBeside passes whole frames
// instead.
void GUI_ParentWindow::placeFrom(GUI_ParentWindow& opener, const QPoint& wanted) {
    std::vector<QPoint> taken;
    for (const QRect& sibling : siblingFrames(opener))
        taken.push_back(sibling.topLeft());
    const QRect area = GUI_WindowPlacement::availableArea(*this);
    const QSize frame = GUI_WindowPlacement::frameAt(*this, QPoint()).size();
    move(GUI_WindowPlacement::cascade(wanted, frame, area, taken));
}

// The argument is ignored. Links are dropped before Qt is asked to close, so they are gone even if
// the result is false. Child windows are unlinked here, not closed; closeChildrenWindow does that.
bool GUI_ParentWindow::close(bool) {
    addReference(this); // the unlinking below must not free the window under our feet
    resetChildren();
    resetMenu();
    resetPanel();
    // Tells closeEvent that this close is already under way; without the flag the event would
    // start the unlinking again. The temporary reference also keeps the window alive for the reset
    // of the flag.
    mInFrameworkClose = true;
    const bool closed = QMainWindow::close();
    mInFrameworkClose = false;
    subReference(this);
    return closed;
}

void GUI_ParentWindow::closeEvent(QCloseEvent* event) {
    if (mInFrameworkClose) {
        event->accept();
        return;
    }
    // The framework's close may let go of the last reference; the window must outlive the
    // event it is handling, so the pin is released once the event loop is back.
    addReference(this);
    // A close requested through Qt takes the same unlinking path as a close from code, and the
    // event is accepted only if that succeeded.
    event->setAccepted(close(false));
    releaseLater(*this);
}

// Only records the location; nothing is written to disk.
void GUI_ParentWindow::createFile(const std::string& path, const std::string& fileName) {
    mSavingPath = path;
    mSavingFile = fileName;
}

void GUI_ParentWindow::createFile(const std::string& fileName) {
    std::string path;
    std::string name;
    getPathAndFileName(fileName, path, name);
    createFile(path, name);
}

// The location is stored before load() runs, because that version takes no arguments and can find
// it only in the members.
void GUI_ParentWindow::load(const std::string& path, const std::string& fileName) {
    mSavingPath = path;
    mSavingFile = fileName;
    load();
}

void GUI_ParentWindow::load(const std::string& fileName) {
    std::string path;
    std::string name;
    getPathAndFileName(fileName, path, name);
    load(path, name);
}

void GUI_ParentWindow::load() {
    print("load() not yet implemented \n");
}

void GUI_ParentWindow::save() const {
    print("save() not yet implemented \n");
}

// Replaces the remembered location, so a later save() without arguments uses it too. The same
// holds for saveAs, which forwards here.
void GUI_ParentWindow::save(const std::string& path, const std::string& fileName) {
    mSavingPath = path;
    mSavingFile = fileName;
    save();
}

void GUI_ParentWindow::save(const std::string& fileName) {
    std::string path;
    std::string name;
    getPathAndFileName(fileName, path, name);
    save(path, name);
}

void GUI_ParentWindow::saveAs(const std::string& path, const std::string& fileName) {
    save(path, fileName);
}

void GUI_ParentWindow::setSize(int width, int height) {
    resize(width, height);
}

void GUI_ParentWindow::setFont(std::string font) {
    // The parameter hides the method of the same name, hence the qualified call. The current font
    // serves as the starting point for parsing.
    QFont parsed = QMainWindow::font();
    parsed.fromString(toQString(font));
    QMainWindow::setFont(parsed);
}

// The translated caption also becomes the object name, and getName returns the title, so it may
// differ from the name passed in.
void GUI_ParentWindow::setName(const std::string& name) {
    const QString caption = QCoreApplication::translate("QMainWindow", name.c_str());
    setWindowTitle(caption);
    setObjectName(caption);
}

std::string GUI_ParentWindow::getName() const {
    return toTString(windowTitle());
}

void GUI_ParentWindow::setStatusMessage(const std::string& text) {
    // Asked before statusBar(), which creates a status bar when there is none. The search covers
    // direct children only, so a status bar in a nested window does not count.
    const bool hadStatusLine =
        findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
    QStatusBar* status = statusBar();
    status->showMessage(toQString(text));
    // The window grows only the first time, and only while visible. An 800 by 600 window with a
    // 22-pixel status line becomes 800 by 622, within the screen limit.
    if (hadStatusLine || !isVisible())
        return;
    // A window shown without a status line makes room for it below its contents rather than
    // taking it from them (a table would lose a row), as far as the screen allows.
    QSize wanted(width(), height() + status->sizeHint().height());
    const QRect area = GUI_WindowPlacement::availableArea(*this);
    if (!area.isEmpty())
        wanted = wanted.boundedTo(area.size().shrunkBy(GUI_WindowPlacement::frameMargins(*this)));
    resize(wanted);
    // Growing moves the lower edge down, which may push it past the end of the screen.
    GUI_WindowPlacement::keepOnScreen(*this);
}

// Splits after the last separator, which stays with the path: "/a/b/c.txt" gives "/a/b/" and
// "c.txt", and "dir/" gives an empty name. Without a separator the path is "./". The outputs are
// written before the input is searched, so neither may be the same string as the input.
void GUI_ParentWindow::getPathAndFileName(const std::string& absoluteFileName, std::string& path,
                                          std::string& name) {
    path = "./";
    name = absoluteFileName;
    std::string::size_type p = absoluteFileName.rfind('/');
    // Backslashes count only when there is no slash at all; in a mixed name they stay part of the
    // file name.
    if (p == std::string::npos)
        p = absoluteFileName.rfind('\\');
    if (p != std::string::npos) {
        path = absoluteFileName.substr(0, p + 1);
        name = absoluteFileName.substr(p + 1);
    }
}
