// GUI_ParentMenu: the pop-up menu of the framework, base of the menus on a menu bar and of
// sub-menus. It owns its sub-menus and its commands through counted two-way links; its name
// is its title.
#pragma once

#include "COM_Array.h"
#include "GUI_Object.h"

#include <QMenu>

#include <string>

class GUI_Action;
class GUI_ChildMenu;
class GUI_RootMenu;

class GUI_ParentMenu : public QMenu, public virtual GUI_Object {
    Q_OBJECT

public:
    /// Sub-menus plus commands: each holds one reference back.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

    /// The title: the menu bar or the parent menu shows it when the menu is added there.
    virtual void setName(const std::string& name);
    virtual std::string getName() const;
    /// The menu on the menu bar at the top of this menu tree; null when there is none.
    virtual GUI_RootMenu* getRoot() = 0;

    /// Appends a sub-menu entry titled with the child's name and links the child here.
    void addToChildren(GUI_ChildMenu& child);
    void addToChildren(GUI_ChildMenu* child);
    void removeFromChildren(GUI_ChildMenu& child);
    void removeFromChildren(GUI_ChildMenu* child);
    /// Every sub-menu leaves, last added first.
    void resetChildren();
    /// The position of the child's entry among the pop-up's entries; -1 when there is none.
    int getIndex(GUI_ChildMenu& child) const;

    /// Appends the command's own entry (which follows its text, icon and state).
    void addToActions(GUI_Action& action);
    /// Inserts at index a plain entry that runs the command, made from its label and its
    /// accelerator as they are now; later changes of the command do not reach it.
    void addToActions(GUI_Action& action, int index);
    /// As addToActions(action), and puts the command on the window's tool bar of that name,
    /// made on first use, when the menu stands on a menu panel.
    void addToActions(GUI_Action& action, const std::string& toolBarName);
    /// The command leaves the menu: its entries go and its link is cut.
    void removeFromActions(GUI_Action& action);
    /// Every command leaves, last added first.
    void resetActions();

    /// Every menu below this one, depth first, each before its own sub-menus.
    void getAllMenus(COM_Array<GUI_ParentMenu>& allMenus) const;
    /// allMenus becomes, in order, each of menus followed by every menu below it.
    template <class Menu>
    static void listMenus(const COM_Array<Menu>& menus, COM_Array<GUI_ParentMenu>& allMenus) {
        allMenus.setSize(0);
        COM_Array<GUI_ParentMenu>* below = COM_Array<GUI_ParentMenu>::New();
        for (unsigned long i = 0; i < menus.size(); ++i) {
            Menu* menu = menus.get(i);
            allMenus.add(menu);
            menu->getAllMenus(*below);
            allMenus.merge(*below);
        }
        below->Delete();
    }
    /// Appends a separator line.
    void addSeparator();

    /// Null past the end.
    GUI_Action* getAction(int index) const;
    COM_Array<GUI_Action>* getActions() const { return mActions; }
    /// Null past the end.
    GUI_ChildMenu* getChild(int index) const;
    COM_Array<GUI_ChildMenu>* getChildren() const { return mChildren; }

protected:
    GUI_ParentMenu();
    ~GUI_ParentMenu() override;

    /// Owned; each holds one reference per element.
    COM_Array<GUI_ChildMenu>* mChildren = nullptr;
    COM_Array<GUI_Action>* mActions = nullptr;
};
