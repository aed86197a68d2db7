// GUI_RootHBoxLayout: placing in a panel's main row.
#include "GUI_RootHBoxLayout.h"

#include "GUI_ChildLayout.h"
#include "GUI_ParentPanel.h"

#include <QSpacerItem>

// Lines up components, panels and child layouts in a panel's main row, in the order they are
// added. The lambdas given to registerComponent and placePanel do the actual addWidget, so a
// widget enters the row only when those helpers call back.
GUI_RootHBoxLayout::GUI_RootHBoxLayout(GUI_ParentPanel& panel) {
    setType("GUI_RootHBoxLayout");
    setContentsMargins(0, 0, 0, 0);
    setPanel(panel);
}

// Keeps the toolkit's default margins, unlike the panel constructor, and leaves the panel link to
// a later setPanel.
GUI_RootHBoxLayout::GUI_RootHBoxLayout() {
    setType("GUI_RootHBoxLayout");
}

GUI_RootHBoxLayout::~GUI_RootHBoxLayout() {
    detachCountedChildren(*this);
}

bool GUI_RootHBoxLayout::addToComponents(GUI_Component& component) {
    return registerComponent(component, [this](QWidget* widget) { addWidget(widget); });
}

void GUI_RootHBoxLayout::removeFromComponents(GUI_Component& component) {
    unregisterComponent(component);
}

bool GUI_RootHBoxLayout::addPanel(GUI_ParentPanel& panel) {
    return placePanel(panel, [this](QWidget* widget) { addWidget(widget); });
}

void GUI_RootHBoxLayout::addToChildren(GUI_ChildLayout& child) {
    if (QLayout* layout = adoptChild(child))
        addLayout(layout);
}

void GUI_RootHBoxLayout::addToChildren(GUI_ChildLayout* child) {
    if (child != nullptr)
        addToChildren(*child);
}

void GUI_RootHBoxLayout::addSpacer(int h) {
    addItem(newSpacer(0, h));
}
