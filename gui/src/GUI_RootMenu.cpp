// GUI_RootMenu: the menu-panel link of a menu on a menu bar.
#include "GUI_RootMenu.h"

#include "GUI_MenuPanel.h"

GUI_RootMenu::GUI_RootMenu() {
    setType("GUI_RootMenu");
}

GUI_RootMenu* GUI_RootMenu::New(GUI_MenuPanel& panel, const std::string& name) {
    GUI_RootMenu* menu = new GUI_RootMenu();
    menu->setName(name);
    panel.addToMenus(*menu);
    return menu;
}

void GUI_RootMenu::setPanel(GUI_MenuPanel& panel) {
    if (mPanel == &panel)
        return;
    addReference(this);
    resetPanel();
    mPanel = &panel;
    panel.addReference(this);
    panel.addToMenus(*this);
    subReference(this);
}

void GUI_RootMenu::setPanel(GUI_MenuPanel* panel) {
    if (panel == nullptr)
        resetPanel();
    else
        setPanel(*panel);
}

void GUI_RootMenu::resetPanel() {
    if (mPanel == nullptr)
        return;
    addReference(this);
    GUI_MenuPanel* old = mPanel;
    mPanel = nullptr;
    old->removeFromMenus(*this);
    old->subReference(this);
    subReference(this);
}
