// Tests of the scroll-view panel as delivered in scrollpanel.o, linked here with the framework:
// its traces, its place in the scroll view's viewport and in the panel tree, mouse tracking,
// the column of its child widgets, and that it goes with its owners.
#include "GUI_ScrollViewPanel.h"
#include "GuiTest.h"

#include "GUI_Button.h"
#include "GUI_FramePanel.h"
#include "GUI_RootPanel.h"
#include "GUI_RootWindow.h"
#include "StdoutCapture.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
class ScrollViewPanel : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        window = GUI_RootWindow::New();
        root = GUI_RootPanel::New(*window);
        root->Delete(); // the window keeps its panel
    }
    void TearDown() override {
        window->Delete();
        GuiTest::TearDown();
    }
    /// A panel built under parent, with what it wrote on standard output.
    static GUI_ScrollViewPanel* build(GUI_ParentPanel& parent, std::string& traces) {
        StdoutCapture out;
        out.start();
        auto* panel = new GUI_ScrollViewPanel(parent);
        traces = out.stop();
        return panel;
    }
    static QScrollArea* viewOf(QWidget& panel) {
        QWidget* viewport = panel.parentWidget();
        return viewport != nullptr ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    }

    GUI_RootWindow* window = nullptr;
    GUI_RootPanel* root = nullptr;
};

TEST_F(ScrollViewPanel, BuildingUnderAParentTracesFourLinesInOrder) {
    std::string traces;
    GUI_ScrollViewPanel* panel = build(*root, traces);
    EXPECT_EQ(traces, "creating scroll view \nreparent \nadd child \nend \n");
    EXPECT_TRUE(panel->instanceOf("GUI_ChildPanel"));
    EXPECT_TRUE(panel->instanceOf("GUI_ScrollViewPanel"));
    panel->Delete();
}

TEST_F(ScrollViewPanel, BuildingWithoutAParentTracesOnlyTheEnd) {
    StdoutCapture out;
    out.start();
    auto* panel = new GUI_ScrollViewPanel();
    EXPECT_EQ(out.stop(), "end \n");
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(panel->getRoot(), nullptr);
    QPointer<QScrollArea> view = viewOf(*panel);
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(view->parentWidget(), nullptr);
    EXPECT_EQ(view->widget(), panel);
    // Nobody else holds that scroll view: it goes with the panel.
    panel->Delete();
    EXPECT_TRUE(view.isNull());
}

TEST_F(ScrollViewPanel, PanelLivesInTheViewportOfAScrollViewOfItsParentsWidget) {
    std::string traces;
    GUI_ScrollViewPanel* panel = build(*root, traces);
    QScrollArea* view = viewOf(*panel);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(panel->parentWidget(), view->viewport());
    EXPECT_NE(panel->parentWidget(), root);
    EXPECT_EQ(view->parentWidget(), root);
    EXPECT_EQ(view->widget(), panel);
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    // In no layout of the parent: the code that builds the parent places it.
    EXPECT_EQ(root->layout(), nullptr);
    panel->Delete();
}

TEST_F(ScrollViewPanel, PanelIsAChildPanelOfItsParentAndIsRefreshedWithIt) {
    GUI_FramePanel* frame = GUI_FramePanel::New(*root);
    std::string traces;
    GUI_ScrollViewPanel* panel = build(*frame, traces);
    EXPECT_EQ(panel->getParent(), frame);
    EXPECT_EQ(panel->getRoot(), root);
    ASSERT_EQ(frame->getChildren()->size(), 1u);
    EXPECT_EQ(frame->getChild(0), panel);

    // A child panel below it proves that the parent's refresh reaches the panel's.
    struct Counting : GUI_FramePanel {
        explicit Counting(GUI_ParentPanel& parent, int& count)
            : GUI_FramePanel(parent), mCount(count) {}
        void updateValues() override { ++mCount; }
        int& mCount;
    };
    int refreshed = 0;
    auto* below = new Counting(*panel, refreshed);
    EXPECT_EQ(below->getRoot(), root);
    root->updateValues();
    EXPECT_EQ(refreshed, 1);
    panel->updateValues();
    EXPECT_EQ(refreshed, 2);

    // Parent and child each hold one reference on the other.
    EXPECT_EQ(panel->getInverseAgregatedObjectsCount(), 1u);
    below->Delete();
    panel->Delete();
    frame->Delete();
}

TEST_F(ScrollViewPanel, MouseTrackingIsThePanelsNotTheScrollViews) {
    std::string traces;
    GUI_ScrollViewPanel* panel = build(*root, traces);
    QScrollArea* view = viewOf(*panel);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(panel->hasMouseTracking());
    GUI_ParentPanel& asPanel = *panel; // reached through the panel interface
    asPanel.setMouseMoveListener(true);
    EXPECT_TRUE(panel->hasMouseTracking());
    EXPECT_FALSE(view->hasMouseTracking());
    EXPECT_FALSE(view->viewport()->hasMouseTracking());
    asPanel.setMouseMoveListener(false);
    EXPECT_FALSE(panel->hasMouseTracking());
    panel->Delete();
}

TEST_F(ScrollViewPanel, DisablingThePanelDisablesItsWidgetsAndClicksDoNothing) {
    std::string traces;
    GUI_ScrollViewPanel* panel = build(*root, traces);
    auto* label = new QLabel("row", panel);
    GUI_ParentPanel& asPanel = *panel;
    asPanel.setEnabled(false);
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    asPanel.setEnabled(true);
    EXPECT_TRUE(label->isEnabled());

    GUI_Button* button = GUI_Button::New(*panel, 3, "press");
    asPanel.componentClicked(*button);
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(button->getValue(), "press");
    button->Delete();
    panel->Delete();
}

TEST_F(ScrollViewPanel, ChildWidgetsStackInAColumn) {
    std::string traces;
    GUI_ScrollViewPanel* panel = build(*root, traces);
    auto* first = new QLabel("first", panel);
    auto* second = new QLabel("second", panel);
    window->show();
    viewOf(*panel)->show();
    auto* column = qobject_cast<QVBoxLayout*>(panel->layout());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->indexOf(first), 0);
    EXPECT_EQ(column->indexOf(second), 1);
    panel->adjustSize();
    EXPECT_LT(first->geometry().bottom(), second->geometry().top());
    panel->Delete();
}

TEST_F(ScrollViewPanel, ThePanelGoesWithItsParentAndLeavesTheScrollViewEmpty) {
    GUI_FramePanel* frame = GUI_FramePanel::New(*root);
    std::string traces;
    GUI_ScrollViewPanel* panel = build(*frame, traces);
    QPointer<QWidget> widget = panel;
    QPointer<QScrollArea> view = viewOf(*panel);
    panel->Delete(); // the parent holds it
    EXPECT_FALSE(widget.isNull());
    root->resetInverseAgregatedObjects();
    frame->Delete();
    EXPECT_TRUE(widget.isNull());
    EXPECT_TRUE(view.isNull());
}
} // namespace
