// GUI_RootVBoxLayout: placing in a panel's main column.
#include "GUI_RootVBoxLayout.h"

#include "GUI_ChildLayout.h"
#include "GUI_ParentPanel.h"

#include <QSpacerItem>

// Stacks components, panels and child layouts in a panel's main column, each new one below the
// last. Widgets are added by the lambdas that registerComponent and placePanel call back, whereas
// a child layout is added directly once adoptChild has returned its toolkit layout.
GUI_RootVBoxLayout::GUI_RootVBoxLayout(GUI_ParentPanel& panel) {
    setType("GUI_RootVBoxLayout");
    setContentsMargins(0, 0, 0, 0);
    setPanel(panel);
}

// Sets no margins and joins no panel; setPanel does the linking later.
GUI_RootVBoxLayout::GUI_RootVBoxLayout() {
    setType("GUI_RootVBoxLayout");
}

GUI_RootVBoxLayout::~GUI_RootVBoxLayout() {
    detachCountedChildren(*this);
}

bool GUI_RootVBoxLayout::addToComponents(GUI_Component& component) {
    return registerComponent(component, [this](QWidget* widget) { addWidget(widget); });
}

void GUI_RootVBoxLayout::removeFromComponents(GUI_Component& component) {
    unregisterComponent(component);
}

bool GUI_RootVBoxLayout::addPanel(GUI_ParentPanel& panel) {
    return placePanel(panel, [this](QWidget* widget) { addWidget(widget); });
}

void GUI_RootVBoxLayout::addToChildren(GUI_ChildLayout& child) {
    if (QLayout* layout = adoptChild(child))
        addLayout(layout);
}

void GUI_RootVBoxLayout::addToChildren(GUI_ChildLayout* child) {
    if (child != nullptr)
        addToChildren(*child);
}

void GUI_RootVBoxLayout::addSpacer(int h) {
    addItem(newSpacer(h, 0));
}
