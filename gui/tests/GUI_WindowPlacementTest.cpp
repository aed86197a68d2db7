// Tests of window placement: the rectangle rules that keep a window on the screen and cascade
// windows opened beside the same window, then windows placed on a small offscreen screen.
#include "GUI_WindowPlacement.h"
#include "GUI_ChildWindow.h"
#include "GUI_Progress.h"
#include "GUI_RootWindow.h"
#include "GuiTest.h"
#include "TestScreen.h"

#include <QProgressBar>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
TEST(WindowPlacement, AFrameIsKeptInsideTheArea) {
    const QRect area(0, 0, 1280, 800);
    const struct {
        QRect frame;
        QRect kept;
    } cases[] = {
        {QRect(10, 20, 300, 200), QRect(10, 20, 300, 200)},    // inside: unchanged
        {QRect(1100, 20, 300, 200), QRect(980, 20, 300, 200)}, // past the right edge
        {QRect(10, 700, 300, 200), QRect(10, 600, 300, 200)},  // below the bottom
        {QRect(-50, -40, 300, 200), QRect(0, 0, 300, 200)},    // above and left
        {QRect(100, 100, 2000, 900), QRect(0, 0, 1280, 800)},  // larger: shrunk first
        {QRect(-16384, 5, 1, 16384), QRect(0, 0, 1, 800)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GUI_WindowPlacement::keepInside(c.frame, area), c.kept)
            << c.frame.x() << "," << c.frame.y();
    // An area offset from the origin (a task bar on the left and at the top).
    EXPECT_EQ(GUI_WindowPlacement::keepInside(QRect(0, 0, 100, 100), QRect(60, 30, 500, 400)),
              QRect(60, 30, 100, 100));
}

TEST(WindowPlacement, WindowsOpenedBesideTheSameWindowCascade) {
    const QRect area(0, 0, 1280, 800);
    const QSize frame(300, 200);
    const int step = GUI_WindowPlacement::CASCADE_STEP;
    std::vector<QPoint> taken;
    // Beside the opener while that place is free, then further down and right.
    for (int k = 0; k < 5; ++k) {
        const QPoint place = GUI_WindowPlacement::cascade(QPoint(500, 100), frame, area, taken);
        EXPECT_EQ(place, QPoint(500 + k * step, 100 + k * step)) << k;
        taken.push_back(place);
    }
    // Beyond the right edge: the corners stay apart down the edge.
    taken.clear();
    for (int k = 0; k < 5; ++k) {
        const QPoint place = GUI_WindowPlacement::cascade(QPoint(1200, 100), frame, area, taken);
        EXPECT_EQ(place, QPoint(980, 100 + k * step)) << k;
        taken.push_back(place);
    }
    // At the bottom the cascade starts again from the top of the area.
    taken = {QPoint(500, 600)};
    EXPECT_EQ(GUI_WindowPlacement::cascade(QPoint(500, 650), frame, area, taken),
              QPoint(500 + step, 0));
    // A freed place is taken again.
    taken = {QPoint(500 + step, 100 + step)};
    EXPECT_EQ(GUI_WindowPlacement::cascade(QPoint(500, 100), frame, area, taken), QPoint(500, 100));
}

// A window opened beside another goes where it covers none of the windows already opened from
// it: at the place wanted when it is free, else at the nearest free place beside or below one
// of them, clear of the opener when that can be; on a full screen, where it covers the least
// share of any of them.
TEST(WindowPlacement, AWindowTakesAFreePlaceBeforeItCoversAnother) {
    const QRect area(0, 0, 1280, 800);
    const QRect opener(0, 0, 600, 780);
    const QPoint beside(600, 0);
    const struct {
        const char* name;
        QSize frame;
        std::vector<QRect> open;
        QPoint place;
    } cases[] = {
        {"the place wanted is free", {300, 200}, {}, QPoint(600, 0)},
        {"beside the window that holds it", {300, 200}, {QRect(600, 0, 250, 330)}, QPoint(850, 0)},
        {"below the window that holds it, with no room beside",
         {300, 200},
         {QRect(600, 0, 500, 330)},
         QPoint(600, 330)},
        // Too wide beside the opener: pushed left over the opener, but below the small window
        // there rather than over it.
        {"wide, below the window there", {860, 400}, {QRect(600, 0, 250, 330)}, QPoint(420, 330)},
        {"beside the two windows there",
         {300, 200},
         {QRect(600, 0, 250, 330), QRect(600, 330, 250, 330)},
         QPoint(850, 0)},
        // No free place: over the smaller part of the two windows there, not the whole of
        // the small one.
        {"no free place",
         {700, 500},
         {QRect(600, 0, 680, 500), QRect(600, 500, 300, 300)},
         QPoint(0, 0)},
    };
    for (const auto& c : cases) {
        const QPoint place =
            GUI_WindowPlacement::leastCovering(beside, c.frame, area, c.open, opener);
        EXPECT_EQ(place, c.place) << c.name;
        const QRect placed(place, c.frame);
        EXPECT_TRUE(area.contains(placed)) << c.name;
        for (const QRect& other : c.open) {
            if (c.name != std::string("no free place")) {
                EXPECT_FALSE(placed.intersects(other)) << c.name;
            } else {
                EXPECT_FALSE(placed.contains(other)) << c.name;
            }
        }
    }
}

// Windows on a screen of 640 x 480, opened from one that overflows it.
class SmallScreen : public GuiTest {
protected:
    void SetUp() override {
        mScreen = std::make_unique<TestScreen>(640, 480);
        GuiTest::SetUp();
        ASSERT_EQ(TestScreen::area().size(), QSize(640, 480));
    }
    void TearDown() override {
        GuiTest::TearDown();
        mScreen.reset();
    }
    std::unique_ptr<TestScreen> mScreen;
};

TEST_F(SmallScreen, WindowsOpenedBesideALargeWindowShowOnTheScreenApart) {
    GUI_RootWindow* main = GUI_RootWindow::New();
    main->setSize(900, 700);
    main->move(300, 200);
    main->show();

    // Child windows opened beside the main window: each on the screen, at its own corner.
    std::vector<QPoint> corners;
    for (int k = 0; k < 4; ++k) {
        GUI_ChildWindow* child = GUI_ChildWindow::New(*main, false);
        child->setName("Child Window " + std::to_string(k));
        child->setSize(200, 150);
        child->fitToContents();
        child->placeBeside(*main);
        child->show();
        TestScreen::expectOnScreen(*child, child->getName());
        EXPECT_GE(child->width(), child->fontMetrics().horizontalAdvance(child->windowTitle()));
        EXPECT_EQ(std::count(corners.begin(), corners.end(), child->pos()), 0) << k;
        corners.push_back(child->pos());
        child->Delete();
    }
    main->closeChildrenWindow();
    main->Delete();
}

// Shrunk to end at the bottom edge of the screen, a window keeps the least size of its
// contents; moved up when that does not fit, it lies on the screen once shown.
TEST_F(SmallScreen, AWindowShrunkOnTheScreenKeepsItsContentsLeastSize) {
    GUI_RootWindow* main = GUI_RootWindow::New();
    auto* contents = new QWidget();
    contents->setMinimumSize(300, 200);
    main->setCentralWidget(contents);
    main->resize(400, 300);
    main->move(0, TestScreen::area().bottom() - 30);
    GUI_WindowPlacement::shrinkOnScreen(*main);
    GUI_WindowPlacement::keepOnScreen(*main);
    main->show();
    QCoreApplication::processEvents();
    EXPECT_GE(contents->height(), 200);
    TestScreen::expectOnScreen(*main, "window");
    main->Delete();
}

TEST_F(SmallScreen, TheProgressWindowShowsItsCaptionAndBarOnTheScreenAndIsPainted) {
    GUI_RootWindow* main = GUI_RootWindow::New();
    main->setGeometry(100, 50, 801, 601);
    main->show();
    GUI_Progress* progress = GUI_Progress::New(*main, 100);
    progress->setName("A rather long caption for the progress of a run...");
    QWidget* shown = progress->getWidget();
    EXPECT_TRUE(shown->isVisible());
    TestScreen::expectOnScreen(*shown, "progress");
    EXPECT_GE(shown->width(), 400);
    EXPECT_GE(shown->width(), shown->fontMetrics().horizontalAdvance(shown->windowTitle()));
    EXPECT_GE(shown->height(), progress->getProgressBar()->sizeHint().height());
    // Above the window that started it.
    ASSERT_NE(shown->windowHandle(), nullptr);
    EXPECT_EQ(shown->windowHandle()->transientParent(), main->windowHandle());
    EXPECT_TRUE(shown->windowHandle()->isExposed());
    progress->Delete();
    main->Delete();
}
} // namespace
