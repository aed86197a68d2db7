// GUI_GridLayout: a nested grid. A placement without a cell goes one row below the last row
// and one column right of the last column.
#pragma once

#include "GUI_ChildLayout.h"

#include <QGridLayout>

class GUI_GridLayout : public QGridLayout, public GUI_ChildLayout {
    Q_OBJECT

public:
    static GUI_GridLayout* New() { return new GUI_GridLayout(); }
    static GUI_GridLayout* New(int nRows, int nCol) { return new GUI_GridLayout(nRows, nCol); }
    static GUI_GridLayout* New(int nRows, int nCol, int space) {
        return new GUI_GridLayout(nRows, nCol, space);
    }

    using GUI_ChildLayout::setParent;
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
    GUI_GridLayout();
    GUI_GridLayout(int nRows, int nCol);
    GUI_GridLayout(int nRows, int nCol, int space);
    ~GUI_GridLayout() override;
};
