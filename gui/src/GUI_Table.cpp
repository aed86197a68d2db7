// GUI_Table: cell values by mode, labels and widths, the rebuild of the cells, and the two
// kinds of report (a move of the current cell, an edit of a cell's value).
#include "GUI_Table.h"

#include "GUI_WindowPlacement.h"

#include "COM_Integer.h"
#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"
#include "GUI_WheelFocus.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {
// The item type that marks a check-box cell.
constexpr int CHECK_ITEM = QTableWidgetItem::UserType + 1;

Qt::CheckState checkStateOf(const std::string& value) {
    return COM_Integer::parseInt(value) != 0 ? Qt::Checked : Qt::Unchecked;
}
} // namespace

GUI_Table::GUI_Table() : QTableWidget(nullptr) {
    setType("GUI_Table");
    initComponents();
}

GUI_Table::GUI_Table(GUI_ParentPanel& parent, unsigned char id)
    : QTableWidget(parent.getWidget()), GUI_ActionComponent(id) {
    setType("GUI_Table");
    initComponents();
}

GUI_Table::~GUI_Table() {
    // The component part goes before the toolkit's view, whose teardown must not report.
    blockSignals(true);
    detachCountedChildren(*this);
}

GUI_Table* GUI_Table::New(GUI_ParentPanel* parent, unsigned char id) {
    return GUI_InputWidget::New<GUI_Table>(parent, id);
}

void GUI_Table::initComponents() {
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int, int, int, int) { report(false, -1, -1); });
    // The toolkit signals every change of an item's data, also the table's own writes.
    connect(this, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (mWriting == 0)
            report(true, row, col);
    });
    mIsCheckedTable = false;
    mIsComboBoxTable = false;
    horizontalHeader()->setSectionsMovable(false);
    verticalHeader()->setSectionsMovable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Cells hold numbers in exponent form: one line each, in columns wide enough for a
    // negative one, rather than numbers broken after their decimal point.
    setWordWrap(false);
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("-0.000000e+00")) + 12;
    if (horizontalHeader()->defaultSectionSize() < numberWidth)
        horizontalHeader()->setDefaultSectionSize(numberWidth);
}

void GUI_Table::toDo() {
    GUI_ActionComponent::toDo();
}

void GUI_Table::report(bool edit, int row, int col) {
    // The toolkit may commit an edit after it has already moved the current cell (the user
    // typed, then clicked another cell): an edit report names the cell that was edited.
    // Reports nest (a panel refreshing the table moves its current cell), hence the restore.
    const bool wasEdit = mIsEditReported;
    const int oldRow = mEditRow;
    const int oldColumn = mEditColumn;
    mIsEditReported = edit;
    mEditRow = row;
    mEditColumn = col;
    toDo();
    mIsEditReported = wasEdit;
    mEditRow = oldRow;
    mEditColumn = oldColumn;
}

bool GUI_Table::isInside(int row, int col) const {
    return row >= 0 && col >= 0 && row < rowCount() && col < columnCount();
}

QTableWidgetItem* GUI_Table::checkItem(int row, int col) const {
    if (!isInside(row, col))
        return nullptr;
    QTableWidgetItem* cell = item(row, col);
    return cell != nullptr && cell->type() == CHECK_ITEM ? cell : nullptr;
}

QComboBox* GUI_Table::comboItem(int row, int col) const {
    if (!isInside(row, col))
        return nullptr;
    return qobject_cast<QComboBox*>(cellWidget(row, col));
}

QComboBox* GUI_Table::makeComboItem(int row, int col) {
    auto* combo = new QComboBox();
    combo->setEditable(false);
    combo->addItems(mComboList);
    // A roll of the wheel over the table scrolls it rather than changing the cell's choice.
    GUI_WheelFocus::apply(*combo);
    // Rows and columns only come and go at the end, so a cell keeps its place.
    connect(combo, &QComboBox::activated, this, [this, row, col](int) { report(true, row, col); });
    setCellWidget(row, col, combo);
    return combo;
}

int GUI_Table::getRow() const {
    return mIsEditReported ? mEditRow : currentRow();
}

int GUI_Table::getColumn() const {
    return mIsEditReported ? mEditColumn : currentColumn();
}

void GUI_Table::setValue(const std::string& value) {
    setValue(getRow(), getColumn(), value);
}

void GUI_Table::setValue(int row, int col, const std::string& value) {
    if (!isInside(row, col))
        return;
    ++mWriting;
    if (mIsCheckedTable) {
        if (QTableWidgetItem* check = checkItem(row, col))
            check->setCheckState(checkStateOf(value));
    } else if (mIsComboBoxTable) {
        if (QComboBox* combo = comboItem(row, col)) {
            int n = COM_Integer::parseInt(value);
            if (n >= combo->count())
                n = combo->count() - 1;
            if (n < 0)
                n = 0;
            combo->setCurrentIndex(n);
        }
    } else if (QComboBox* combo = comboItem(row, col)) {
        // A list left from a former mode shows the entry of that text, if it has one.
        const int index = combo->findText(toQString(value), Qt::MatchExactly);
        if (index >= 0)
            combo->setCurrentIndex(index);
    } else if (QTableWidgetItem* cell = item(row, col)) {
        cell->setText(toQString(value));
    } else {
        setItem(row, col, new QTableWidgetItem(toQString(value)));
    }
    --mWriting;
}

std::string GUI_Table::getValue() const {
    const int row = getRow();
    const int col = getColumn();
    if (mIsCheckedTable) {
        const QTableWidgetItem* check = checkItem(row, col);
        return check != nullptr && check->checkState() == Qt::Checked ? "1" : "0";
    }
    if (mIsComboBoxTable) {
        const QComboBox* combo = comboItem(row, col);
        return combo != nullptr ? toTString(combo->currentText()) : std::string();
    }
    return getValue(row, col);
}

std::string GUI_Table::getValue(int row, int col) const {
    if (!isInside(row, col))
        return std::string();
    if (const QComboBox* combo = comboItem(row, col))
        return toTString(combo->currentText());
    const QTableWidgetItem* cell = item(row, col);
    return cell != nullptr ? toTString(cell->text()) : std::string();
}

void GUI_Table::setEnabled(bool enabled) {
    QTableWidget::setEnabled(enabled);
}

void GUI_Table::setColumnsNumber(int cols) {
    setColumnCount(cols);
    setItems(rowCount(), columnCount());
}

void GUI_Table::setRowsNumber(int rows) {
    setRowCount(rows);
    setItems(rowCount(), columnCount());
}

std::string GUI_Table::getColumnLabel(int col) const {
    if (col < 0 || col >= columnCount())
        return std::string();
    return toTString(model()->headerData(col, Qt::Horizontal).toString());
}

std::string GUI_Table::getRowLabel(int row) const {
    if (row < 0 || row >= rowCount())
        return std::string();
    return toTString(model()->headerData(row, Qt::Vertical).toString());
}

void GUI_Table::setColumnLabel(int col, const std::string& name, int size) {
    if (col < 0)
        return;
    if (col >= columnCount())
        setColumnsNumber(col + 1);
    QTableWidgetItem* header = horizontalHeaderItem(col);
    if (header == nullptr) {
        header = new QTableWidgetItem();
        setHorizontalHeaderItem(col, header);
    }
    header->setText(toQString(name));
    if (size != -1)
        setColumnWidth(col, size);
}

void GUI_Table::setRowLabel(int row, const std::string& name) {
    if (row < 0)
        return;
    if (row >= rowCount())
        setRowsNumber(row + 1);
    QTableWidgetItem* header = verticalHeaderItem(row);
    if (header == nullptr) {
        header = new QTableWidgetItem();
        setVerticalHeaderItem(row, header);
    }
    header->setText(toQString(name));
}

void GUI_Table::setCheckedTable(bool value, const std::string& title) {
    mCheckTitle = title;
    if (value == mIsCheckedTable)
        return;
    mIsCheckedTable = value;
    setItems(rowCount(), columnCount());
}

void GUI_Table::setComboBoxTable(bool value, const std::vector<std::string>* values) {
    if (value == mIsComboBoxTable)
        return;
    if (values != nullptr)
        for (const std::string& entry : *values)
            mComboList.append(toQString(entry));
    mIsComboBoxTable = value;
    setItems(rowCount(), columnCount());
}

void GUI_Table::setItems(int rows, int cols) {
    // Text cells need no rebuild: the walk below, which reads every cell, is for the two modes.
    if (!mIsCheckedTable && !mIsComboBoxTable)
        return;
    ++mWriting;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (mIsCheckedTable) {
                // A cell that already holds a check box keeps its state: its text is only
                // its title, which says nothing of whether it was checked.
                if (checkItem(row, col) != nullptr)
                    continue;
                const std::string former = getValue(row, col);
                if (cellWidget(row, col) != nullptr)
                    removeCellWidget(row, col);
                auto* check = new QTableWidgetItem(toQString(mCheckTitle), CHECK_ITEM);
                check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                check->setCheckState(checkStateOf(former));
                setItem(row, col, check);
            } else {
                const std::string former = getValue(row, col);
                QComboBox* combo = comboItem(row, col);
                if (combo == nullptr) {
                    delete takeItem(row, col);
                    combo = makeComboItem(row, col);
                }
                const int index = combo->findText(toQString(former), Qt::MatchExactly);
                if (index >= 0)
                    combo->setCurrentIndex(index);
            }
        }
    }
    --mWriting;

    const QFontMetrics metrics = fontMetrics();
    // A check-box cell holds the box itself before its title.
    if (mIsCheckedTable)
        widenColumns(metrics.horizontalAdvance(toQString(mCheckTitle + "     ")) +
                     style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this));
    if (mIsComboBoxTable) {
        int width = 1;
        if (!mComboList.isEmpty()) {
            width = metrics.horizontalAdvance(mComboList.first() + QStringLiteral("  "));
            for (qsizetype i = 1; i < mComboList.size(); ++i)
                width = std::max(width, metrics.horizontalAdvance(mComboList.at(i)));
        }
        widenColumns(width);
    }
}

void GUI_Table::widenColumns(int width) {
    const QFontMetrics metrics = fontMetrics();
    for (int col = 0; col < columnCount(); ++col) {
        const std::string label = getColumnLabel(col);
        setColumnLabel(col, label, std::max(metrics.horizontalAdvance(toQString(label)), width));
    }
}

void GUI_Table::fitColumns() {
    const int columns = columnCount();
    mFittedWidths.assign(std::size_t(std::max(columns, 0)), 0);
    for (int col = 0; col < columns; ++col) {
        const int former = columnWidth(col);
        resizeColumnToContents(col);
        // A width set on purpose (a check box's title, a list's widest entry) stays.
        const int width =
            std::max(columnWidth(col), mIsCheckedTable || mIsComboBoxTable
                                           ? former
                                           : horizontalHeader()->minimumSectionSize());
        mFittedWidths[std::size_t(col)] = width;
        setColumnWidth(col, width);
    }
    updateGeometry();
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

QSize GUI_Table::sizeHint() const {
    if (mFittedWidths.empty())
        return QTableWidget::sizeHint();
    // Room for every cell: the toolkit's own hint stops at a few dozen lines of text.
    int width = 2 * frameWidth();
    for (const int column : mFittedWidths)
        width += column;
    if (!verticalHeader()->isHidden())
        width += verticalHeader()->sizeHint().width();
    int height = 2 * frameWidth() + verticalHeader()->length();
    if (!horizontalHeader()->isHidden())
        height += horizontalHeader()->sizeHint().height();
    return QSize(width, height);
}

void GUI_Table::updateGeometries() {
    QTableWidget::updateGeometries();
    if (!mWidensWindow || mFittedWidths.empty() || int(mFittedWidths.size()) != columnCount())
        return;
    QWidget* top = window();
    if (top == this || !top->isVisible())
        return;
    int needed = 0;
    for (const int width : mFittedWidths)
        needed += width;
    const int missing = needed - viewport()->width();
    if (missing <= 0)
        return;
    // The same width however often the toolkit asks before the window takes it.
    top->resize(top->width() + missing, top->height());
    GUI_WindowPlacement::keepOnScreen(*top);
}

void GUI_Table::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    if (mFittedWidths.empty() || int(mFittedWidths.size()) != columnCount())
        return;
    int needed = 0;
    for (const int width : mFittedWidths)
        needed += width;
    // The viewport's width without a vertical scroll bar that the rows may need.
    int room = event->size().width() - 2 * frameWidth() - verticalHeader()->width();
    if (verticalScrollBar()->isVisible())
        room -= verticalScrollBar()->width();
    const int extra = std::max(room - needed, 0);
    const int columns = int(mFittedWidths.size());
    for (int col = 0; col < columns; ++col)
        setColumnWidth(col, mFittedWidths[std::size_t(col)] + extra / columns +
                                (col < extra % columns ? 1 : 0));
}
