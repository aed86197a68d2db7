// GUI_ChildMenu: a sub-menu, shown as an entry of its parent menu and linked both ways to it.
#pragma once

#include "GUI_ParentMenu.h"

class GUI_ChildMenu : public GUI_ParentMenu {
    Q_OBJECT

public:
    static GUI_ChildMenu* New() { return new GUI_ChildMenu(); }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentMenu::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_ParentMenu::resetInverseAgregatedObjects(); }
    /// The parent's root; null without a parent.
    GUI_RootMenu* getRoot() override;

    // Member side of the parent link; the parent's addToChildren and removeFromChildren are
    // the owner side.
    void setParent(GUI_ParentMenu& parent);
    void setParent(GUI_ParentMenu* parent);
    void resetParent();
    virtual GUI_ParentMenu* getParent() const { return mParent; }

protected:
    GUI_ChildMenu();
    ~GUI_ChildMenu() override = default;

    GUI_ParentMenu* mParent = nullptr;
};
