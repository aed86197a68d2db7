// Tests of the panel tree: child and layout links, component lookup by id through the tree,
// the refresh walk, tabs, and the framed panel's look.
#include "GuiTest.h"
#include "TestWidgets.h"

#include "GUI_ChildWindow.h"
#include "GUI_Label.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_RootWindow.h"
#include "GUI_TabPanel.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
using Panels = GuiTest;

TEST_F(Panels, OwnComponentsComeBeforeThoseOfChildPanels) {
    Log log;
    LoggingRoot* root = LoggingRoot::New(log);
    GUI_RootVBoxLayout* rootLayout = GUI_RootVBoxLayout::New(*root);
    LoggingFrame* frame = LoggingFrame::New(*root, "frame", log);
    GUI_RootVBoxLayout* frameLayout = GUI_RootVBoxLayout::New(*frame);
    // Both spins carry id 3 on purpose: asked from the root, the one in the root's own layout must
    // win, while the frame asked directly finds its own.
    TestSpin* own = TestSpin::New(3);
    TestSpin* inFrame = TestSpin::New(3);
    rootLayout->addToComponents(own);
    frameLayout->addToComponents(inFrame);

    EXPECT_EQ(root->getComponent(3), own);
    EXPECT_EQ(frame->getComponent(3), inFrame);
    // An id that no panel in the tree knows gives null after the whole search, so callers have to
    // test the result.
    EXPECT_EQ(root->getComponent(9), nullptr);

    // Each New gave the test one reference; they are returned from the innermost object outwards.
    for (COM_Object* object :
         std::vector<COM_Object*>{own, inFrame, frameLayout, frame, rootLayout, root})
        object->Delete();
}

// The root gets no layout here, so the search goes straight to the child panels, in the order in
// which they were added.
TEST_F(Panels, WithoutAMainLayoutTheFirstChildWins) {
    Log log;
    LoggingRoot* root = LoggingRoot::New(log);
    std::vector<TestSpin*> spins;
    for (const char* name : {"first", "second"}) {
        LoggingFrame* frame = LoggingFrame::New(*root, name, log);
        GUI_RootVBoxLayout* layout = GUI_RootVBoxLayout::New(*frame);
        spins.push_back(TestSpin::New(5));
        layout->addToComponents(spins.back());
        // Gives up the test's own reference. The pointer kept in spins stays valid because the
        // layout holds the spin, the frame holds the layout and the root holds the frame.
        spins.back()->Delete();
        layout->Delete();
        frame->Delete();
    }
    EXPECT_EQ(root->getComponent(5), spins[0]);
    root->Delete();
}

TEST_F(Panels, UpdateValuesWalksTheChildrenInOrderOnce) {
    Log log;
    LoggingRoot* root = LoggingRoot::New(log);
    for (const char* name : {"a", "b", "c"})
        LoggingFrame::New(*root, name, log)->Delete();
    // Child indexes start at 0, so 1 is b. With b1 below it the log tells the two possible walks
    // apart: depth first, b1 comes right after b and before c.
    LoggingFrame* inner = LoggingFrame::New(*root->getChild(1), "b1", log);
    inner->Delete();
    root->updateValues();
    EXPECT_EQ(log, (Log{"update root", "update a", "update b", "update b1", "update c"}));
    root->Delete();
}

TEST_F(Panels, ChildLinksAreCountedBothWays) {
    Log log;
    LoggingRoot* root = LoggingRoot::New(log);
    LoggingFrame* a = LoggingFrame::New(*root, "a", log);
    LoggingFrame* b = LoggingFrame::New(*root, "b", log);
    // Each object linked to the root counts once: two frames give 2, and the layout created next
    // makes it 3.
    EXPECT_EQ(root->getInverseAgregatedObjectsCount(), 2u);
    GUI_RootVBoxLayout* layout = GUI_RootVBoxLayout::New(*root);
    EXPECT_EQ(root->getInverseAgregatedObjectsCount(), 3u);
    EXPECT_EQ(a->getParent(), root);
    EXPECT_EQ(a->getRoot(), root);
    // One reference comes from New and one from the root's list of children.
    EXPECT_EQ(a->getReferenceCount(), 2);

    // Adding again changes nothing; removing a panel that is not a child only pins it.
    root->addToChildren(*a);
    EXPECT_EQ(root->getChildren()->size(), 2u);
    a->removeFromChildren(*b);
    EXPECT_EQ(b->getParent(), root);
    EXPECT_EQ(b->getReferenceCount(), 2);

    // Moving b under a.
    b->setParent(*a);
    // setParent takes b out of the root's list as well as adding it to a's, so a panel is never
    // listed under two parents: root and a are left with one child each.
    EXPECT_EQ(root->getChildren()->size(), 1u);
    EXPECT_EQ(a->getChild(0), b);
    EXPECT_EQ(b->getRoot(), root);
    // A null parent undoes the link on both sides: b no longer finds a root, and a's count falls
    // back to 0.
    b->setParent(nullptr);
    EXPECT_EQ(b->getRoot(), nullptr);
    EXPECT_EQ(a->getInverseAgregatedObjectsCount(), 0u);

    for (COM_Object* object : std::vector<COM_Object*>{layout, b, a, root})
        object->Delete();
}

TEST_F(Panels, FreeingTheRootFreesTheTreeBelowIt) {
    Log log;
    LoggingRoot* root = LoggingRoot::New(log);
    GUI_RootVBoxLayout::New(*root)->Delete();
    LoggingFrame* frame = LoggingFrame::New(*root, "frame", log);
    GUI_RootVBoxLayout* layout = GUI_RootVBoxLayout::New(*frame);
    layout->addToComponents(GUI_Label::New(frame, 1, "x"));
    QPointer<QWidget> watch(frame);
    // The label's reference from New was not kept in a variable, so the label is looked up by its
    // id to give that reference up. From here on the layout alone holds it.
    layout->getComponent(1)->Delete();
    layout->Delete();
    frame->Delete();
    root->Delete();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(Panels, ChildPanelHeldElsewhereOutlivesItsParent) {
    Log log;
    LoggingRoot* root = LoggingRoot::New(log);
    LoggingFrame* frame = LoggingFrame::New(*root, "frame", log);
    EXPECT_EQ(frame->parentWidget(), root);
    // Qt destroys child widgets together with their parent, but the test still holds a reference
    // to the frame. The frame must therefore be taken out of both the panel tree and the widget
    // tree before the root goes.
    root->Delete();
    EXPECT_EQ(frame->getParent(), nullptr);
    EXPECT_EQ(frame->parentWidget(), nullptr);
    EXPECT_EQ(frame->getRoot(), nullptr);
    frame->Delete();
}

TEST_F(Panels, TabPanelInsertsAChildOnce) {
    Log log;
    LoggingRoot* root = LoggingRoot::New(log);
    GUI_TabPanel* tabs = GUI_TabPanel::New(*root);
    LoggingFrame* physical = LoggingFrame::New(*tabs, "physical", log);
    LoggingFrame* numerical = LoggingFrame::New(*tabs, "numerical", log);
    // Both frames became children of the tab panel when they were created. insertPanel must only
    // add the tab and not a second link, hence two children, two tabs and a reference count of 2:
    // one from New, one from the tab panel.
    tabs->insertPanel(*physical, "Physical Data");
    tabs->insertPanel(numerical, "Numerical Data");
    EXPECT_EQ(tabs->getChildren()->size(), 2u);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Numerical Data");
    EXPECT_EQ(tabs->pageOf(0), physical);
    EXPECT_EQ(physical->getReferenceCount(), 2);

    // Emptied so that the comparison sees only the entries of the walk started next.
    log.clear();
    tabs->updateValues();
    EXPECT_EQ(log, (Log{"update physical", "update numerical"}));

    QPointer<QWidget> watch(numerical);
    for (COM_Object* object : std::vector<COM_Object*>{physical, numerical, tabs, root})
        object->Delete();
    EXPECT_TRUE(watch.isNull());
}

// A tab panel asks for its page whole; made shorter than the page, it scrolls the page down
// and leaves it whole across.
TEST_F(Panels, TabPageScrollsDownInAShorterPanel) {
    Log log;
    LoggingRoot* root = LoggingRoot::New(log);
    GUI_TabPanel* tabs = GUI_TabPanel::New(*root);
    LoggingFrame* page = LoggingFrame::New(*tabs, "page", log);
    auto* column = new QVBoxLayout(page);
    // Sixty fields make the page so tall that a third of its height, used further down, cannot
    // hold it.
    for (int field = 0; field < 60; ++field)
        column->addWidget(new QLineEdit(page));
    tabs->insertPanel(*page, "Page");
    const QSize whole = page->sizeHint();
    EXPECT_GE(tabs->sizeHint().width(), whole.width());
    EXPECT_GE(tabs->sizeHint().height(), whole.height());

    QScrollArea* view = tabs->viewOf(0);
    ASSERT_NE(view, nullptr);
    // A widget inside a window that is not shown reports itself as invisible, so without this step
    // the checks for hidden scroll bars would pass whatever the panel did.
    root->getWidget()->show();
    tabs->resize(tabs->sizeHint());
    // Layouts and scroll bars settle through events, so these must run between a resize and the
    // checks that follow it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());

    // The hardest case across: the panel is at its narrowest, and the vertical bar that now
    // appears takes part of that width too.
    tabs->resize(tabs->minimumSizeHint().width(), whole.height() / 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    // The viewport is what remains beside the vertical bar; a page no wider than that has nothing
    // hidden on its right.
    EXPECT_LE(page->width(), view->viewport()->width());

    for (COM_Object* object : std::vector<COM_Object*>{page, tabs, root})
        object->Delete();
}

TEST_F(Panels, TabPageHeldElsewhereSurvivesTheTabWidget) {
    Log log;
    LoggingRoot* root = LoggingRoot::New(log);
    GUI_TabPanel* tabs = GUI_TabPanel::New(*root);
    LoggingFrame* page = LoggingFrame::New(*tabs, "page", log);
    tabs->insertPanel(*page, "Page");
    // The root still holds the tab panel, which therefore goes only with root->Delete(). The page
    // sits inside its widgets and would be destroyed with them by Qt if it were not detached
    // first.
    tabs->Delete();
    root->Delete();
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_EQ(page->parentWidget(), nullptr);
    page->Delete();
}

TEST_F(Panels, NewFramedPanelHasARaisedBoxOfWidthZeroAndNoTitle) {
    GUI_FramePanel* frame = GUI_FramePanel::New(nullptr);
    EXPECT_EQ(frame->frameShape(), QFrame::Box);
    EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
    EXPECT_EQ(frame->lineWidth(), 0);
    EXPECT_EQ(frame->title(), "");
    EXPECT_EQ(frame->getParent(), nullptr);
    EXPECT_TRUE(frame->instanceOf("GUI_ChildPanel"));
    frame->setLabel("Levels");
    EXPECT_EQ(frame->title(), "Levels");
    frame->setLineWidth(1);
    frame->resize(100, 60);
    // grab paints the widget into a pixmap without showing it, so the drawing code runs for line
    // width 1 here and for 0 below. The picture itself is not compared.
    frame->grab(); // both ways of drawing
    frame->setLineWidth(0);
    frame->grab();
    frame->Delete();
}

TEST_F(Panels, RootPanelWidgetOperationsAndWindowLink) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    GUI_RootPanel* panel = GUI_RootPanel::New(window);
    EXPECT_EQ(panel->getRoot(), panel);
    EXPECT_EQ(panel->getWindow(), window);
    EXPECT_EQ(panel->parentWidget(), window);
    panel->setEnabled(false);
    EXPECT_FALSE(panel->isEnabled());
    // setEnabled is not virtual in QWidget, so the cast reaches Qt's own function. It has to act
    // on the same state as the panel's call above.
    static_cast<QWidget*>(panel)->setEnabled(true);
    EXPECT_TRUE(panel->isEnabled());
    panel->setMouseMoveListener(true);
    EXPECT_TRUE(panel->hasMouseTracking());
    panel->setLabel("Data");
    EXPECT_EQ(panel->title(), "Data");

    // Cuts the link on both sides and drops the window's reference; the panel lives on through the
    // one the test got from New.
    panel->resetWindow();
    EXPECT_EQ(window->getPanel(), nullptr);
    EXPECT_EQ(panel->getReferenceCount(), 1);
    // Linking again also makes the panel the window's central widget, so setWindow has to restore
    // the Qt side along with the pointer.
    panel->setWindow(*window);
    EXPECT_EQ(window->getPanel(), panel);
    EXPECT_EQ(window->centralWidget(), panel);

    GUI_RootPanel* loose = GUI_RootPanel::New(nullptr);
    EXPECT_EQ(loose->getWindow(), nullptr);
    loose->Delete();
    panel->Delete();
    window->Delete();
}
} // namespace
