// GUI_ParentMenu: the sub-menu and command links of a pop-up menu, its entries, and the walk
// over the menus below it.
#include "GUI_ParentMenu.h"

#include "GUI_Action.h"
#include "GUI_ChildMenu.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootMenu.h"
#include "GUI_ToolBar.h"

#include <QCoreApplication>
#include <QVariant>

// Keeps a menu's sub-menus and commands in two counted arrays beside the Qt entries that show
// them. Adding puts the object in both places and sets its back link; removing does the reverse
// while holding a temporary reference. A command appears either directly as a Qt action or, when
// added at an index, through a separate entry that triggers it. Indexes into the arrays therefore
// differ from positions in the visible menu.
GUI_ParentMenu::GUI_ParentMenu() : QMenu(nullptr) {
    setType("GUI_ParentMenu");
    mChildren = COM_Array<GUI_ChildMenu>::New();
    mActions = COM_Array<GUI_Action>::New();
    applyFont(*this);
}

// Counted children leave the Qt tree first; the QMenu base destructor would otherwise delete them
// while others still hold references.
GUI_ParentMenu::~GUI_ParentMenu() {
    detachCountedChildren(*this);
    mChildren->Delete();
    mActions->Delete();
}

unsigned long GUI_ParentMenu::getInverseAgregatedObjectsCount() const {
    unsigned long count = 0;
    if (mChildren != nullptr)
        count += mChildren->size();
    if (mActions != nullptr)
        count += mActions->size();
    return count;
}

void GUI_ParentMenu::resetInverseAgregatedObjects() {
    resetChildren();
    resetActions();
}

void GUI_ParentMenu::setName(const std::string& name) {
    setObjectName(toQString(name));
}

std::string GUI_ParentMenu::getName() const {
    return toTString(objectName());
}

void GUI_ParentMenu::addToChildren(GUI_ChildMenu& child) {
    if (mChildren->exists(child))
        return;
    // The entry shows the menu's title.
    child.setTitle(QCoreApplication::translate("QMenu", child.getName().c_str()));
    QMenu::addMenu(&child);
    // Stored before setParent runs, so a call back into this method stops at the exists check.
    mChildren->add(child);
    child.setParent(*this);
}

void GUI_ParentMenu::addToChildren(GUI_ChildMenu* child) {
    if (child != nullptr)
        addToChildren(*child);
}

// The child's menuAction is needed after the array has let go of the child, which is why the
// reference is held to the end.
void GUI_ParentMenu::removeFromChildren(GUI_ChildMenu& child) {
    if (!mChildren->exists(child))
        return;
    child.addReference(this);
    mChildren->remove(child);
    child.resetParent();
    removeAction(child.menuAction());
    child.subReference(this);
}

void GUI_ParentMenu::removeFromChildren(GUI_ChildMenu* child) {
    if (child != nullptr)
        removeFromChildren(*child);
}

void GUI_ParentMenu::resetChildren() {
    while (mChildren->size() > 0)
        removeFromChildren(*mChildren->get(mChildren->size() - 1));
}

// Position among all visible entries, or -1 if absent. After one command and one separator the
// first sub-menu has index 2, although getChild(0) returns it.
int GUI_ParentMenu::getIndex(GUI_ChildMenu& child) const {
    return static_cast<int>(actions().indexOf(child.menuAction()));
}

void GUI_ParentMenu::addToActions(GUI_Action& action) {
    if (mActions->exists(action))
        return;
    QWidget::addAction(&action);
    mActions->add(action);
    action.setMenu(*this);
}

// Shows the command through an entry owned by this menu. Its text and shortcut are read once here,
// so later changes to the command do not reach it.
void GUI_ParentMenu::addToActions(GUI_Action& action, int index) {
    if (mActions->exists(action))
        return;
    mActions->add(action);
    action.setMenu(*this);
    auto* entry =
        new QAction(QCoreApplication::translate("QMenu", action.getLabel().c_str()), this);
    entry->setShortcut(action.shortcut());
    // Remembered so that the entry leaves with the command.
    entry->setData(QVariant::fromValue(static_cast<QObject*>(&action)));
    connect(entry, &QAction::triggered, &action, &GUI_Action::run);
    const QList<QAction*> entries = actions();
    // A null position appends. With three entries, index 1 inserts before the second, while -1 or
    // 3 puts the new one last.
    insertAction(index >= 0 && index < entries.size() ? entries.at(index) : nullptr, entry);
}

// The menu link comes first and stands even when no root menu or menu panel is reachable. The tool
// bar of that name is created if the panel has none yet.
void GUI_ParentMenu::addToActions(GUI_Action& action, const std::string& toolBarName) {
    addToActions(action);
    GUI_RootMenu* root = getRoot();
    if (root == nullptr)
        return;
    GUI_MenuPanel* panel = root->getPanel();
    if (panel == nullptr)
        return;
    GUI_ToolBar* bar = panel->getToolBar(toolBarName);
    if (bar == nullptr) {
        bar = GUI_ToolBar::New(panel->getWindow(), toolBarName);
        panel->addToToolBars(*bar);
        bar->Delete(); // the panel's registry keeps it
    }
    bar->addTool(action);
}

void GUI_ParentMenu::removeFromActions(GUI_Action& action) {
    if (!mActions->exists(action))
        return;
    action.addReference(this);
    mActions->remove(action);
    removeAction(&action);
    // Covers commands added at an index, for which the removeAction above finds nothing. The
    // stored pointer picks out the right entry, and actions() returns its own list, so deleting
    // inside the loop is fine.
    for (QAction* entry : actions())
        if (entry->parent() == this && entry->data().value<QObject*>() == &action)
            delete entry;
    action.resetMenu();
    action.subReference(this);
}

// Removes from the end until the array is empty, so no index shifts under the loop.
void GUI_ParentMenu::resetActions() {
    while (mActions->size() > 0)
        removeFromActions(*mActions->get(mActions->size() - 1));
}

void GUI_ParentMenu::getAllMenus(COM_Array<GUI_ParentMenu>& allMenus) const {
    listMenus(*mChildren, allMenus);
}

void GUI_ParentMenu::addSeparator() {
    QMenu::addSeparator();
}

// Counts commands only: with a command, a separator and a command, index 1 is the second command.
// A negative or too large index gives null.
GUI_Action* GUI_ParentMenu::getAction(int index) const {
    if (index < 0 || static_cast<unsigned long>(index) >= mActions->size())
        return nullptr;
    return mActions->get(static_cast<unsigned long>(index));
}

GUI_ChildMenu* GUI_ParentMenu::getChild(int index) const {
    if (index < 0 || static_cast<unsigned long>(index) >= mChildren->size())
        return nullptr;
    return mChildren->get(static_cast<unsigned long>(index));
}
