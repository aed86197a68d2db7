// Tests of the layouts: registration by identity and by id, placement in rows, columns and
// grids, id lookup through nested layouts, the panel link and teardown.
#include "GuiTest.h"
#include "TestWidgets.h"

#include "GUI_GridLayout.h"
#include "GUI_HBoxLayout.h"
#include "GUI_Label.h"
#include "GUI_RootGridLayout.h"
#include "GUI_RootHBoxLayout.h"
#include "GUI_RootVBoxLayout.h"

#include <QPointer>
#include <QSpacerItem>

namespace {
using Layouts = GuiTest;

// The point holds column as x and row as y, so QPoint(2, 3) means column 2, row 3. The widget must
// be a direct item of this grid: for the index -1 of an unknown one, Qt leaves the four integers
// unset.
QPoint cellOf(QGridLayout& grid, QWidget* widget) {
    int row, col, rowSpan, colSpan;
    grid.getItemPosition(grid.indexOf(widget), &row, &col, &rowSpan, &colSpan);
    return QPoint(col, row);
}

// A panel with its main layout, released together at the end of a test.
struct PanelWithLayout {
    // Declared before the panel so that it is still alive while the destructor's body releases the
    // panel that was built on it.
    Log log;
    LoggingRoot* panel = LoggingRoot::New(log);
    ~PanelWithLayout() { panel->Delete(); }
};

// Without a cell, a component takes the first row and column past the grid. With 3 rows and 2
// columns the first lands in row 3, column 2; the grid is then 4 by 3, so the second lands in row
// 4, column 3.
TEST_F(Layouts, GridPlacementWithoutACellGoesBelowAndRight) {
    PanelWithLayout p;
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*p.panel, 3, 2, 11, 6);
    EXPECT_EQ(grid->contentsMargins(), QMargins(11, 11, 11, 11));
    EXPECT_EQ(grid->spacing(), 6);
    TestSpin* first = TestSpin::New(0);
    TestSpin* second = TestSpin::New(1);
    TestSpin* placed = TestSpin::New(2);
    EXPECT_TRUE(grid->addToComponents(first));
    EXPECT_TRUE(grid->addToComponents(*second));
    // The cell is passed as row, column, so (0, 1) reads back from cellOf as QPoint(1, 0).
    EXPECT_TRUE(grid->addToComponents(placed, 0, 1));
    EXPECT_EQ(cellOf(*grid, first), QPoint(2, 3));
    EXPECT_EQ(cellOf(*grid, second), QPoint(3, 4));
    EXPECT_EQ(cellOf(*grid, placed), QPoint(1, 0));
    EXPECT_EQ(first->parentWidget(), p.panel);

    GUI_GridLayout* nested = GUI_GridLayout::New(2, 2, 4);
    TestSpin* inner = TestSpin::New(3);
    nested->addToComponents(inner);
    EXPECT_EQ(cellOf(*nested, inner), QPoint(2, 2));
    // The component is already in the nested layout when that joins the grid, so the adoption has
    // to reach widgets added earlier, not just later ones.
    grid->addToChildren(nested, 6, 0);
    EXPECT_EQ(inner->parentWidget(), p.panel); // adopted into the panel's widget
    EXPECT_EQ(nested->getRoot(), grid);
    for (COM_Object* object : std::vector<COM_Object*>{first, second, placed, inner, nested, grid})
        object->Delete();
}

TEST_F(Layouts, AComponentIsRegisteredAndPlacedOnce) {
    PanelWithLayout p;
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*p.panel);
    TestSpin* spin = TestSpin::New(1);
    EXPECT_TRUE(column->addToComponents(spin));
    // Repeating the call through the reference overload returns false like the null pointer does,
    // and neither adds a second layout item.
    EXPECT_FALSE(column->addToComponents(*spin));
    EXPECT_FALSE(column->addToComponents(nullptr));
    EXPECT_EQ(column->count(), 1);
    EXPECT_EQ(spin->getLayout(), column);
    // The identity map, the id map and the creator; the component holds the layout once.
    EXPECT_EQ(spin->getReferenceCount(), 3);
    EXPECT_EQ(column->getInverseAgregatedObjectsCount(), 1u);
    spin->Delete();
    column->Delete();
}

TEST_F(Layouts, RegisteringInAnotherLayoutMovesTheComponent) {
    PanelWithLayout p;
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*p.panel);
    GUI_HBoxLayout* row = GUI_HBoxLayout::New();
    column->addToChildren(row);
    TestSpin* spin = TestSpin::New(7);
    column->addToComponents(spin);
    // No removal comes first: registering in the row is enough to take the component out of the
    // column, in the registration as well as in Qt's item list.
    EXPECT_TRUE(row->addToComponents(spin));
    EXPECT_EQ(spin->getLayout(), row);
    EXPECT_EQ(column->getComponent(7), spin); // found below, in the child row
    COM_Array<GUI_Component>* held = COM_Array<GUI_Component>::New();
    // Unlike getComponent, which searches the child layouts too, getComponents gives a layout's
    // own components: none for the column, one for the row.
    column->getComponents(*held);
    EXPECT_EQ(held->size(), 0u);
    row->getComponents(*held);
    EXPECT_EQ(held->size(), 1u);
    EXPECT_EQ(column->indexOf(spin), -1);
    EXPECT_EQ(row->indexOf(spin), 0);
    held->Delete();

    // And setting the layout from the component's side.
    spin->setLayout(*column);
    EXPECT_EQ(row->getInverseAgregatedObjectsCount(), 0u);
    EXPECT_EQ(column->indexOf(spin), 1); // after the row
    // A null layout unregisters the component, which drops the references the column held; the one
    // left is the test's own.
    spin->setLayout(nullptr);
    EXPECT_EQ(column->getInverseAgregatedObjectsCount(), 1u); // the child row only
    EXPECT_EQ(spin->getReferenceCount(), 1);
    spin->Delete();
    row->Delete();
    column->Delete();
}

TEST_F(Layouts, SameIdLastRegisteredWinsAndTheOtherIsFoundAgain) {
    PanelWithLayout p;
    GUI_RootHBoxLayout* row = GUI_RootHBoxLayout::New(*p.panel);
    TestSpin* older = TestSpin::New(4);
    TestSpin* newer = TestSpin::New(4);
    row->addToComponents(older);
    row->addToComponents(newer);
    EXPECT_EQ(row->getComponent(4), newer);
    // Both components stay registered by identity although the id leads to one of them, so
    // removing the newer makes the older reachable under id 4 again.
    row->removeFromComponents(newer);
    EXPECT_EQ(newer->getLayout(), nullptr);
    EXPECT_EQ(row->getComponent(4), older);

    // Registered in the other order, the map rebuilt from the identities gives the newer one.
    row->addToComponents(newer);
    row->removeFromComponents(older);
    row->addToComponents(older);
    // The older one was registered last here, so a result of newer shows that the rebuild does not
    // follow the order of registration.
    row->updateFlagId();
    EXPECT_EQ(row->getComponent(4), newer);
    older->Delete();
    newer->Delete();
    row->Delete();
}

TEST_F(Layouts, ComponentsWithoutAnIdShareTheIdOfNone) {
    PanelWithLayout p;
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*p.panel);
    std::vector<GUI_Label*> labels;
    for (const char* text : {"a", "b", "c"}) {
        labels.push_back(GUI_Label::New(p.panel, text));
        EXPECT_EQ(labels.back()->getFlagId(), GUI_Component::NO_ID);
        column->addToComponents(labels.back());
        // The test's reference goes at once; the column keeps the label alive for the lookups
        // after the loop.
        labels.back()->Delete();
    }
    // All three labels share one id, so the lookup yields the last registered, "c", while the
    // count still includes all three.
    EXPECT_EQ(column->getComponent(255), labels.back());
    EXPECT_EQ(column->getInverseAgregatedObjectsCount(), 3u);
    column->Delete();
}

TEST_F(Layouts, LookupDescendsIntoChildLayoutsInOrder) {
    PanelWithLayout p;
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*p.panel);
    GUI_HBoxLayout* first = GUI_HBoxLayout::New();
    GUI_HBoxLayout* second = GUI_HBoxLayout::New();
    column->addToChildren(first);
    column->addToChildren(*second);
    column->addToChildren(first); // once only
    EXPECT_EQ(column->getChildren()->size(), 2u);
    EXPECT_EQ(column->count(), 2);
    TestSpin* deep = TestSpin::New(9);
    second->addToComponents(deep);
    // The column has no component of its own and the first row is empty, so the search has to go
    // on to the second row. The panel finds the same component through its main layout.
    EXPECT_EQ(column->getComponent(9), deep);
    EXPECT_EQ(p.panel->getComponent(9), deep);
    EXPECT_EQ(second->getRoot(), column);
    EXPECT_EQ(second->getParent(), column);
    deep->Delete();
    first->Delete();
    second->Delete();
    column->Delete();
}

TEST_F(Layouts, CountsComponentsAndChildLayouts) {
    PanelWithLayout p;
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(p.panel, 1, 1, 5, 5);
    for (int i = 0; i < 5; ++i) {
        TestSpin* spin = TestSpin::New(static_cast<unsigned char>(i));
        grid->addToComponents(spin);
        spin->Delete();
    }
    for (int i = 0; i < 2; ++i) {
        GUI_GridLayout* child = GUI_GridLayout::New();
        grid->addToChildren(child);
        child->Delete();
    }
    // Five components and two child layouts make 7. Their creator references are already gone, so
    // the grid's own references keep them alive.
    EXPECT_EQ(grid->getInverseAgregatedObjectsCount(), 7u);
    grid->Delete();
}

TEST_F(Layouts, SpacersOfRowsAndColumnsAreTurnedAround) {
    PanelWithLayout p;
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*p.panel);
    GUI_HBoxLayout* row = GUI_HBoxLayout::New();
    GUI_GridLayout* grid = GUI_GridLayout::New();
    column->addSpacer(30);
    row->addSpacer(30);
    grid->addSpacer(10, 20, 0, 0);
    // The size counts across the layout's direction: 30 is a width in the column and a height in
    // the row, with 0 along the direction. The grid takes width and height first, then the cell.
    EXPECT_EQ(column->itemAt(0)->spacerItem()->sizeHint(), QSize(30, 0));
    EXPECT_EQ(row->itemAt(0)->spacerItem()->sizeHint(), QSize(0, 30));
    EXPECT_EQ(grid->itemAtPosition(0, 0)->spacerItem()->sizeHint(), QSize(10, 20));
    EXPECT_EQ(column->itemAt(0)->spacerItem()->sizePolicy().horizontalPolicy(),
              QSizePolicy::Expanding);
    grid->Delete();
    row->Delete();
    column->Delete();
}

TEST_F(Layouts, ASecondRootLayoutTakesThePanelOver) {
    PanelWithLayout p;
    GUI_RootVBoxLayout* first = GUI_RootVBoxLayout::New(*p.panel);
    EXPECT_EQ(first->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(p.panel->getMainLayout(), first);
    EXPECT_EQ(first->getPanel(), p.panel);
    // Creating a root layout on a panel makes it the main layout at once. The panel lets go of the
    // first one, which leaves the test's reference as its last, so the test must release it
    // separately.
    GUI_RootHBoxLayout* second = GUI_RootHBoxLayout::New(p.panel);
    EXPECT_EQ(p.panel->getMainLayout(), second);
    EXPECT_EQ(first->getPanel(), nullptr);
    EXPECT_EQ(first->parent(), nullptr); // out of the panel's widget as well
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(p.panel->getInverseAgregatedObjectsCount(), 1u);
    first->Delete();
    second->Delete();
}

TEST_F(Layouts, LayoutsBuiltWithoutAPanelAndAdoptedLater) {
    PanelWithLayout p;
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(nullptr);
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(nullptr, 2, 3, 11, 6);
    EXPECT_EQ(column->getPanel(), nullptr);
    // Rows come before columns in the arguments: 2 and 3 give two rows and three columns.
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->columnCount(), 3);
    GUI_HBoxLayout* orphan = GUI_HBoxLayout::New();
    EXPECT_EQ(orphan->getRoot(), nullptr);

    TestSpin* spin = TestSpin::New(1);
    column->addToComponents(spin);
    EXPECT_EQ(spin->parentWidget(), nullptr);
    // Until now the component's widget had no parent, since the column had no panel; becoming the
    // main layout gives it the panel as parent.
    p.panel->setMainLayout(column);
    EXPECT_EQ(column->getPanel(), p.panel);
    EXPECT_EQ(spin->parentWidget(), p.panel);
    for (COM_Object* object : std::vector<COM_Object*>{spin, orphan, grid, column})
        object->Delete();
}

TEST_F(Layouts, ComponentHeldElsewhereOutlivesItsLayoutAndPanel) {
    Log log;
    // The panel is managed by hand here because it has to go before the checks, not at the end of
    // the test.
    LoggingRoot* panel = LoggingRoot::New(log);
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*panel);
    GUI_HBoxLayout* row = GUI_HBoxLayout::New();
    column->addToChildren(row);
    TestSpin* spin = TestSpin::New(2);
    row->addToComponents(spin);
    // A QPointer turns null when its object is destroyed, so the row's end can be checked without
    // touching the row pointer itself.
    QPointer<QObject> watchRow(row);
    row->Delete();
    column->Delete();
    panel->Delete();
    EXPECT_TRUE(watchRow.isNull());
    EXPECT_EQ(spin->getLayout(), nullptr);
    // Qt destroys child widgets with their parent, so the component has to be detached from the
    // panel before that goes, or the test's reference would point to a dead widget.
    EXPECT_EQ(spin->parentWidget(), nullptr);
    EXPECT_EQ(spin->getReferenceCount(), 1);
    spin->Delete();
}

TEST_F(Layouts, ChildLayoutHeldElsewhereOutlivesItsParent) {
    PanelWithLayout p;
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*p.panel);
    GUI_GridLayout* grid = GUI_GridLayout::New(1, 1);
    column->addToChildren(grid);
    TestSpin* spin = TestSpin::New(1);
    grid->addToComponents(spin, 0, 0);
    spin->Delete();
    // The panel still holds the column as its main layout after this, so the column lives on until
    // resetMainLayout.
    column->Delete();
    p.panel->resetMainLayout(); // the column goes; the grid is still ours
    // The parent layout and Qt's parent object are two separate links, and both must be cleared
    // when the column goes.
    EXPECT_EQ(grid->getParent(), nullptr);
    EXPECT_EQ(grid->parent(), nullptr);
    // The test gave up its reference to the component earlier, so the surviving grid alone keeps
    // it alive.
    EXPECT_EQ(grid->getInverseAgregatedObjectsCount(), 1u);
    grid->Delete();
}
} // namespace
