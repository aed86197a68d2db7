// Tests of the input widgets: construction with and without a panel, values as text, labels
// and accelerators, and how many reports each user action sends to the panel.
#include "GuiTest.h"
#include "Keyboard.h"
#include "TestWidgets.h"

#include "GUI_Button.h"
#include "GUI_CheckBox.h"
#include "GUI_ColorButton.h"
#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "GUI_RadioButton.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_RootWindow.h"
#include "GUI_SpinBox.h"
#include "GUI_TabPanel.h"
#include "GUI_Table.h"
#include "Wheel.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace {
// A panel with one layout that logs every report.
class InputWidgets : public GuiTest {
protected:
    // The base set-up runs first and its tear-down last, so the panel and the layout live entirely
    // within what the base class prepares.
    void SetUp() override {
        GuiTest::SetUp();
        panel = LoggingRoot::New(log);
        layout = GUI_RootVBoxLayout::New(*panel);
    }
    void TearDown() override {
        layout->Delete();
        panel->Delete();
        GuiTest::TearDown();
    }
    /// Places the widget in the panel's layout, which keeps it.
    template <class W> W* place(W* widget) {
        layout->addToComponents(*widget);
        // Gives up the creator's reference. The returned pointer is borrowed: it stays good while
        // the layout holds the widget, and the tests must not call Delete on it again.
        widget->Delete();
        return widget;
    }
    // sendEvent delivers the key at once and straight to the widget, so the panel needs no window
    // on the screen and the event can live on the stack. The reports are in the log when this
    // returns.
    static void press(QWidget& widget, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }

    Log log;
    LoggingRoot* panel = nullptr;
    GUI_RootVBoxLayout* layout = nullptr;
};

// Pairs a type name with a function that makes the widget, so that one loop can check the classes
// through their common base. The panel handed to make may be null.
struct Made {
    const char* type;
    std::function<GUI_ActionComponent*(GUI_ParentPanel*, unsigned char)> make;
};

const Made everyWidget[] = {
    {"GUI_Button",
     [](GUI_ParentPanel* p, unsigned char id) { return GUI_Button::New(p, id, "B"); }},
    {"GUI_ColorButton",
     [](GUI_ParentPanel* p, unsigned char id) { return GUI_ColorButton::New(p, id); }},
    {"GUI_SpinBox", [](GUI_ParentPanel* p, unsigned char id) { return GUI_SpinBox::New(p, id); }},
    {"GUI_LineEdit", [](GUI_ParentPanel* p, unsigned char id) { return GUI_LineEdit::New(p, id); }},
    {"GUI_ComboBox", [](GUI_ParentPanel* p, unsigned char id) { return GUI_ComboBox::New(p, id); }},
    {"GUI_CheckBox", [](GUI_ParentPanel* p, unsigned char id) { return GUI_CheckBox::New(p, id); }},
    {"GUI_RadioButton",
     [](GUI_ParentPanel* p, unsigned char id) { return GUI_RadioButton::New(p, id); }},
};

TEST_F(InputWidgets, MadeOnAPanelOrAloneWithTheirIdTypeAndFont) {
    // The second field is the point size, 13, which the loop looks for in each widget. The font is
    // set before the widgets are made, since they take it at construction.
    GUI_Object::setFontName("Serif,13,-1,5,400,0,0,0,0,0");
    for (const Made& m : everyWidget) {
        SCOPED_TRACE(m.type);
        // Makes each kind of widget twice, on the panel and with no parent at all.
        for (GUI_ParentPanel* parent :
             {static_cast<GUI_ParentPanel*>(panel), static_cast<GUI_ParentPanel*>(nullptr)}) {
            GUI_ActionComponent* component = m.make(parent, 9);
            // GUI_ActionComponent gives no access to the Qt side, so the cast crosses over to the
            // widget part of the same object.
            auto* widget = dynamic_cast<QWidget*>(component);
            ASSERT_NE(widget, nullptr);
            // The id is kept without a panel too, unlike that of a GUI_Label, which falls back to
            // NO_ID.
            EXPECT_EQ(component->getFlagId(), 9);
            EXPECT_TRUE(component->instanceOf(m.type));
            EXPECT_TRUE(component->instanceOf("GUI_ActionComponent"));
            EXPECT_EQ(widget->parentWidget(), parent != nullptr ? panel : nullptr);
            EXPECT_EQ(component->getLayout(), nullptr); // the caller places it
            EXPECT_EQ(widget->font().pointSize(), 13);
            component->setEnabled(false);
            EXPECT_FALSE(widget->isEnabled());
            // The widget was not placed in a layout, so the loop still owns it and has to release
            // it itself.
            component->Delete();
        }
    }
    GUI_ColorButton* color = GUI_ColorButton::New();
    EXPECT_TRUE(color->instanceOf("GUI_Button"));
    EXPECT_EQ(color->getFlagId(), GUI_Component::NO_ID);
    color->Delete();
}

// The first ampersand is taken out of the text and the character after it becomes the Ctrl
// shortcut: "De&lete &All" gives "Delete &All" and Ctrl+l. With no such character the shortcut is
// whatever "Ctrl+" parses to, and without a panel there is none.
TEST_F(InputWidgets, ButtonLabelGivesTextAndAcceleratorOnAPanel) {
    const struct {
        const char* label;
        bool onPanel;
        const char* text;
        const char* accelerator; // null: none
    } cases[] = {
        {"&Add", true, "Add", "Ctrl+A"},
        {"Add&", true, "Add", "Ctrl+"},
        {"Add", true, "Add", "Ctrl+"},
        {"&Add", false, "Add", nullptr},
        {"De&lete &All", true, "Delete &All", "Ctrl+l"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GUI_Button* button = GUI_Button::New(c.onPanel ? panel : nullptr, 1, c.label);
        EXPECT_EQ(button->getValue(), c.text);
        EXPECT_EQ(button->shortcut(),
                  c.accelerator != nullptr ? QKeySequence(c.accelerator) : QKeySequence());
        button->Delete();
    }
    GUI_Button* button = place(GUI_Button::New(*panel, 1, "&Add"));
    // For a button the value is its label, so setting it works out the text and the shortcut anew:
    // "&Remove" replaces Ctrl+A by Ctrl+R.
    button->setValue("&Remove");
    EXPECT_EQ(button->getValue(), "Remove");
    EXPECT_EQ(button->shortcut(), QKeySequence("Ctrl+R"));
    // An icon file that cannot be found leaves the button with a null icon.
    button->setIcon("missing.png");
    EXPECT_TRUE(button->icon().isNull());
}

TEST_F(InputWidgets, LabelsOfTheOtherWidgets) {
    GUI_LineEdit* edit = place(GUI_LineEdit::New(*panel, 1));
    EXPECT_EQ(edit->getValue(), "LineEdit");
    EXPECT_EQ(edit->toolTip().toStdString(), "LineEdit");
    // The label of a line edit goes into its text with the ampersand kept, and only the tooltip
    // drops it. Reading the value therefore gives "&Name".
    edit->setLabel("&Name");
    EXPECT_EQ(edit->getValue(), "&Name");
    EXPECT_EQ(edit->toolTip().toStdString(), "Name");

    GUI_ComboBox* combo = place(GUI_ComboBox::New(*panel, 2));
    // A choice list has no caption of its own, so its label is kept as the object name and the
    // tooltip.
    combo->setLabel("Mode");
    EXPECT_EQ(combo->objectName().toStdString(), "Mode");
    EXPECT_EQ(combo->toolTip().toStdString(), "Mode");

    GUI_CheckBox* check = place(GUI_CheckBox::New(*panel, 3));
    GUI_RadioButton* radio = place(GUI_RadioButton::New(*panel, 4));
    for (QAbstractButton* button : std::vector<QAbstractButton*>{check, radio}) {
        // setLabel is not part of QAbstractButton, so the comparison chooses the pointer with the
        // concrete type. The checks below it can then be shared.
        if (button == check)
            check->setLabel("&Show");
        else
            radio->setLabel("&Show");
        EXPECT_EQ(button->text().toStdString(), "&Show");
        EXPECT_EQ(button->toolTip().toStdString(), "Show");
    }
    // None of the label changes above may reach the panel as a report, even where the label is
    // also the widget's value.
    EXPECT_EQ(log, Log{});
}

TEST_F(InputWidgets, ValuesCrossAsText) {
    GUI_ComboBox* combo = place(GUI_ComboBox::New(*panel, 1));
    GUI_ComboBox* empty = place(GUI_ComboBox::New(*panel, 2));
    GUI_CheckBox* check = place(GUI_CheckBox::New(*panel, 3));
    GUI_RadioButton* radio = place(GUI_RadioButton::New(*panel, 4));
    GUI_RadioButton* sibling = place(GUI_RadioButton::New(*panel, 5));
    GUI_SpinBox* spin = place(GUI_SpinBox::New(*panel, 6));
    GUI_LineEdit* edit = place(GUI_LineEdit::New(*panel, 7));
    GUI_ColorButton* color = place(GUI_ColorButton::New(*panel, 8));
    combo->addItems({"zero", "one", "two"});

    // The rows run in order on shared widgets, so some depend on earlier ones: "no colour" is
    // refused and reads back the #ff0000 left by "red". Numbers out of range go to the nearest
    // bound, 150 to 99 in the spin box and 7 to index 2 in the list of three. Text that is no
    // number counts as 0 for the list and the check box.
    const struct {
        GUI_ActionComponent* component;
        const char* value;
        const char* read;
    } cases[] = {
        {combo, "7", "2"},
        {combo, "-4", "0"},
        {combo, "1", "1"},
        {combo, "abc", "0"},
        {empty, "1", "-1"},
        {check, "2", "1"},
        {check, "abc", "0"},
        {check, " -1", "1"},
        {check, "0", "0"},
        {radio, "1", "1"},
        {sibling, "1", "1"},
        {radio, "0", "0"},
        {spin, "42", "42"},
        {spin, "150", "99"},
        {spin, "-3", "0"},
        {spin, "12abc", "12"},
        {edit, "d\xC3\xA9j\xC3\xA0", "d\xC3\xA9j\xC3\xA0"},
        {color, "#1a2b3c", "#1a2b3c"},
        {color, "#FF0000", "#ff0000"},
        {color, "red", "#ff0000"},
        {color, "no colour", "#ff0000"},
    };
    for (const auto& c : cases) {
        c.component->setValue(c.value);
        EXPECT_EQ(c.component->getValue(), c.read) << c.value;
    }
    // The last row for this list set "abc", which selected index 0, so the selected item is
    // "zero".
    EXPECT_EQ(combo->getSelectedItemValue(), "zero");
    // Radio buttons of a panel are independent: the first one stays set beside its sibling.
    radio->setValue("1");
    EXPECT_EQ(sibling->getValue(), "1");
    // Only the spin box reports values set by the program (two per change).
    EXPECT_EQ(log, (Log{"root clicked 6 = 42", "root clicked 6 = 42", "root clicked 6 = 99",
                        "root clicked 6 = 99", "root clicked 6 = 0", "root clicked 6 = 0",
                        "root clicked 6 = 12", "root clicked 6 = 12"}));
}

TEST_F(InputWidgets, ReportsPerUserAction) {
    GUI_SpinBox* spin = place(GUI_SpinBox::New(*panel, 1));
    GUI_LineEdit* edit = place(GUI_LineEdit::New(*panel, 2));
    GUI_ComboBox* combo = place(GUI_ComboBox::New(*panel, 3));
    GUI_CheckBox* check = place(GUI_CheckBox::New(*panel, 4));
    GUI_RadioButton* radio = place(GUI_RadioButton::New(*panel, 5));
    GUI_Button* button = place(GUI_Button::New(*panel, 6, "&Go"));
    combo->addItems({"a", "b"});
    // Gives the first case a known number to move away from. This change is itself reported, hence
    // the clearing of the log after it.
    spin->setValue(3);
    log.clear();

    // The cases share the widgets and must keep their order: the spin box goes from 3 to 4, stays
    // at 4, and the arrow key takes it to 5. The button is disabled in the last row because its
    // click has to work in the row before.
    const struct {
        const char* name;
        std::function<void()> act;
        Log expected;
    } cases[] = {
        {"spin by the program",
         [&] { spin->setValue("4"); },
         {"root clicked 1 = 4", "root clicked 1 = 4"}},
        {"spin to its own number", [&] { spin->setValue(4); }, {}},
        {"spin by the arrow",
         [&] { press(*spin, Qt::Key_Up); },
         {"root clicked 1 = 5", "root clicked 1 = 5"}},
        {"Return then focus lost",
         [&] {
             // Setting the text from the program sends nothing; the two reports expected here come
             // from the Return key and the loss of focus that follow.
             edit->setValue("text");
             press(*edit, Qt::Key_Return);
             QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
             QCoreApplication::sendEvent(edit, &out);
         },
         {"root clicked 2 = text", "root clicked 2 = text"}},
        {"combo choice",
         [&] { press(*combo, Qt::Key_Down); },
         {"root clicked 3 = 1", "root clicked 3 = 1"}},
        {"combo by the program", [&] { combo->setValue("0"); }, {}},
        {"check click", [&] { check->click(); }, {"root clicked 4 = 1"}},
        {"radio click", [&] { radio->click(); }, {"root clicked 5 = 1"}},
        {"button click", [&] { button->click(); }, {"root clicked 6 = Go"}},
        {"disabled button",
         [&] {
             button->setEnabled(false);
             // click() on a disabled button does nothing in Qt, so no report may appear.
             button->click();
         },
         {}},
    };
    for (const auto& c : cases) {
        // Clearing before each action leaves just that action's reports to compare.
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(InputWidgets, ASpinBoxTakesATypedNumberOnceTheUserHasFinishedIt) {
    GUI_SpinBox* spin = place(GUI_SpinBox::New(*panel, 1));
    spin->setRange(1, 100);
    using Keyboard::Finish;
    const struct {
        const char* typed;
        Finish how;
        int taken;
    } cases[] = {
        {"12", Finish::Return, 12},
        {"47", Finish::Leave, 47},
        // Beyond the range: the nearest bound, not the digits typed before the last one.
        {"2500", Finish::Return, 100},
        {"0", Finish::Leave, 1},
        // Letters are not typed at all: the number stays.
        {"ab", Finish::Return, 2},
    };
    for (const auto& c : cases) {
        // Brings the number back to 2 for each row. That may itself send reports, so the log is
        // cleared afterwards and not before.
        spin->setValue(2);
        log.clear();
        Keyboard::retype(*spin, c.typed);
        EXPECT_EQ(log, Log{}) << c.typed << ": no report while typing";
        // The box shows the typed digits while its number is still 2. Were each key taken at once,
        // "12" would pass through 1 and report it.
        EXPECT_EQ(spin->value(), 2) << c.typed;
        Keyboard::finish(*spin, c.how);
        EXPECT_EQ(spin->value(), c.taken) << c.typed;
        const std::string report = "root clicked 1 = " + std::to_string(c.taken);
        // A changed number is reported twice: "2500" ends at the upper bound and gives "root
        // clicked 1 = 100" two times. Letters leave the number at 2, so finishing the entry
        // reports nothing.
        EXPECT_EQ(log, c.taken == 2 ? Log{} : Log({report, report})) << c.typed;
    }
    // A step by key is taken at once.
    log.clear();
    // The last row left the number at 2, so one step up gives 3, with no Return or change of focus
    // needed.
    press(*spin, Qt::Key_Up);
    EXPECT_EQ(log, Log({"root clicked 1 = 3", "root clicked 1 = 3"}));
}

TEST_F(InputWidgets, ColorButtonAsksForAColourAndReportsEitherWay) {
    GUI_ColorButton* color = place(GUI_ColorButton::New(*panel, 3, "Colour"));
    color->setValue("#102030");
    // The answers must be in place before the click, because the click does not return until its
    // dialog is closed. The first click gets the function, the second gets reject().
    answerDialogsInTurn({
        [](QDialog& dialog) {
            auto* chooser = qobject_cast<QColorDialog*>(&dialog);
            ASSERT_NE(chooser, nullptr);
            // The dialog opens on the button's present colour, the one set from the program above.
            EXPECT_EQ(chooser->currentColor(), QColor("#102030"));
            EXPECT_EQ(chooser->parentWidget(), nullptr);
            chooser->setCurrentColor(QColor("#a0b0c0"));
            chooser->accept();
        },
        reject(),
    });
    color->click();
    EXPECT_EQ(color->getValue(), "#a0b0c0");
    // The dialog is cancelled this time: the colour stays, yet the panel still gets a report. With
    // the first click that makes two equal log entries, and none for the setValue at the start.
    color->click();
    EXPECT_EQ(color->getValue(), "#a0b0c0");
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_EQ(log, (Log{"root clicked 3 = #a0b0c0", "root clicked 3 = #a0b0c0"}));
}

// A window on the screen with a page taller than its view: a spin box, a choice list and a
// table of choice lists at its top, then enough rows of fields to make it scroll.
class WheelOverBoxes : public GuiTest {
protected:
    // Builds a chain of window, root, tab panel and page, with the boxes in the page's layout.
    // Each box starts between its ends, 50 of 0 to 100 and the second of three choices, so that
    // one wheel step has room to change it.
    void SetUp() override {
        GuiTest::SetUp();
        window = GUI_RootWindow::New();
        root = LoggingRoot::New(*window, log);
        rootLayout = GUI_RootVBoxLayout::New(*root);
        GUI_TabPanel* tabs = GUI_TabPanel::New(*root);
        rootLayout->addPanel(*tabs);
        LoggingFrame* page = LoggingFrame::New(*tabs, "page", log);
        pageLayout = GUI_RootVBoxLayout::New(*page);
        spin = place(GUI_SpinBox::New(*page, 1));
        spin->setRange(0, 100);
        spin->setValue(50);
        combo = place(GUI_ComboBox::New(*page, 2));
        combo->addItems({"a", "b", "c"});
        combo->setValue("1");
        table = place(GUI_Table::New(*page, 3));
        const std::vector<std::string> choices = {"x", "y", "z"};
        table->setComboBoxTable(true, &choices);
        table->setColumnsNumber(1);
        table->setRowsNumber(1);
        // The cell is set by index and read as text: "1" selects "y", and one step further reads
        // "z".
        table->setValue(0, 0, "1");
        table->setFixedHeight(80);
        // Thirty line edits, with ids 10 to 39 clear of the boxes' 1 to 3, make the page taller
        // than the window of 300 pixels.
        for (unsigned char id = 10; id < 40; ++id)
            place(GUI_LineEdit::New(*page, id));
        tabs->insertPanel(*page, "Page");
        // The window holds the panel tree from here on.
        for (COM_Object* object :
             std::vector<COM_Object*>{pageLayout, page, tabs, rootLayout, root})
            object->Delete();
        window->resize(300, 300);
        window->show();
        // The layout and the range of the scroll bar are worked out while events are handled;
        // without this the check of the maximum below could still see 0.
        QCoreApplication::processEvents();
        view = tabs->viewOf(0);
        // A fatal failure in SetUp keeps the test body from running, so the body can use view
        // without checking it.
        ASSERT_NE(view, nullptr);
        ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
        // Setting up the boxes has already sent reports to the page, which must not be mixed with
        // those of the wheel.
        log.clear();
    }
    void TearDown() override {
        // The other objects were released at the end of SetUp and live through the window, so this
        // one call lets go of the whole tree.
        window->Delete();
        GuiTest::TearDown();
    }
    template <class W> W* place(W* widget) {
        pageLayout->addToComponents(*widget);
        widget->Delete();
        return widget;
    }
    /// The choice list of the table's cell, where the pointer goes.
    QComboBox* cellList() const { return qobject_cast<QComboBox*>(table->cellWidget(0, 0)); }
    int scrolled() const { return view->verticalScrollBar()->value(); }

    Log log;
    GUI_RootWindow* window = nullptr;
    LoggingRoot* root = nullptr;
    GUI_RootVBoxLayout* rootLayout = nullptr;
    GUI_RootVBoxLayout* pageLayout = nullptr;
    GUI_SpinBox* spin = nullptr;
    GUI_ComboBox* combo = nullptr;
    GUI_Table* table = nullptr;
    QScrollArea* view = nullptr;
};

// Rolled over a box that the user has not given the keyboard focus, the wheel scrolls the page
// and leaves the box as it was; over the box that has the focus, it steps the box.
TEST_F(WheelOverBoxes, StepsOnlyTheFocusedBoxAndElseScrollsThePage) {
    ASSERT_NE(cellList(), nullptr);
    // The box and its value are given as functions, so that they are looked up when the row runs,
    // and the three kinds of box can share one loop although they are read in different ways.
    const struct {
        const char* name;
        std::function<QWidget*()> box;
        std::function<std::string()> value;
        const char* stepped;
        Log reports;
    } cases[] = {
        {"spin box",
         [&] { return spin; },
         [&] { return spin->getValue(); },
         "49",
         {"page clicked 1 = 49", "page clicked 1 = 49"}},
        {"choice list",
         [&] { return combo; },
         [&] { return combo->getValue(); },
         "2",
         {"page clicked 2 = 2", "page clicked 2 = 2"}},
        {"choice list in a table cell",
         [&] { return cellList(); },
         [&] { return table->getValue(0, 0); },
         "z",
         {"page clicked 3 = z"}},
    };
    for (const auto& c : cases) {
        QWidget* box = c.box();
        const std::string before = c.value();
        // Back to the top, where the boxes are, so that the pointer meets the box and any
        // scrolling is measured from 0.
        view->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        log.clear();
        EXPECT_FALSE(box->hasFocus()) << c.name;
        // One step down with the box unfocused. Both halves matter: the value and the log stay as
        // they were, and the page has to move, since a wheel event merely swallowed by the box
        // would also leave the value alone.
        Wheel::roll(*box, -1);
        EXPECT_EQ(c.value(), before) << c.name;
        EXPECT_EQ(log, Log{}) << c.name;
        EXPECT_GT(scrolled(), 0) << c.name << ": the page did not scroll";
        EXPECT_FALSE(box->hasFocus()) << c.name << ": the wheel took the focus";

        view->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        box->setFocus(Qt::TabFocusReason);
        // Without the focus the second half would repeat the first, so the test stops here if the
        // box did not get it.
        ASSERT_TRUE(box->hasFocus()) << c.name;
        log.clear();
        Wheel::roll(*box, -1);
        EXPECT_EQ(c.value(), c.stepped) << c.name;
        // The spin box and the choice list report a step twice. The table reports once, under its
        // own id 3 and with the text of the cell.
        EXPECT_EQ(log, c.reports) << c.name;
        EXPECT_EQ(scrolled(), 0) << c.name << ": the page scrolled under a stepped box";
        // Leaves no box with the focus, as the next row starts by checking that its box has none.
        box->clearFocus();
    }
}
} // namespace
