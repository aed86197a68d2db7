// GUI_RootGridLayout: placing in a panel's main grid.
#include "GUI_RootGridLayout.h"

#include "GUI_ChildLayout.h"
#include "GUI_GridCell.h"
#include "GUI_ParentPanel.h"

#include <QSpacerItem>

// Places components, panels and nested layouts in the cells of a panel's main grid. Components go
// through registerComponent and panels through placePanel, each with a GUI_GridCell as the target,
// while child layouts pass adoptChild before addLayout. The pointer overloads ignore null and
// forward to the reference ones. This constructor joins its panel last, once the size, margins and
// spacing are set.
GUI_RootGridLayout::GUI_RootGridLayout(GUI_ParentPanel& panel, int nRows, int nCols, int marge,
                                       int space) {
    setType("GUI_RootGridLayout");
    GUI_GridCell::presize(*this, nRows, nCols);
    setContentsMargins(marge, marge, marge, marge);
    setSpacing(space);
    setPanel(panel);
}

GUI_RootGridLayout::GUI_RootGridLayout() : GUI_RootGridLayout(1, 1) {}

// Margins and spacing keep the toolkit's defaults here, and the grid is on no panel until setPanel
// is called.
GUI_RootGridLayout::GUI_RootGridLayout(int nRows, int nCols) {
    setType("GUI_RootGridLayout");
    GUI_GridCell::presize(*this, nRows, nCols);
}

GUI_RootGridLayout::~GUI_RootGridLayout() {
    detachCountedChildren(*this);
}

bool GUI_RootGridLayout::addToComponents(GUI_Component& component) {
    return registerComponent(component, GUI_GridCell::next(*this));
}

bool GUI_RootGridLayout::addToComponents(GUI_Component& component, int row, int col) {
    return registerComponent(component, GUI_GridCell{*this, row, col});
}

bool GUI_RootGridLayout::addToComponents(GUI_Component* component, int row, int col) {
    return component != nullptr && addToComponents(*component, row, col);
}

void GUI_RootGridLayout::removeFromComponents(GUI_Component& component) {
    unregisterComponent(component);
}

// Without a position the panel goes one past both the last row and the last column: a grid
// reporting 2 rows and 3 columns gives cell (2, 3), on the diagonal and not in the next free cell.
bool GUI_RootGridLayout::addPanel(GUI_ParentPanel& panel) {
    return addPanel(panel, rowCount(), columnCount());
}

bool GUI_RootGridLayout::addPanel(GUI_ParentPanel& panel, int row, int col) {
    return placePanel(panel, GUI_GridCell{*this, row, col});
}

bool GUI_RootGridLayout::addPanel(GUI_ParentPanel* panel, int row, int col) {
    return panel != nullptr && addPanel(*panel, row, col);
}

void GUI_RootGridLayout::addToChildren(GUI_ChildLayout& child) {
    addToChildren(child, rowCount(), columnCount());
}

void GUI_RootGridLayout::addToChildren(GUI_ChildLayout* child) {
    if (child != nullptr)
        addToChildren(*child);
}

void GUI_RootGridLayout::addToChildren(GUI_ChildLayout& child, int row, int col) {
    // A null from adoptChild leaves no layout to place, so the grid gets no new item.
    if (QLayout* layout = adoptChild(child))
        addLayout(layout, row, col);
}

void GUI_RootGridLayout::addToChildren(GUI_ChildLayout* child, int row, int col) {
    if (child != nullptr)
        addToChildren(*child, row, col);
}

void GUI_RootGridLayout::addSpacer(int w, int h, int row, int col) {
    addItem(newSpacer(w, h), row, col);
}
