// GUI_MenuPanel: a window's menu bar. It belongs to its window through a counted two-way link,
// owns the window's top-level menus in menu-bar order and its tool bars by label, and has the
// two hooks of concrete menu panels: componentClicked for tool-bar components and
// updateStateMenus for the commands' state.
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "GUI_Object.h"

#include <QMenuBar>

#include <map>
#include <string>

class GUI_ActionComponent;
class GUI_ParentMenu;
class GUI_ParentWindow;
class GUI_RootMenu;
class GUI_ToolBar;

class GUI_MenuPanel : public QMenuBar, public virtual GUI_Object {
    Q_OBJECT

public:
    static GUI_MenuPanel* New(GUI_ParentWindow& window) { return new GUI_MenuPanel(window); }
    static GUI_MenuPanel* New() { return new GUI_MenuPanel(); }

    /// The root menus and the tool bars: each holds one reference back.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;
    /// A component on one of the tool bars was used.
    virtual void componentClicked(GUI_ActionComponent& component);
    /// Sets the enabled state of the window's commands; concrete panels override it.
    virtual void updateStateMenus();

    // Member side of the window link; the window's setMenu and resetMenu are the owner side.
    void setWindow(GUI_ParentWindow& window);
    void setWindow(GUI_ParentWindow* window);
    void resetWindow();
    GUI_ParentWindow* getWindow() const { return mWindow; }

    /// Appends a menu-bar entry titled with the menu's name (through the toolkit's translator)
    /// and links the menu here; nothing when the menu is already held.
    void addToMenus(GUI_RootMenu& menu);
    void addToMenus(GUI_RootMenu* menu);
    /// The menu's entry leaves the menu bar and the link is cut.
    void removeFromMenus(GUI_RootMenu& menu);
    void removeFromMenus(GUI_RootMenu* menu);
    /// Null past the end.
    GUI_RootMenu* getMenu(int index) const;
    /// The first root menu whose name is name exactly, else null.
    GUI_RootMenu* getMenu(const std::string& name) const;
    /// The root menu that newMenu built for titleKey, the untranslated title; null when none was
    /// or it has left the menu bar. Unlike the shown title, the key does not change with the
    /// language, so a change of language never loses a menu.
    GUI_RootMenu* getMenuByKey(const std::string& titleKey) const;
    COM_Array<GUI_RootMenu>* getMenus() const { return mMenus; }
    /// Every menu of the menu bar, depth first: each root menu followed by all menus below it.
    void getAllMenus(COM_Array<GUI_ParentMenu>& allMenus) const;

    /// Registers the tool bar under its label; a different tool bar of that label is let go.
    void addToToolBars(GUI_ToolBar& toolBar);
    void removeFromToolBars(GUI_ToolBar& toolBar);
    GUI_ToolBar* getToolBar(const std::string& name) const;

protected:
    explicit GUI_MenuPanel(GUI_ParentWindow& window);
    GUI_MenuPanel();
    ~GUI_MenuPanel() override;

    /// A new root menu titled with the translation of titleKey, appended to the menu bar and
    /// found again by getMenuByKey; the caller releases the creation reference.
    GUI_RootMenu* newMenu(const std::string& titleKey);

    GUI_ParentWindow* mWindow = nullptr;
    /// Owned; holds one reference on each root menu, in the order of the menu bar's entries.
    COM_Array<GUI_RootMenu>* mMenus = nullptr;
    /// Owned; holds one reference on each tool bar, keyed by its label.
    COM_Map<std::string, GUI_ToolBar>* mToolBars = nullptr;

private:
    /// The root menus built by newMenu, by title key; mMenus holds the references.
    std::map<std::string, GUI_RootMenu*> mMenuKeys;
};
