// GUI_ChildLayout: the member side of the parent-layout link.
#include "GUI_ChildLayout.h"

#include <QLayout>

GUI_ChildLayout::GUI_ChildLayout() {
    setType("GUI_ChildLayout");
}

GUI_RootLayout* GUI_ChildLayout::getRoot() {
    return mParent != nullptr ? mParent->getRoot() : nullptr;
}

void GUI_ChildLayout::setParent(GUI_ParentLayout& parent) {
    if (mParent == &parent)
        return;
    addReference(this);
    resetParent();
    mParent = &parent;
    parent.addToChildren(*this);
    parent.addReference(this);
    subReference(this);
}

void GUI_ChildLayout::setParent(GUI_ParentLayout* parent) {
    if (parent == nullptr)
        resetParent();
    else
        setParent(*parent);
}

void GUI_ChildLayout::resetParent() {
    if (mParent == nullptr)
        return;
    addReference(this);
    GUI_ParentLayout* old = mParent;
    mParent = nullptr;
    QLayout* layout = getQtLayout();
    QLayout* oldLayout = old->getQtLayout();
    if (layout != nullptr && oldLayout != nullptr && layout->parent() == oldLayout) {
        oldLayout->removeItem(layout);
        layout->setParent(nullptr);
    }
    old->removeFromChildren(*this);
    old->subReference(this);
    subReference(this);
}
