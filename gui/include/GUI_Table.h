// GUI_Table: the grid component with row and column labels on which the matrix and vector
// editors and the application's data panels show many values at once. Its cells hold text, or
// in check-box mode one check box each, or in choice-list mode one drop-down list each.
#pragma once

#include "GUI_ActionComponent.h"

#include <QStringList>
#include <QTableWidget>

#include <string>
#include <vector>

class GUI_ParentPanel;
class QComboBox;

class GUI_Table : public QTableWidget, public GUI_ActionComponent {
    Q_OBJECT

public:
    static GUI_Table* New() { return new GUI_Table(); }
    static GUI_Table* New(GUI_ParentPanel& parent, unsigned char id) {
        return new GUI_Table(parent, id);
    }
    /// Null builds the parentless table and gives it the id.
    static GUI_Table* New(GUI_ParentPanel* parent, unsigned char id);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
    /// The value of the current cell, by the rules of setValue(row, col, value).
    void setValue(const std::string& value) override;
    /// Text mode: the cell's text. Check-box mode: checked for a non-zero integer (only a cell
    /// holding a check box). Choice-list mode: the entry of that index, clamped to the list
    /// (only a cell holding a drop-down list). A cell outside the table is ignored; no report.
    virtual void setValue(int row, int col, const std::string& value);
    /// Sets the count, then rebuilds the cells over the whole table.
    virtual void setColumnsNumber(int cols);
    virtual void setRowsNumber(int rows);
    /// The header's label; the empty text outside the table.
    virtual std::string getColumnLabel(int col) const;
    virtual std::string getRowLabel(int row) const;
    /// The current cell's value: its text, "1" or "0" in check-box mode, the current entry's
    /// text in choice-list mode. While an edit is reported, the cell edited.
    std::string getValue() const override;
    /// The cell's text in every mode (a check box's title, a list's current entry); the empty
    /// text for an empty cell or one outside the table.
    virtual std::string getValue(int row, int col) const;
    void setEnabled(bool enabled) override;

    /// Labels column col, first growing the table to col + 1 columns when needed; a size of
    /// -1 keeps the column's width.
    void setColumnLabel(int col, const std::string& name, int size = -1);
    void setRowLabel(int row, const std::string& name);
    /// The current cell (the cell edited while an edit is reported); -1 when none.
    int getRow() const;
    int getColumn() const;
    /// The title is stored in every case; a change of mode rebuilds the cells.
    void setCheckedTable(bool value, const std::string& title);
    /// Nothing when the mode is unchanged; otherwise the entries are appended to the list
    /// (never cleared) and the cells rebuilt.
    void setComboBoxTable(bool value, const std::vector<std::string>* values);

    /// The table reports both moves of the current cell and edits of a cell's value; this
    /// tells a panel which one it is receiving, so that a mere move never writes a value.
    bool isValueEdited() const { return mIsEditReported; }
    using GUI_Component::setLayout;

    /// Sizes every column to show its label and each of its cells whole, and asks for room
    /// for the whole table; from then on the columns share any width the table is given
    /// beyond that, so that they follow a widened window.
    void fitColumns();
    /// Once fitted, the size that shows every cell.
    QSize sizeHint() const override;
    /// With widens, a shown window holding the table grows as wide as its fitted columns
    /// need when they no longer fit (more rows bring wider row numbers and a scroll bar).
    /// Only for a table that grows with its window.
    void setWidensWindow(bool widens) { mWidensWindow = widens; }

public slots:
    void toDo() override;

protected:
    GUI_Table();
    GUI_Table(GUI_ParentPanel& parent, unsigned char id);
    ~GUI_Table() override;

    void initComponents();
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    /// Gives every cell of the rows x cols table the item of the current mode.
    void setItems(int rows, int cols);

    bool mIsCheckedTable = false;
    bool mIsComboBoxTable = false;
    std::string mCheckTitle;
    QStringList mComboList;

private:
    bool isInside(int row, int col) const;
    QTableWidgetItem* checkItem(int row, int col) const;
    QComboBox* comboItem(int row, int col) const;
    QComboBox* makeComboItem(int row, int col);
    void widenColumns(int width);
    void report(bool edit, int row, int col);

    /// Above zero while the table writes its own cells: the toolkit's change signals of
    /// those writes are not the user's edits.
    int mWriting = 0;
    bool mIsEditReported = false;
    int mEditRow = -1;
    int mEditColumn = -1;
    /// The width each column needs, from the last fitColumns; empty before it.
    std::vector<int> mFittedWidths;
    bool mWidensWindow = false;
};
