// GUI_RootMenu: a menu on a window's menu bar, linked both ways to its menu panel.
#pragma once

#include "GUI_ParentMenu.h"

#include <string>

class GUI_MenuPanel;

class GUI_RootMenu : public GUI_ParentMenu {
    Q_OBJECT

public:
    static GUI_RootMenu* New() { return new GUI_RootMenu(); }
    /// A menu titled name and added to panel; the caller still holds the creation reference.
    static GUI_RootMenu* New(GUI_MenuPanel& panel, const std::string& name);

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentMenu::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_ParentMenu::resetInverseAgregatedObjects(); }
    GUI_RootMenu* getRoot() override { return this; }

    // Member side of the panel link; the panel's addToMenus and removeFromMenus are the owner
    // side.
    void setPanel(GUI_MenuPanel& panel);
    void setPanel(GUI_MenuPanel* panel);
    void resetPanel();
    virtual GUI_MenuPanel* getPanel() const { return mPanel; }

protected:
    GUI_RootMenu();
    ~GUI_RootMenu() override = default;

    GUI_MenuPanel* mPanel = nullptr;
};
