// GUI_ChildLayout: the member side of the parent-layout link.
#include "GUI_ChildLayout.h"

#include "GUI_CountedLink.h"

#include <QLayout>

// Keeps a layout's link to its parent layout in step with the parent's list of children. Setting
// goes through GUI_CountedLink, which is given the steps for leaving the old parent and joining
// the new one; a null parent means leaving.
GUI_ChildLayout::GUI_ChildLayout() {
    setType("GUI_ChildLayout");
}

GUI_RootLayout* GUI_ChildLayout::getRoot() {
    return mParent != nullptr ? mParent->getRoot() : nullptr;
}

void GUI_ChildLayout::setParent(GUI_ParentLayout& parent) {
    GUI_CountedLink::set(
        *this, mParent, parent, GUI_CountedLink::Order::BackLinkFirst, [this] { resetParent(); },
        [this](GUI_ParentLayout& owner) { owner.addToChildren(*this); });
}

void GUI_ChildLayout::setParent(GUI_ParentLayout* parent) {
    if (parent == nullptr)
        resetParent();
    else
        setParent(*parent);
}

void GUI_ChildLayout::resetParent() {
    GUI_CountedLink::reset(*this, mParent, [this](GUI_ParentLayout& old) {
        QLayout* layout = getQtLayout();
        QLayout* oldLayout = old.getQtLayout();
        // Undone just when Qt really nests the two. Removing the item leaves Qt's ownership in
        // place, so the parent is cleared too; otherwise the old layout would delete this one.
        if (layout != nullptr && oldLayout != nullptr && layout->parent() == oldLayout) {
            oldLayout->removeItem(layout);
            layout->setParent(nullptr);
        }
        old.removeFromChildren(*this);
    });
}
