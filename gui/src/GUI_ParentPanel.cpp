// GUI_ParentPanel: child-panel and main-layout links, component lookup and the refresh walk.
#include "GUI_ParentPanel.h"

#include "GUI_ChildPanel.h"
#include "GUI_Component.h"
#include "GUI_RootLayout.h"

#include <QWidget>

GUI_ParentPanel::GUI_ParentPanel() {
    setType("GUI_ParentPanel");
    initState();
}

GUI_ParentPanel::~GUI_ParentPanel() {
    mChildren->Delete();
}

void GUI_ParentPanel::initState() {
    mChildren = COM_Array<GUI_ChildPanel>::New();
    mMainLayout = nullptr;
}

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

void GUI_ParentPanel::setMainLayout(GUI_RootLayout& layout) {
    if (mMainLayout == &layout)
        return;
    resetMainLayout();
    mMainLayout = &layout;
    layout.addReference(this);
    layout.setPanel(*this);
}

void GUI_ParentPanel::setMainLayout(GUI_RootLayout* layout) {
    if (layout == nullptr)
        resetMainLayout();
    else
        setMainLayout(*layout);
}

void GUI_ParentPanel::resetMainLayout() {
    if (mMainLayout == nullptr)
        return;
    addReference(this);
    GUI_RootLayout* old = mMainLayout;
    mMainLayout = nullptr;
    old->resetPanel();
    old->subReference(this);
    subReference(this);
}

void GUI_ParentPanel::updateValues() {
    for (unsigned long i = 0; i < mChildren->size(); ++i)
        if (GUI_ChildPanel* child = mChildren->get(i))
            child->updateValues();
}

void GUI_ParentPanel::componentClicked(GUI_ActionComponent&) {}

void GUI_ParentPanel::addToChildren(GUI_ChildPanel& child) {
    if (mChildren->exists(child))
        return;
    mChildren->add(child);
    child.setParent(*this);
}

void GUI_ParentPanel::removeFromChildren(GUI_ChildPanel& child) {
    child.addReference(this);
    if (mChildren->remove(child))
        child.resetParent();
    child.subReference(this);
}

void GUI_ParentPanel::resetChildren() {
    for (unsigned long i = mChildren->size(); i-- > 0;) {
        if (i >= mChildren->size())
            continue;
        if (GUI_ChildPanel* child = mChildren->get(i))
            removeFromChildren(*child);
    }
}

GUI_ChildPanel* GUI_ParentPanel::getChild(unsigned long index) const {
    return index < mChildren->size() ? mChildren->get(index) : nullptr;
}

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

QWidget* GUI_ParentPanel::getWidget() {
    return dynamic_cast<QWidget*>(this);
}
