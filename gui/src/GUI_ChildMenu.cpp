// GUI_ChildMenu: the parent link of a sub-menu.
#include "GUI_ChildMenu.h"

GUI_ChildMenu::GUI_ChildMenu() {
    setType("GUI_ChildMenu");
}

GUI_RootMenu* GUI_ChildMenu::getRoot() {
    return mParent != nullptr ? mParent->getRoot() : nullptr;
}

void GUI_ChildMenu::setParent(GUI_ParentMenu& parent) {
    if (mParent == &parent)
        return;
    addReference(this);
    resetParent();
    mParent = &parent;
    parent.addToChildren(*this);
    parent.addReference(this);
    subReference(this);
}

void GUI_ChildMenu::setParent(GUI_ParentMenu* parent) {
    if (parent == nullptr)
        resetParent();
    else
        setParent(*parent);
}

void GUI_ChildMenu::resetParent() {
    if (mParent == nullptr)
        return;
    addReference(this);
    GUI_ParentMenu* old = mParent;
    mParent = nullptr;
    old->removeFromChildren(*this);
    old->subReference(this);
    subReference(this);
}
