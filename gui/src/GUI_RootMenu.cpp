// GUI_RootMenu: the menu-panel link of a menu on a menu bar.
#include "GUI_RootMenu.h"

#include "GUI_CountedLink.h"
#include "GUI_MenuPanel.h"

// Links a menu to the menu panel that shows it. Both directions go through GUI_CountedLink, with
// addToMenus and removeFromMenus as the panel's side of the link.
GUI_RootMenu::GUI_RootMenu() {
    setType("GUI_RootMenu");
}

GUI_RootMenu* GUI_RootMenu::New(GUI_MenuPanel& panel, const std::string& name) {
    GUI_RootMenu* menu = new GUI_RootMenu();
    // Named before it joins, so the panel receives a menu that already has its text.
    menu->setName(name);
    panel.addToMenus(*menu);
    return menu;
}

void GUI_RootMenu::setPanel(GUI_MenuPanel& panel) {
    GUI_CountedLink::set(
        *this, mPanel, panel, GUI_CountedLink::Order::ReferenceFirst, [this] { resetPanel(); },
        [this](GUI_MenuPanel& owner) { owner.addToMenus(*this); });
}

// Null is a valid argument and means unlinking.
void GUI_RootMenu::setPanel(GUI_MenuPanel* panel) {
    if (panel == nullptr)
        resetPanel();
    else
        setPanel(*panel);
}

void GUI_RootMenu::resetPanel() {
    GUI_CountedLink::reset(*this, mPanel,
                           [this](GUI_MenuPanel& old) { old.removeFromMenus(*this); });
}
