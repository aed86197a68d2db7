// GUI_RootGridLayout: a panel's main layout as a grid on the panel's widget. A placement
// without a cell goes one row below the last row and one column right of the last column.
#pragma once

#include "GUI_RootLayout.h"

#include <QGridLayout>

class GUI_RootGridLayout : public QGridLayout, public GUI_RootLayout {
    Q_OBJECT

public:
    static GUI_RootGridLayout* New(GUI_ParentPanel& panel, int nRows, int nCols, int marge,
                                   int space) {
        return new GUI_RootGridLayout(panel, nRows, nCols, marge, space);
    }
    /// Null builds a grid of nRows x nCols without a panel (margin and spacing unused).
    static GUI_RootGridLayout* New(GUI_ParentPanel* panel, int nRows, int nCols, int marge,
                                   int space) {
        return panel != nullptr ? new GUI_RootGridLayout(*panel, nRows, nCols, marge, space)
                                : new GUI_RootGridLayout(nRows, nCols);
    }
    static GUI_RootGridLayout* New() { return new GUI_RootGridLayout(); }
    static GUI_RootGridLayout* New(int nRows, int nCols) {
        return new GUI_RootGridLayout(nRows, nCols);
    }

    using GUI_ParentLayout::addPanel;
    using GUI_ParentLayout::addToComponents;
    using GUI_ParentLayout::removeFromComponents;

    bool addToComponents(GUI_Component& component) override;
    virtual bool addToComponents(GUI_Component& component, int row, int col);
    virtual bool addToComponents(GUI_Component* component, int row, int col);
    void removeFromComponents(GUI_Component& component) override;
    bool addPanel(GUI_ParentPanel& panel) override;
    virtual bool addPanel(GUI_ParentPanel& panel, int row, int col);
    virtual bool addPanel(GUI_ParentPanel* panel, int row, int col);
    virtual void addToChildren(GUI_ChildLayout& child);
    virtual void addToChildren(GUI_ChildLayout* child);
    virtual void addToChildren(GUI_ChildLayout& child, int row, int col);
    virtual void addToChildren(GUI_ChildLayout* child, int row, int col);
    /// A spacer w wide and h high in the cell (row, col).
    void addSpacer(int w, int h, int row, int col);

protected:
    /// nRows x nCols cells on the panel's widget, margin marge, spacing space.
    GUI_RootGridLayout(GUI_ParentPanel& panel, int nRows, int nCols, int marge, int space);
    GUI_RootGridLayout();
    GUI_RootGridLayout(int nRows, int nCols);
    ~GUI_RootGridLayout() override;
};
