// GUI_HBoxLayout: placing in a nested row.
#include "GUI_HBoxLayout.h"

#include "GUI_ParentPanel.h"

#include <QSpacerItem>

// Lines up components, panels and child layouts from the start of a nested row, each new one going
// to the end, so the order of the calls is the order on screen.
GUI_HBoxLayout::GUI_HBoxLayout() {
    setType("GUI_HBoxLayout");
}

GUI_HBoxLayout::~GUI_HBoxLayout() {
    detachCountedChildren(*this);
}

bool GUI_HBoxLayout::addToComponents(GUI_Component& component) {
    return registerComponent(component, [this](QWidget* widget) { addWidget(widget); });
}

void GUI_HBoxLayout::removeFromComponents(GUI_Component& component) {
    unregisterComponent(component);
}

bool GUI_HBoxLayout::addPanel(GUI_ParentPanel& panel) {
    return placePanel(panel, [this](QWidget* widget) { addWidget(widget); });
}

void GUI_HBoxLayout::addToChildren(GUI_ChildLayout& child) {
    // The child joins the row only when adoptChild hands back a toolkit layout.
    if (QLayout* layout = adoptChild(child))
        addLayout(layout);
}

void GUI_HBoxLayout::addToChildren(GUI_ChildLayout* child) {
    if (child != nullptr)
        addToChildren(*child);
}

void GUI_HBoxLayout::addSpacer(int h) {
    // The value h goes in as the height, with a width of 0; the row then owns the item.
    addItem(newSpacer(0, h));
}
