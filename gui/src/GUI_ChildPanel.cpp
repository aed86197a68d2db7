// GUI_ChildPanel: the member side of the parent-panel link.
#include "GUI_ChildPanel.h"

GUI_ChildPanel::GUI_ChildPanel() {
    setType("GUI_ChildPanel");
}

GUI_ChildPanel::GUI_ChildPanel(GUI_ParentPanel& parent) {
    setType("GUI_ChildPanel");
    mParent = &parent;
    parent.addReference(this);
    parent.addToChildren(*this);
}

GUI_RootPanel* GUI_ChildPanel::getRoot() {
    return mParent != nullptr ? mParent->getRoot() : nullptr;
}

void GUI_ChildPanel::setParent(GUI_ParentPanel& parent) {
    if (mParent == &parent)
        return;
    addReference(this);
    resetParent();
    mParent = &parent;
    parent.addToChildren(*this);
    parent.addReference(this);
    subReference(this);
}

void GUI_ChildPanel::setParent(GUI_ParentPanel* parent) {
    if (parent == nullptr)
        resetParent();
    else
        setParent(*parent);
}

void GUI_ChildPanel::resetParent() {
    if (mParent == nullptr)
        return;
    addReference(this);
    GUI_ParentPanel* old = mParent;
    mParent = nullptr;
    old->removeFromChildren(*this);
    old->subReference(this);
    subReference(this);
}
