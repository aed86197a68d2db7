// Tests of the table and the list box: cell values in the three modes, the rebuild of the cells,
// labels and widths, list-box clamping, and which reports reach the owning panel.
#include "GuiTest.h"

#include "GUI_FramePanel.h"
#include "GUI_ListBox.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_Table.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// A panel that logs each report of its table as "edit" or "move", the cell and the value.
class ReportPanel : public GUI_FramePanel {
public:
    static ReportPanel* New() { return new ReportPanel(); }
    // Turns a report into one line, such as "edit 0,0 = typed" or "move 1,1 = b", so tests can
    // compare order and content together. Row, column and value are read from the table during the
    // report and so show which cell it names at that moment. Any other component is logged as
    // "list" with its value.
    void componentClicked(GUI_ActionComponent& component) override {
        if (auto* table = dynamic_cast<GUI_Table*>(&component))
            log.push_back(std::string(table->isValueEdited() ? "edit " : "move ") +
                          std::to_string(table->getRow()) + "," +
                          std::to_string(table->getColumn()) + " = " + table->getValue());
        else
            log.push_back("list " + component.getValue());
    }
    Log log;
};

// A table or list box placed in a reporting panel, released with it.
template <class Widget> struct Placed {
    // Builds panel, layout and widget in the order each needs the one before; the destructor gives
    // up the references in reverse. Adding the widget to the layout is part of the set-up, so
    // tests clear the log after their own preparation.
    Placed() {
        panel = ReportPanel::New();
        layout = GUI_RootVBoxLayout::New(*panel);
        widget = Widget::New(*panel, 0);
        layout->addToComponents(widget);
    }
    ~Placed() {
        widget->Delete();
        layout->Delete();
        panel->Delete();
    }
    ReportPanel* panel;
    GUI_RootVBoxLayout* layout;
    Widget* widget;
};

using Table = GuiTest;

TEST_F(Table, TextCellsInsideAndOutside) {
    GUI_Table* table = GUI_Table::New();
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(table->columnCount(), 0);
    EXPECT_TRUE(table->instanceOf("GUI_Table"));
    table->setRowsNumber(3);
    table->setColumnsNumber(2);
    table->setValue(1, 1, "4.5e+00");
    EXPECT_EQ(table->getValue(1, 1), "4.5e+00");
    EXPECT_EQ(table->getValue(0, 0), ""); // never written
    // Indexes just past the end and below zero: with 3 rows and 2 columns, column 2 is already
    // outside. A write there is dropped, the read gives an empty text, and the table must not
    // grow.
    for (auto [row, col] : std::vector<std::pair<int, int>>{{5, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        table->setValue(row, col, "x");
        EXPECT_EQ(table->getValue(row, col), "") << row << "," << col;
    }
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 2);
    table->Delete();
}

TEST_F(Table, NullPanelGivesAParentlessTableWithTheId) {
    // The overload with a panel accepts null: the id is kept and the table simply has no parent,
    // so the test has to release it itself.
    GUI_Table* table = GUI_Table::New(nullptr, 7);
    EXPECT_EQ(table->getFlagId(), 7);
    EXPECT_EQ(table->parentWidget(), nullptr);
    table->Delete();
    GUI_ListBox* list = GUI_ListBox::New(nullptr, 8);
    EXPECT_EQ(list->getFlagId(), 8);
    EXPECT_TRUE(list->instanceOf("GUI_ListBox"));
    list->Delete();
}

TEST_F(Table, LabelsDefaultToNumbersAndGrowTheTable) {
    GUI_Table* table = GUI_Table::New();
    table->setRowsNumber(1);
    table->setColumnsNumber(2);
    // Default labels count from 1, so column 1 reads "2". An index outside the table, such as 2
    // with two columns, gives an empty label.
    EXPECT_EQ(table->getColumnLabel(1), "2");
    EXPECT_EQ(table->getRowLabel(0), "1");
    EXPECT_EQ(table->getColumnLabel(2), "");
    EXPECT_EQ(table->getRowLabel(-1), "");

    table->setCheckedTable(true, "on");
    // Labelling column 3 of a two-column table grows it to four. Column 2 appears only as a
    // by-product, and it must still get its check box like the labelled one.
    table->setColumnLabel(3, "Ez", 77);
    EXPECT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->getColumnLabel(3), "Ez");
    EXPECT_EQ(table->columnWidth(3), 77);
    EXPECT_EQ(table->getValue(0, 2), "on"); // the new columns got check boxes
    table->setColumnLabel(3, "Ez");
    EXPECT_EQ(table->columnWidth(3), 77); // -1 keeps the width
    // Rows grow in the same way: label index 2 on a one-row table makes three rows.
    table->setRowLabel(2, "third");
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->getRowLabel(2), "third");
    table->Delete();
}

TEST_F(Table, CheckBoxModeReadsTheFormerTexts) {
    GUI_Table* table = GUI_Table::New();
    table->setRowsNumber(2);
    table->setColumnsNumber(2);
    // Of the four former texts only "1" ends up checked; "0", the empty text and "abc" all give an
    // unchecked box.
    const char* texts[2][2] = {{"1", "0"}, {"", "abc"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            table->setValue(r, c, texts[r][c]);
    table->setCheckedTable(true, "Show");
    const struct {
        int row, col;
        const char* value;
    } expected[] = {{0, 0, "1"}, {0, 1, "0"}, {1, 0, "0"}, {1, 1, "0"}};
    for (const auto& e : expected) {
        // The two getters differ in this mode: getValue() gives the current cell's state as "1" or
        // "0", while getValue(row, col) gives the box's title. The cell must be made current
        // before its state can be read.
        table->setCurrentCell(e.row, e.col);
        EXPECT_EQ(table->getValue(), e.value) << e.row << "," << e.col;
        EXPECT_EQ(table->getValue(e.row, e.col), "Show");
    }
    // In check-box mode a value sets the state, not the text.
    table->setValue(1, 1, "2");
    table->setCurrentCell(1, 1);
    EXPECT_EQ(table->getValue(), "1");
    // The form without indexes writes to the current cell, here (1, 1), and unchecks it again.
    table->setValue("0");
    EXPECT_EQ(table->getValue(), "0");
    table->Delete();
}

TEST_F(Table, GrowingACheckBoxTableKeepsTheStates) {
    GUI_Table* table = GUI_Table::New();
    table->setRowsNumber(2);
    table->setColumnsNumber(2);
    table->setCheckedTable(true, "Show");
    // Two boxes on the diagonal are checked, so a rebuild that lost the states or shifted them by
    // a row or column would show up below.
    table->setValue(0, 0, "1");
    table->setValue(1, 1, "1");
    table->setRowsNumber(3);
    table->setColumnsNumber(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            table->setCurrentCell(r, c);
            // The former states stay at their own indexes, and the cells added in row 2 and column
            // 2 start unchecked.
            const bool checked = (r == 0 && c == 0) || (r == 1 && c == 1);
            EXPECT_EQ(table->getValue(), checked ? "1" : "0") << r << "," << c;
        }
    // Measured with the table's own font, so the bound holds on machines with different fonts. The
    // trailing spaces stand for the room beside the title.
    const int titleWidth = QFontMetrics(table->font()).horizontalAdvance("Show     ");
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(table->columnWidth(c), titleWidth) << c;
    table->Delete();
}

TEST_F(Table, ANewTitleShowsOnlyOnCellsMadeLater) {
    GUI_Table* table = GUI_Table::New();
    table->setRowsNumber(1);
    table->setColumnsNumber(1);
    table->setCheckedTable(true, "old");
    // The mode is already on, so the existing cell keeps its title; the new one is only stored for
    // cells made from now on.
    table->setCheckedTable(true, "new");
    EXPECT_EQ(table->getValue(0, 0), "old");
    // Row 1 is created with "new" while row 0 passes through the same change of size with "old".
    table->setRowsNumber(2);
    EXPECT_EQ(table->getValue(0, 0), "old");
    EXPECT_EQ(table->getValue(1, 0), "new");
    // Turning the mode off leaves the check boxes; values then follow the text rules.
    table->setCheckedTable(false, "");
    table->setValue(0, 0, "plain");
    EXPECT_EQ(table->getValue(0, 0), "plain");
    table->Delete();
}

TEST_F(Table, ChoiceListValuesAreClamped) {
    GUI_Table* table = GUI_Table::New();
    table->setRowsNumber(1);
    table->setColumnsNumber(1);
    const std::vector<std::string> entries{"Ex", "Ey", "Ez"};
    table->setComboBoxTable(true, &entries);
    table->setCurrentCell(0, 0);
    // Values are indexes into the entries, limited to 0..2: "9" and "3" give the last entry, "-1"
    // gives the first, and "abc" counts as 0.
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"9", "Ez"}, {"-1", "Ex"}, {"1", "Ey"}, {"3", "Ez"}, {"abc", "Ex"}, {"2", "Ez"}};
    for (const auto& c : cases) {
        table->setValue(0, 0, c.value);
        // Unlike in check-box mode, both getters give the chosen entry's text.
        EXPECT_EQ(table->getValue(), c.shown) << c.value;
        EXPECT_EQ(table->getValue(0, 0), c.shown) << c.value;
    }
    const int widest = QFontMetrics(table->font()).horizontalAdvance("Ex  ");
    EXPECT_GE(table->columnWidth(0), widest);
    table->Delete();
}

TEST_F(Table, ChoiceListEntriesAreTakenOnlyOnAChangeOfMode) {
    GUI_Table* table = GUI_Table::New();
    table->setRowsNumber(1);
    table->setColumnsNumber(2);
    // The text is written while the table is still in text mode; it matches the second entry,
    // which the new list then has to select.
    table->setValue(0, 1, "b");
    const std::vector<std::string> entries{"a", "b"};
    table->setComboBoxTable(true, &entries);
    table->setComboBoxTable(true, &entries); // unchanged mode: entries not taken
    auto* combo = qobject_cast<QComboBox*>(table->cellWidget(0, 1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(table->getValue(0, 1), "b"); // the former text chose the entry
    EXPECT_FALSE(combo->isEditable());

    table->setComboBoxTable(false, nullptr);
    // Switching off and on counts as a change, and the entries are added to those already held: 2
    // + 2 = 4. The column added next shows it, as its list is built from the full set.
    table->setComboBoxTable(true, &entries); // appended a second time
    table->setColumnsNumber(3);
    auto* later = qobject_cast<QComboBox*>(table->cellWidget(0, 2));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->count(), 4);
    // Makes (0, 0) current so that getValue() can read the state of its check box after the
    // switch.
    table->setCurrentCell(0, 0);
    table->setCheckedTable(true, "t"); // check boxes take precedence and replace the lists
    EXPECT_EQ(table->cellWidget(0, 0), nullptr);
    EXPECT_EQ(table->getValue(0, 0), "t");
    EXPECT_EQ(table->getValue(), "0");
    table->Delete();
}

TEST_F(Table, WritingCellsMakesNoReport) {
    Placed<GUI_Table> placed;
    GUI_Table* table = placed.widget;
    table->setRowsNumber(2);
    table->setColumnsNumber(2);
    // Sizing the table may report, and that is not what is tested; only the entries from here on
    // count.
    placed.panel->log.clear();
    table->setValue(0, 0, "1");
    table->setCheckedTable(true, "on");
    table->setValue(0, 1, "1");
    // Adding a row rebuilds the check-box cells, and that too must stay silent.
    table->setRowsNumber(3);
    EXPECT_EQ(placed.panel->log, Log{});
}

TEST_F(Table, MovesAndEditsAreReportedApart) {
    Placed<GUI_Table> placed;
    GUI_Table* table = placed.widget;
    table->setRowsNumber(2);
    table->setColumnsNumber(2);
    table->setValue(0, 0, "a");
    table->setValue(1, 1, "b");
    placed.panel->log.clear();

    table->setCurrentCell(1, 1);
    EXPECT_EQ(placed.panel->log, Log{"move 1,1 = b"});

    // The user types into (0, 0) and then clicks (1, 0): the toolkit commits the edit after
    // moving the current cell, and the report still names the edited cell.
    placed.panel->log.clear();
    // Three reports are expected from here: this move to (0, 0), the commit of the typed text, and
    // the move to (1, 0), whose empty cell leaves nothing after the equals sign.
    table->setCurrentCell(0, 0);
    table->show();
    table->editItem(table->item(0, 0));
    // The open editor is a child of the viewport, so it can be found by type as long as there is
    // just one.
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("typed");
    table->setCurrentCell(1, 0);
    EXPECT_EQ(placed.panel->log, (Log{"move 0,0 = a", "edit 0,0 = typed", "move 1,0 = "}));
    EXPECT_EQ(table->getValue(0, 0), "typed");

    // Return commits in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor
    placed.panel->log.clear();
    table->editItem(table->item(1, 1));
    // The first editor was closed but is deleted later by the toolkit. Without the flush of
    // deferred deletions above, this search could return that old one instead.
    editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("again");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents(); // the toolkit commits on Return from its event queue
    // The current cell is still (1, 0), because editItem() opens an editor without moving there.
    // The report must name the edited cell (1, 1), and no move is logged.
    EXPECT_EQ(placed.panel->log, (Log{"edit 1,1 = again"}));
    table->hide();
}

TEST_F(Table, CheckAndChoiceEditsAreReported) {
    Placed<GUI_Table> placed;
    GUI_Table* table = placed.widget;
    table->setRowsNumber(1);
    table->setColumnsNumber(2);
    table->setCheckedTable(true, "on");
    placed.panel->log.clear();
    table->item(0, 1)->setCheckState(Qt::Checked); // what a click on the box does
    EXPECT_EQ(placed.panel->log, Log{"edit 0,1 = 1"});

    // Leaves check-box mode first, since check boxes take precedence over choice lists.
    table->setCheckedTable(false, "");
    const std::vector<std::string> entries{"x", "y"};
    table->setRowsNumber(2);
    table->setComboBoxTable(true, &entries);
    auto* combo = qobject_cast<QComboBox*>(table->cellWidget(1, 0));
    ASSERT_NE(combo, nullptr);
    placed.panel->log.clear();
    // Setting the index from code does not send activated(), which the toolkit keeps for the
    // user's choice, so the signal is sent by hand. The log must hold exactly one entry for the
    // pair, naming the list's cell rather than the current one.
    combo->setCurrentIndex(1);
    emit combo->activated(1); // the user's choice
    EXPECT_EQ(placed.panel->log, Log{"edit 1,0 = y"});
}

TEST_F(Table, ResizingIsForbiddenUntilTheOwnerAllowsIt) {
    GUI_Table* table = GUI_Table::New();
    // A header section must exist before its resize mode can be asked for.
    table->setColumnsNumber(2);
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_FALSE(table->horizontalHeader()->sectionsMovable());
    EXPECT_FALSE(table->verticalHeader()->sectionsMovable());
    table->setEnabled(false);
    EXPECT_FALSE(table->isEnabled());
    table->Delete();
}

using ListBox = GuiTest;

TEST_F(ListBox, IndexesAreClampedToTheLastEntry) {
    GUI_ListBox* list = GUI_ListBox::New();
    EXPECT_EQ(list->getItemText(0), "");
    EXPECT_EQ(list->getValue(), "-1");
    // An empty list has no entry to limit the index to, so it stays at -1.
    list->setValue("0"); // nothing to make current
    EXPECT_EQ(list->getCurrentIndex(), -1);
    for (const char* text : {"a", "b", "c"})
        list->addToItems(text);
    // Any index outside the entries goes to the last one, so "-1" gives 2 here, whereas a table's
    // choice list turns "-1" into the first entry. A text that is no number counts as 0.
    const struct {
        const char* value;
        int current;
    } values[] = {{"-1", 2}, {"7", 2}, {"0", 0}, {"1", 1}, {"3", 2}, {"x", 0}};
    for (const auto& v : values) {
        list->setValue(v.value);
        EXPECT_EQ(list->getCurrentIndex(), v.current) << v.value;
        EXPECT_EQ(list->getValue(), std::to_string(v.current)) << v.value;
    }
    // Reading a text limits its index in the same way and does not need the entry to be current.
    const struct {
        int index;
        const char* text;
    } texts[] = {{-1, "c"}, {3, "c"}, {0, "a"}, {1, "b"}};
    for (const auto& t : texts)
        EXPECT_EQ(list->getItemText(t.index), t.text) << t.index;
    list->Delete();
}

TEST_F(ListBox, InsertionPositionsAndSorting) {
    GUI_ListBox* list = GUI_ListBox::New();
    // Step by step: m; then m z, as -1 appends; a m z; a q m z; and "end" goes last because 99 is
    // past the end.
    list->addToItems("m");
    list->addToItems("z", -1);
    list->addToItems("a", 0);
    list->addToItems("q", 1);
    list->addToItems("end", 99);
    std::vector<std::string> shown;
    for (int i = 0; i < list->count(); ++i)
        shown.push_back(list->getItemText(i));
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "q", "m", "z", "end"}));
    // Index 1 is "q" at this point. Sorting moves it to index 3, where the key is looked for;
    // entries without a key read 0.
    list->setItemKey(1, 42);
    list->sort();
    shown.clear();
    for (int i = 0; i < list->count(); ++i)
        shown.push_back(list->getItemText(i));
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "end", "m", "q", "z"}));
    EXPECT_EQ(list->getItemKey(3), 42u); // the key moved with its entry
    EXPECT_EQ(list->getItemKey(0), 0u);
    list->Delete();
}

TEST_F(ListBox, AddingDoesNotMoveTheCurrentEntry) {
    GUI_ListBox* list = GUI_ListBox::New();
    list->addToItems("a");
    list->addToItems("b");
    EXPECT_EQ(list->getCurrentIndex(), -1);
    list->setValue("1");
    // Inserting at 0 pushes "b" from index 1 to 2. The current index has to follow, so the check
    // compares the text and not the number.
    list->addToItems("first", 0);
    EXPECT_EQ(list->getItemText(list->getCurrentIndex()), "b");
    list->Delete();
}

TEST_F(ListBox, SettingTheValueReportsAChangeOfEntry) {
    Placed<GUI_ListBox> placed;
    for (const char* text : {"a", "b"})
        placed.widget->addToItems(text);
    placed.widget->setValue("1");
    EXPECT_FALSE(placed.panel->log.empty());
    // A change may be reported more than once, so the test asks for at least one line and the
    // right content in each, not for a count.
    for (const std::string& line : placed.panel->log)
        EXPECT_EQ(line, "list 1");
    placed.panel->log.clear();
    // The entry is already current, so setting it again must not report.
    placed.widget->setValue("1");
    EXPECT_EQ(placed.panel->log, Log{});
}
} // namespace
