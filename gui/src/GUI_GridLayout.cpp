// GUI_GridLayout: placing in a nested grid.
#include "GUI_GridLayout.h"

#include "GUI_ChildLayout.h"
#include "GUI_ParentPanel.h"

#include <QSpacerItem>

namespace {
// The grid starts with its cells counted, so that the first placement without a cell goes
// below and right of them.
void presize(QGridLayout& grid, int nRows, int nCols) {
    if (nRows > 0)
        grid.setRowStretch(nRows - 1, 0);
    if (nCols > 0)
        grid.setColumnStretch(nCols - 1, 0);
}
} // namespace

GUI_GridLayout::GUI_GridLayout() : GUI_GridLayout(1, 1) {}

GUI_GridLayout::GUI_GridLayout(int nRows, int nCol) {
    setType("GUI_GridLayout");
    presize(*this, nRows, nCol);
}

GUI_GridLayout::GUI_GridLayout(int nRows, int nCol, int space) : GUI_GridLayout(nRows, nCol) {
    setSpacing(space);
}

GUI_GridLayout::~GUI_GridLayout() {
    detachCountedChildren(*this);
}

bool GUI_GridLayout::addToComponents(GUI_Component& component) {
    const int row = rowCount();
    const int col = columnCount();
    return registerComponent(component,
                             [this, row, col](QWidget* widget) { addWidget(widget, row, col); });
}

bool GUI_GridLayout::addToComponents(GUI_Component& component, int row, int col) {
    return registerComponent(component,
                             [this, row, col](QWidget* widget) { addWidget(widget, row, col); });
}

bool GUI_GridLayout::addToComponents(GUI_Component* component, int row, int col) {
    return component != nullptr && addToComponents(*component, row, col);
}

void GUI_GridLayout::removeFromComponents(GUI_Component& component) {
    unregisterComponent(component);
}

bool GUI_GridLayout::addPanel(GUI_ParentPanel& panel) {
    return addPanel(panel, rowCount(), columnCount());
}

bool GUI_GridLayout::addPanel(GUI_ParentPanel& panel, int row, int col) {
    QWidget* widget = widgetOf(panel);
    if (widget == nullptr)
        return false;
    addWidget(widget, row, col);
    return true;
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
    if (getChildren()->exists(child))
        return;
    GUI_ParentLayout::addToChildren(child);
    if (QLayout* layout = child.getQtLayout())
        addLayout(layout, row, col);
}

void GUI_GridLayout::addToChildren(GUI_ChildLayout* child, int row, int col) {
    if (child != nullptr)
        addToChildren(*child, row, col);
}

void GUI_GridLayout::addSpacer(int w, int h, int row, int col) {
    addItem(new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum), row, col);
}
