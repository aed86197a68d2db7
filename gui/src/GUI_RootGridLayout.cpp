// GUI_RootGridLayout: placing in a panel's main grid.
#include "GUI_RootGridLayout.h"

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

GUI_RootGridLayout::GUI_RootGridLayout(GUI_ParentPanel& panel, int nRows, int nCols, int marge,
                                       int space) {
    setType("GUI_RootGridLayout");
    presize(*this, nRows, nCols);
    setContentsMargins(marge, marge, marge, marge);
    setSpacing(space);
    setPanel(panel);
}

GUI_RootGridLayout::GUI_RootGridLayout() : GUI_RootGridLayout(1, 1) {}

GUI_RootGridLayout::GUI_RootGridLayout(int nRows, int nCols) {
    setType("GUI_RootGridLayout");
    presize(*this, nRows, nCols);
}

GUI_RootGridLayout::~GUI_RootGridLayout() {
    detachCountedChildren(*this);
}

bool GUI_RootGridLayout::addToComponents(GUI_Component& component) {
    const int row = rowCount();
    const int col = columnCount();
    return registerComponent(component,
                             [this, row, col](QWidget* widget) { addWidget(widget, row, col); });
}

bool GUI_RootGridLayout::addToComponents(GUI_Component& component, int row, int col) {
    return registerComponent(component,
                             [this, row, col](QWidget* widget) { addWidget(widget, row, col); });
}

bool GUI_RootGridLayout::addToComponents(GUI_Component* component, int row, int col) {
    return component != nullptr && addToComponents(*component, row, col);
}

void GUI_RootGridLayout::removeFromComponents(GUI_Component& component) {
    unregisterComponent(component);
}

bool GUI_RootGridLayout::addPanel(GUI_ParentPanel& panel) {
    return addPanel(panel, rowCount(), columnCount());
}

bool GUI_RootGridLayout::addPanel(GUI_ParentPanel& panel, int row, int col) {
    QWidget* widget = widgetOf(panel);
    if (widget == nullptr)
        return false;
    addWidget(widget, row, col);
    return true;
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
    if (getChildren()->exists(child))
        return;
    GUI_ParentLayout::addToChildren(child);
    if (QLayout* layout = child.getQtLayout())
        addLayout(layout, row, col);
}

void GUI_RootGridLayout::addToChildren(GUI_ChildLayout* child, int row, int col) {
    if (child != nullptr)
        addToChildren(*child, row, col);
}

void GUI_RootGridLayout::addSpacer(int w, int h, int row, int col) {
    addItem(new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum), row, col);
}
