// GUI_ChildWindow: the member side of the parent-window link.
#include "GUI_ChildWindow.h"

#include "GUI_CountedLink.h"
#include "GUI_WindowPlacement.h"

// Links a window to its parent window, and uses that link to place it, to find the root and
// workspace, and to let go on closing. Later changes of parent go through GUI_CountedLink.
GUI_ChildWindow::GUI_ChildWindow() {
    setType("GUI_ChildWindow");
}

GUI_ChildWindow::GUI_ChildWindow(GUI_ParentWindow& parent, bool isContainer)
    : GUI_ParentWindow(parent, isContainer) {
    setType("GUI_ChildWindow");
    mParent = &parent;
    parent.addToChildren(*this);
    parent.addReference(this);
}

bool GUI_ChildWindow::close(bool alsoDelete) {
    // The base closes first, while the parent is still linked, and its answer is kept for the
    // caller.
    const bool closed = GUI_ParentWindow::close(alsoDelete);
    resetParent();
    return closed;
}

void GUI_ChildWindow::show() {
    // A window that is already visible or was explicitly moved keeps its place; otherwise it opens
    // one cascade step right of and below its parent.
    if (mParent != nullptr && !isVisible() && !testAttribute(Qt::WA_Moved))
        placeFrom(*mParent, mParent->pos() + QPoint(GUI_WindowPlacement::CASCADE_STEP,
                                                    GUI_WindowPlacement::CASCADE_STEP));
    GUI_ParentWindow::show();
}

GUI_RootWindow* GUI_ChildWindow::getRoot() {
    return mParent != nullptr ? mParent->getRoot() : nullptr;
}

GUI_Workspace* GUI_ChildWindow::getWorkspace() {
    // A workspace of its own takes precedence over one found through the parents.
    if (mWorkspace != nullptr)
        return mWorkspace;
    return mParent != nullptr ? mParent->getWorkspace() : nullptr;
}

void GUI_ChildWindow::setParent(GUI_ParentWindow& parent) {
    GUI_CountedLink::set(
        *this, mParent, parent, GUI_CountedLink::Order::BackLinkFirst, [this] { resetParent(); },
        [this](GUI_ParentWindow& owner) { owner.addToChildren(*this); });
}

void GUI_ChildWindow::setParent(GUI_ParentWindow* parent) {
    if (parent == nullptr)
        resetParent();
    else
        setParent(*parent);
}

void GUI_ChildWindow::resetParent() {
    GUI_CountedLink::reset(*this, mParent,
                           [this](GUI_ParentWindow& old) { old.removeFromChildren(*this); });
}
