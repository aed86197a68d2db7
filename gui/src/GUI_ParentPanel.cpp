// GUI_ParentPanel: child-panel and main-layout links, component lookup and the refresh walk.
#include "GUI_ParentPanel.h"

#include "GUI_ChildPanel.h"
#include "GUI_Component.h"
#include "GUI_CountedLink.h"
#include "GUI_RootLayout.h"

#include <QWidget>

// Links a panel to its child panels and to one main layout, with the counted-link helpers keeping
// both sides in step. Component lookup and value refresh follow these links down the tree. The
// panel's widget is found by casting the object itself.
GUI_ParentPanel::GUI_ParentPanel() {
    setType("GUI_ParentPanel");
    initState();
}

// Releases the array only; the main layout and the children are unlinked by
// resetInverseAgregatedObjects.
GUI_ParentPanel::~GUI_ParentPanel() {
    mChildren->Delete();
}

void GUI_ParentPanel::initState() {
    mChildren = COM_Array<GUI_ChildPanel>::New();
    mMainLayout = nullptr;
}

// Two child panels and a main layout give 3. The null test covers a call made before initState has
// created the array.
unsigned long GUI_ParentPanel::getInverseAgregatedObjectsCount() const {
    unsigned long count = mChildren != nullptr ? mChildren->size() : 0;
    if (mMainLayout != nullptr)
        ++count;
    return count;
}

void GUI_ParentPanel::resetInverseAgregatedObjects() {
    resetMainLayout();
    resetChildren();
}

// The first callback drops a layout already in place and the second sets the new layout's back
// link to this panel. Passing null to the pointer overload unlinks instead.
void GUI_ParentPanel::setMainLayout(GUI_RootLayout& layout) {
    GUI_CountedLink::setUnpinned(
        *this, mMainLayout, layout, GUI_CountedLink::Order::ReferenceFirst,
        [this] { resetMainLayout(); }, [this](GUI_RootLayout& member) { member.setPanel(*this); });
}

void GUI_ParentPanel::setMainLayout(GUI_RootLayout* layout) {
    if (layout == nullptr)
        resetMainLayout();
    else
        setMainLayout(*layout);
}

void GUI_ParentPanel::resetMainLayout() {
    GUI_CountedLink::reset(*this, mMainLayout, [](GUI_RootLayout& old) { old.resetPanel(); });
}

// Passes the refresh to the child panels only; nothing here touches the components of the panel's
// own layout.
void GUI_ParentPanel::updateValues() {
    for (unsigned long i = 0; i < mChildren->size(); ++i)
        if (GUI_ChildPanel* child = mChildren->get(i))
            child->updateValues();
}

// Ignores the click at this level.
void GUI_ParentPanel::componentClicked(GUI_ActionComponent&) {}

void GUI_ParentPanel::addToChildren(GUI_ChildPanel& child) {
    GUI_CountedLink::addChild(*this, *mChildren, child);
}

void GUI_ParentPanel::removeFromChildren(GUI_ChildPanel& child) {
    GUI_CountedLink::removeChild(*this, *mChildren, child);
}

void GUI_ParentPanel::resetChildren() {
    GUI_CountedLink::removeChildren(*this, *mChildren);
}

GUI_ChildPanel* GUI_ParentPanel::getChild(unsigned long index) const {
    return index < mChildren->size() ? mChildren->get(index) : nullptr;
}

// Searches depth first. The panel's own layout comes before its children, so if an id occurs in
// both, the panel's own component is returned; among children the earlier one wins.
GUI_Component* GUI_ParentPanel::getComponent(const unsigned char& id) const {
    if (mMainLayout != nullptr)
        if (GUI_Component* component = mMainLayout->getComponent(id))
            return component;
    for (unsigned long i = 0; i < mChildren->size(); ++i)
        if (GUI_ChildPanel* child = mChildren->get(i))
            if (GUI_Component* component = child->getComponent(id))
                return component;
    return nullptr;
}

// Null when the actual object is not also a QWidget.
QWidget* GUI_ParentPanel::getWidget() {
    return dynamic_cast<QWidget*>(this);
}
