// GUI_GridLayout: placing in a nested grid.
#include "GUI_GridLayout.h"

#include "GUI_ChildLayout.h"
#include "GUI_GridCell.h"
#include "GUI_ParentPanel.h"

#include <QSpacerItem>

// Places components, panels and child layouts in a nested grid, either in a given cell or, without
// one, in a new row and column past the last. Widgets are placed by a GUI_GridCell handed to the
// base class as a callable, while child layouts are first adopted and then added here.
GUI_GridLayout::GUI_GridLayout() : GUI_GridLayout(1, 1) {}

GUI_GridLayout::GUI_GridLayout(int nRows, int nCol) {
    setType("GUI_GridLayout");
    // Counts the requested cells from the start: after 2 rows and 3 columns, the first placement
    // without a cell goes to row 2, column 3, and the next to row 3, column 4.
    GUI_GridCell::presize(*this, nRows, nCol);
}

GUI_GridLayout::GUI_GridLayout(int nRows, int nCol, int space) : GUI_GridLayout(nRows, nCol) {
    setSpacing(space);
}

GUI_GridLayout::~GUI_GridLayout() {
    detachCountedChildren(*this);
}

bool GUI_GridLayout::addToComponents(GUI_Component& component) {
    return registerComponent(component, GUI_GridCell::next(*this));
}

bool GUI_GridLayout::addToComponents(GUI_Component& component, int row, int col) {
    return registerComponent(component, GUI_GridCell{*this, row, col});
}

// A null component is refused with false and leaves the grid unchanged.
bool GUI_GridLayout::addToComponents(GUI_Component* component, int row, int col) {
    return component != nullptr && addToComponents(*component, row, col);
}

void GUI_GridLayout::removeFromComponents(GUI_Component& component) {
    unregisterComponent(component);
}

bool GUI_GridLayout::addPanel(GUI_ParentPanel& panel) {
    // Both counts are read before the panel is placed, so they give the same diagonal step as
    // GUI_GridCell::next.
    return addPanel(panel, rowCount(), columnCount());
}

bool GUI_GridLayout::addPanel(GUI_ParentPanel& panel, int row, int col) {
    return placePanel(panel, GUI_GridCell{*this, row, col});
}

bool GUI_GridLayout::addPanel(GUI_ParentPanel* panel, int row, int col) {
    return panel != nullptr && addPanel(*panel, row, col);
}

void GUI_GridLayout::addToChildren(GUI_ChildLayout& child) {
    addToChildren(child, rowCount(), columnCount());
}

void GUI_GridLayout::addToChildren(GUI_ChildLayout* child) {
    if (child != nullptr)
        addToChildren(*child);
}

void GUI_GridLayout::addToChildren(GUI_ChildLayout& child, int row, int col) {
    // A null result from adoptChild means there is nothing to place, and the grid does not grow.
    if (QLayout* layout = adoptChild(child))
        addLayout(layout, row, col);
}

void GUI_GridLayout::addToChildren(GUI_ChildLayout* child, int row, int col) {
    if (child != nullptr)
        addToChildren(*child, row, col);
}

void GUI_GridLayout::addSpacer(int w, int h, int row, int col) {
    // The toolkit's grid takes ownership of the item and deletes it.
    addItem(newSpacer(w, h), row, col);
}
