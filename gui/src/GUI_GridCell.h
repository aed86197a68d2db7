// GUI_GridCell: one cell of a toolkit grid as the two grid layouts (nested and main) place
// widgets and child layouts in it, and the starting size that both give their grid.
#pragma once

#include <QGridLayout>

struct GUI_GridCell {
    QGridLayout& grid;
    int row;
    int col;

    /// One row below the last row and one column right of the last column, as the grid stands
    /// now: each placement without a cell grows the grid by a row and a column.
    static GUI_GridCell next(QGridLayout& grid) {
        return {grid, grid.rowCount(), grid.columnCount()};
    }

    /// The grid starts with its cells counted, so that the first placement without a cell goes
    /// below and right of them.
    static void presize(QGridLayout& grid, int nRows, int nCols) {
        if (nRows > 0)
            grid.setRowStretch(nRows - 1, 0);
        if (nCols > 0)
            grid.setColumnStretch(nCols - 1, 0);
    }

    void operator()(QWidget* widget) const { grid.addWidget(widget, row, col); }
    void operator()(QLayout* layout) const { grid.addLayout(layout, row, col); }
};
