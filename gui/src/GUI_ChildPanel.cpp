// GUI_ChildPanel: the member side of the parent-panel link.
#include "GUI_ChildPanel.h"

#include "GUI_CountedLink.h"

// Links a panel to its parent panel, either at construction or later through setParent. The root
// is found by asking up the parents, and is null for an unlinked panel.
GUI_ChildPanel::GUI_ChildPanel() {
    setType("GUI_ChildPanel");
}

GUI_ChildPanel::GUI_ChildPanel(GUI_ParentPanel& parent) {
    setType("GUI_ChildPanel");
    // A new panel has no earlier parent to leave, so the link, the reference and the child entry
    // are set directly.
    mParent = &parent;
    parent.addReference(this);
    parent.addToChildren(*this);
}

GUI_RootPanel* GUI_ChildPanel::getRoot() {
    return mParent != nullptr ? mParent->getRoot() : nullptr;
}

void GUI_ChildPanel::setParent(GUI_ParentPanel& parent) {
    GUI_CountedLink::set(
        *this, mParent, parent, GUI_CountedLink::Order::BackLinkFirst, [this] { resetParent(); },
        [this](GUI_ParentPanel& owner) { owner.addToChildren(*this); });
}

void GUI_ChildPanel::setParent(GUI_ParentPanel* parent) {
    if (parent == nullptr)
        resetParent();
    else
        setParent(*parent);
}

void GUI_ChildPanel::resetParent() {
    GUI_CountedLink::reset(*this, mParent,
                           [this](GUI_ParentPanel& old) { old.removeFromChildren(*this); });
}
