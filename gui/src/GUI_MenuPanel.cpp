// GUI_MenuPanel: the window link, the root menus and the tool-bar registry of a menu bar.
#include "GUI_MenuPanel.h"

#include "GUI_CountedLink.h"
#include "GUI_ParentWindow.h"
#include "GUI_RootMenu.h"
#include "GUI_ToolBar.h"

#include <QCoreApplication>

#include <vector>

// Keeps the root menus in order and the tool bars by label, and links the bar to its window. Links
// to menus and tool bars have two sides, the registry here and the panel or menu set on the other
// object, and adding or removing changes both. Removal pins the object first, because leaving the
// registry may drop its last reference while its back link is still to be cleared.
GUI_MenuPanel::GUI_MenuPanel(GUI_ParentWindow& window) : QMenuBar(&window) {
    setType("GUI_MenuPanel");
    setObjectName(QStringLiteral("GUI_MenuPanel"));
    mMenus = COM_Array<GUI_RootMenu>::New();
    mToolBars = COM_Map<std::string, GUI_ToolBar>::New();
    mWindow = &window;
    window.addReference(this);
    // Hands this panel to the window, so it comes after the registries and the link are in place.
    window.setMenu(*this);
}

GUI_MenuPanel::GUI_MenuPanel() : QMenuBar(nullptr) {
    setType("GUI_MenuPanel");
    setObjectName(QStringLiteral("GUI_MenuPanel"));
    mMenus = COM_Array<GUI_RootMenu>::New();
    mToolBars = COM_Map<std::string, GUI_ToolBar>::New();
}

GUI_MenuPanel::~GUI_MenuPanel() {
    detachCountedChildren(*this);
    mMenus->Delete();
    // Tool bars still registered must forget this panel, or they would point to a destroyed
    // object.
    for (const std::string& label : mToolBars->keys())
        if (GUI_ToolBar* toolBar = mToolBars->get(label))
            toolBar->resetMenu();
    mToolBars->Delete();
}

// Counts one back link for each registered menu and tool bar: two menus and three tool bars give
// 5. The figure holds only while every registered object really links back.
unsigned long GUI_MenuPanel::getInverseAgregatedObjectsCount() const {
    unsigned long count = 0;
    if (mMenus != nullptr)
        count += mMenus->size();
    if (mToolBars != nullptr)
        count += mToolBars->size();
    return count;
}

void GUI_MenuPanel::resetInverseAgregatedObjects() {
    // Takes the last menu each time, so the array shrinks until it is empty and no index shifts
    // under the loop.
    while (mMenus->size() > 0)
        removeFromMenus(*mMenus->get(mMenus->size() - 1));
    for (const std::string& label : mToolBars->keys()) {
        GUI_ToolBar* toolBar = mToolBars->get(label);
        if (toolBar == nullptr)
            continue;
        toolBar->addReference(this);
        // Removes by the registered key. removeFromToolBars looks under the bar's present label
        // and would miss one renamed since it was added.
        if (mToolBars->remove(label))
            toolBar->resetMenu();
        toolBar->subReference(this);
    }
}

void GUI_MenuPanel::componentClicked(GUI_ActionComponent&) {}

void GUI_MenuPanel::updateStateMenus() {}

// The shared helper does the linking; the two callbacks supply the release of the old window and
// the placing of this bar in the new one.
void GUI_MenuPanel::setWindow(GUI_ParentWindow& window) {
    GUI_CountedLink::setUnpinned(
        *this, mWindow, window, GUI_CountedLink::Order::BackLinkFirst, [this] { resetWindow(); },
        [this](GUI_ParentWindow& owner) { owner.setMenu(*this); });
}

void GUI_MenuPanel::setWindow(GUI_ParentWindow* window) {
    if (window == nullptr)
        resetWindow();
    else
        setWindow(*window);
}

void GUI_MenuPanel::resetWindow() {
    GUI_CountedLink::resetUnpinned(*this, mWindow, [](GUI_ParentWindow& old) { old.resetMenu(); });
}

void GUI_MenuPanel::addToMenus(GUI_RootMenu& menu) {
    if (mMenus->exists(menu))
        return;
    // The entry shows the menu's title.
    menu.setTitle(QCoreApplication::translate("QMenuBar", menu.getName().c_str()));
    // Qt's addMenu does not take ownership of the menu, it only adds the entry.
    addMenu(&menu);
    mMenus->add(menu);
    menu.setPanel(*this);
}

void GUI_MenuPanel::addToMenus(GUI_RootMenu* menu) {
    if (menu != nullptr)
        addToMenus(*menu);
}

void GUI_MenuPanel::removeFromMenus(GUI_RootMenu& menu) {
    if (!mMenus->exists(menu))
        return;
    menu.addReference(this);
    // Removing the menu from mMenus leaves the key map as it was, so each key that leads to this
    // menu is erased here; otherwise getMenuByKey could return a freed menu.
    std::erase_if(mMenuKeys, [&menu](const auto& entry) { return entry.second == &menu; });
    removeAction(menu.menuAction());
    mMenus->remove(menu);
    menu.resetPanel();
    menu.subReference(this);
}

void GUI_MenuPanel::removeFromMenus(GUI_RootMenu* menu) {
    if (menu != nullptr)
        removeFromMenus(*menu);
}

GUI_RootMenu* GUI_MenuPanel::getMenu(int index) const {
    if (index < 0 || static_cast<unsigned long>(index) >= mMenus->size())
        return nullptr;
    return mMenus->get(static_cast<unsigned long>(index));
}

// Compares the name as set, which is the translated one for menus from newMenu; the first match in
// menu order wins.
GUI_RootMenu* GUI_MenuPanel::getMenu(const std::string& name) const {
    for (unsigned long i = 0; i < mMenus->size(); ++i)
        if (mMenus->get(i)->getName() == name)
            return mMenus->get(i);
    return nullptr;
}

// Finds a menu from newMenu by its untranslated key, so the lookup works in any language.
GUI_RootMenu* GUI_MenuPanel::getMenuByKey(const std::string& titleKey) const {
    const auto found = mMenuKeys.find(titleKey);
    return found != mMenuKeys.end() ? found->second : nullptr;
}

// The hold from New is not given back here: it passes to the caller. A key used twice leads to the
// later menu.
GUI_RootMenu* GUI_MenuPanel::newMenu(const std::string& titleKey) {
    GUI_RootMenu* menu = GUI_RootMenu::New();
    menu->setName(translate(titleKey));
    addToMenus(*menu);
    if (mMenus->exists(menu))
        mMenuKeys[titleKey] = menu;
    return menu;
}

void GUI_MenuPanel::getAllMenus(COM_Array<GUI_ParentMenu>& allMenus) const {
    GUI_ParentMenu::listMenus(*mMenus, allMenus);
}

void GUI_MenuPanel::addToToolBars(GUI_ToolBar& toolBar) {
    const std::string label = toolBar.getLabel();
    GUI_ToolBar* registered = mToolBars->get(label);
    if (registered == &toolBar)
        return;
    // The tool bar replaced under that label loses its link too: a half link would keep this
    // panel alive without being counted.
    if (registered != nullptr)
        removeFromToolBars(*registered);
    mToolBars->put(label, &toolBar);
    toolBar.setMenu(*this);
}

void GUI_MenuPanel::removeFromToolBars(GUI_ToolBar& toolBar) {
    const std::string label = toolBar.getLabel();
    // Another tool bar registered under the same label is left alone.
    if (mToolBars->get(label) != &toolBar)
        return;
    toolBar.addReference(this);
    mToolBars->remove(label);
    toolBar.resetMenu();
    toolBar.subReference(this);
}

GUI_ToolBar* GUI_MenuPanel::getToolBar(const std::string& name) const {
    return mToolBars->get(name);
}
