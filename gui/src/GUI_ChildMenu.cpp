// GUI_ChildMenu: the parent link of a sub-menu.
#include "GUI_ChildMenu.h"

#include "GUI_CountedLink.h"

// Links a sub-menu to its parent menu and finds the root by asking up the chain of parents.
// GUI_CountedLink runs the steps that enter and remove it from the parent's children, and a null
// parent unlinks it.
GUI_ChildMenu::GUI_ChildMenu() {
    setType("GUI_ChildMenu");
}

GUI_RootMenu* GUI_ChildMenu::getRoot() {
    return mParent != nullptr ? mParent->getRoot() : nullptr;
}

void GUI_ChildMenu::setParent(GUI_ParentMenu& parent) {
    GUI_CountedLink::set(
        *this, mParent, parent, GUI_CountedLink::Order::BackLinkFirst, [this] { resetParent(); },
        [this](GUI_ParentMenu& owner) { owner.addToChildren(*this); });
}

void GUI_ChildMenu::setParent(GUI_ParentMenu* parent) {
    if (parent == nullptr)
        resetParent();
    else
        setParent(*parent);
}

void GUI_ChildMenu::resetParent() {
    GUI_CountedLink::reset(*this, mParent,
                           [this](GUI_ParentMenu& old) { old.removeFromChildren(*this); });
}
