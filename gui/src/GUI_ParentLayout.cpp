// GUI_ParentLayout: component registration by identity and by id, id lookup through the
// layout tree, and the child-layout links.
#include "GUI_ParentLayout.h"

#include "GUI_ChildLayout.h"
#include "GUI_Component.h"
#include "GUI_CountedLink.h"
#include "GUI_ParentPanel.h"

#include <QLayout>
#include <QSpacerItem>
#include <QWidget>

#include <vector>

// Keeps the components and child layouts linked to one layout node. Components are registered
// under their identity number, which decides membership, and again under their flag id, an index
// that updateFlagId can rebuild from the first map. A link is two-sided: adding stores the object
// and then sets its back link, and removing undoes both under a temporary reference. Lookup by id
// tries this node first and then descends into the children. The matching Qt layout is reached by
// a cast of the object itself.
GUI_ParentLayout::GUI_ParentLayout() {
    setType("GUI_ParentLayout");
    mComponents = COM_Map<unsigned long, GUI_Component>::New();
    mFlagComponents = COM_Map<unsigned char, GUI_Component>::New();
    mChildren = COM_Array<GUI_ChildLayout>::New();
}

// Releases the three containers and nothing else; back links are cleared by
// resetInverseAgregatedObjects, not here.
GUI_ParentLayout::~GUI_ParentLayout() {
    mChildren->Delete();
    mFlagComponents->Delete();
    mComponents->Delete();
}

// The flag-id map is left out because it indexes the same components, which would otherwise count
// twice. Before the containers exist the answer is 0.
unsigned long GUI_ParentLayout::getInverseAgregatedObjectsCount() const {
    if (mComponents == nullptr || mChildren == nullptr)
        return 0;
    return mComponents->size() + mChildren->size();
}

void GUI_ParentLayout::resetInverseAgregatedObjects() {
    resetComponents();
    resetChildren();
}

// The component is in the map before setLayout runs, so a call back into this method from there
// ends at the identity check. Returns false for a component already registered.
bool GUI_ParentLayout::addToComponents(GUI_Component& component) {
    const unsigned long id = component.getIdentityNumber();
    if (mComponents->get(id) != nullptr)
        return false;
    mComponents->put(id, &component);
    mFlagComponents->put(component.getFlagId(), &component);
    component.setLayout(*this);
    return true;
}

bool GUI_ParentLayout::addToComponents(GUI_Component* component) {
    return component != nullptr && addToComponents(*component);
}

// The temporary reference keeps the component alive after the maps let go of it, because
// resetLayout is still to be called on it. An unregistered component is ignored.
void GUI_ParentLayout::removeFromComponents(GUI_Component& component) {
    GUI_Component* registered = mComponents->get(component.getIdentityNumber());
    if (registered == nullptr)
        return;
    registered->addReference(this);
    mComponents->remove(registered->getIdentityNumber());
    mFlagComponents->remove(registered->getFlagId());
    registered->resetLayout();
    registered->subReference(this);
}

void GUI_ParentLayout::removeFromComponents(GUI_Component* component) {
    if (component != nullptr)
        removeFromComponents(*component);
}

bool GUI_ParentLayout::addPanel(GUI_ParentPanel* panel) {
    return panel != nullptr && addPanel(*panel);
}

GUI_Component* GUI_ParentLayout::getComponent(const unsigned char& id) {
    if (GUI_Component* component = mFlagComponents->get(id))
        return component;
    // Flag ids can change after registration, so a miss rebuilds the index and tries once more
    // before the search moves to the children.
    updateFlagId();
    if (GUI_Component* component = mFlagComponents->get(id))
        return component;
    for (unsigned long i = 0; i < mChildren->size(); ++i)
        if (GUI_ChildLayout* child = mChildren->get(i))
            if (GUI_Component* component = child->getComponent(id))
                return component;
    return nullptr;
}

void GUI_ParentLayout::updateFlagId() {
    mFlagComponents->clear();
    for (unsigned long id : mComponents->keys())
        if (GUI_Component* component = mComponents->get(id))
            mFlagComponents->put(component->getFlagId(), component);
}

// Works on a copy of the keys, last one first, because each removal changes the map. The lookup is
// repeated for each key in case an earlier removal took that component out too.
void GUI_ParentLayout::resetComponents() {
    const std::vector<unsigned long> ids = mComponents->keys();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (GUI_Component* component = mComponents->get(*it))
            removeFromComponents(*component);
}

void GUI_ParentLayout::getComponents(COM_Array<GUI_Component>& components) const {
    mComponents->values(components);
}

void GUI_ParentLayout::addToChildren(GUI_ChildLayout& child) {
    GUI_CountedLink::addChild(*this, *mChildren, child);
}

void GUI_ParentLayout::removeFromChildren(GUI_ChildLayout& child) {
    GUI_CountedLink::removeChild(*this, *mChildren, child);
}

void GUI_ParentLayout::resetChildren() {
    GUI_CountedLink::removeChildren(*this, *mChildren);
}

GUI_ChildLayout* GUI_ParentLayout::getChild(unsigned long index) const {
    return index < mChildren->size() ? mChildren->get(index) : nullptr;
}

QWidget* GUI_ParentLayout::widgetOf(GUI_Component& component) {
    return dynamic_cast<QWidget*>(&component);
}

QWidget* GUI_ParentLayout::widgetOf(GUI_ParentPanel& panel) {
    return panel.getWidget();
}

// The pointer comparison leaves the Qt placement alone when the component belongs to another
// layout. The reference taken here spans both the unlinking and the removeWidget call, which needs
// the widget alive.
void GUI_ParentLayout::unregisterComponent(GUI_Component& component) {
    if (mComponents->get(component.getIdentityNumber()) != &component)
        return;
    component.addReference(this);
    // The qualified name runs this class's removal even if a derived class overrides it.
    GUI_ParentLayout::removeFromComponents(component);
    // A component belongs to one layout: it leaves this one's placement too, so that a move
    // to another layout never leaves it placed twice.
    QLayout* layout = getQtLayout();
    QWidget* widget = widgetOf(component);
    if (layout != nullptr && widget != nullptr)
        layout->removeWidget(widget);
    component.subReference(this);
}

// Returns the child's Qt layout for the caller to place, or null when the child was already
// linked, so that it is not placed a second time.
QLayout* GUI_ParentLayout::adoptChild(GUI_ChildLayout& child) {
    if (mChildren->exists(child))
        return nullptr;
    GUI_ParentLayout::addToChildren(child);
    return child.getQtLayout();
}

// Takes spare width but no spare height beyond its own. The item has no parent, so the caller owns
// it until a layout takes it.
QSpacerItem* GUI_ParentLayout::newSpacer(int w, int h) {
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The cast looks at the actual object, so it finds a QLayout that a derived class brings in as
// another base. It gives null when there is none, and callers must check.
QLayout* GUI_ParentLayout::getQtLayout() {
    return dynamic_cast<QLayout*>(this);
}
