// The draw panel's history of views (zoom, pan, fit, undo, redo), the dimension factors and
// the orthonormal mode, the mouse (rubber band, status point), the menu refreshes, printing
// through the dialog seam and saving the picture as BMP, JPEG and GIF.
#include "CommandTestWindows.h"
#include "GEO_Box.h"
#include "GEO_Point.h"
#include "GUI2D_Curve.h"
#include "GUI2D_ImageFormat.h"
#include "GUI_RootPanel.h"
#include "PlotTest.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {
// Sends one left-button event straight to the widget. sendEvent returns only after the handler has
// run, so a test can check the result on the next line.
void mouse(QWidget& w, QEvent::Type type, QPoint at) {
    // Qt reports no causing button for a move; the held button appears in the separate button
    // state below.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The state describes the buttons after the event: left is down during a press and a move, and
    // already up on release.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

// Plays a whole gesture with two moves, the first to the midpoint: from (100, 80) to (220, 160) it
// passes (160, 120). The release comes at the same point as the last move.
void drag(QWidget& w, QPoint from, QPoint to) {
    mouse(w, QEvent::MouseButtonPress, from);
    mouse(w, QEvent::MouseMove, (from + to) / 2);
    mouse(w, QEvent::MouseMove, to);
    mouse(w, QEvent::MouseButtonRelease, to);
}

struct View {
    double xMin, xMax, yMin, yMax;
};
// Gives the view now shown, in model units, that is data values divided by the dimension factors
// mXadim and mYadim.
View viewOf(const GUI2D_DrawPanel& p) {
    const GUI2D_Clipping::Window w = p.getModelWindow();
    return {w.xMin, w.xMax, w.yMin, w.yMax};
}
// Gives entry i of the view history in the same form as viewOf, so the two can be compared. The
// index must name an existing entry; coordinate 0 is x and 1 is y.
View boxOf(const GUI2D_DrawPanel& p, unsigned long i) {
    const GEO_Box& b = (*p.mDrawingBoxes)[i];
    return {b.getMinPoint().getValue(0), b.getMaxPoint().getValue(0), b.getMinPoint().getValue(1),
            b.getMaxPoint().getValue(1)};
}
// The tolerance is absolute and shared by both axes, so it has to suit the smaller numbers too. A
// tolerance of 0.0 demands exact equality.
void expectView(const View& a, const View& b, double tolerance) {
    EXPECT_NEAR(a.xMin, b.xMin, tolerance);
    EXPECT_NEAR(a.xMax, b.xMax, tolerance);
    EXPECT_NEAR(a.yMin, b.yMin, tolerance);
    EXPECT_NEAR(a.yMax, b.yMax, tolerance);
}
} // namespace

using Views = PlotTest;

// The fit is entry 0 and the three zooms are entries 1 to 3, with widths w0, w0/1.2, w0/1.44 and
// w0/1.728. After two steps back, the pan is inserted behind entry 1 and the undone zooms move up
// to 3 and 4 instead of being dropped.
TEST_F(Views, UndoneViewsStayReachableAfterANewView) {
    GUI2D_Plotter& p = makePlotter();
    addCurve(p, {0.0, 4.0}, {0.0, 2.0}, "c");
    const double w0 = p.mWidth;
    for (int i = 0; i < 3; ++i)
        p.zoom(1 / p.getZoomFactor());
    EXPECT_EQ(p.mCurrentIndexBox, 3);
    EXPECT_FALSE(p.isNextValid());
    p.back();
    p.back();
    EXPECT_EQ(p.mCurrentIndexBox, 1);
    EXPECT_TRUE(p.isBackValid());
    EXPECT_TRUE(p.isNextValid());
    EXPECT_NEAR(p.mWidth, w0 / 1.2, 1e-12);
    p.pan(GUI2D_DrawPanel::EAST_DIRECTION);
    // Four entries plus the pan. Cutting the history at the cursor would have left three.
    ASSERT_EQ(p.mDrawingBoxes->size(), 5u);
    EXPECT_EQ(p.mCurrentIndexBox, 2);
    // The pan's view is the second view moved by ten pixels' worth.
    EXPECT_NEAR(boxOf(p, 2).xMin, boxOf(p, 1).xMin + 10 / p.mScaleX, 1e-12);
    EXPECT_NEAR(boxOf(p, 2).xMax - boxOf(p, 2).xMin, w0 / 1.2, 1e-12);
    // Redo from the pan reaches the old entry 2, now at index 3, with its width of w0/1.44.
    p.next();
    EXPECT_EQ(p.mCurrentIndexBox, 3);
    EXPECT_NEAR(p.mWidth, w0 / 1.44, 1e-12);
    // The first call reaches the last entry, 4; the second has nowhere to go and must leave the
    // cursor there.
    p.next();
    p.next();
    EXPECT_EQ(p.mCurrentIndexBox, 4);
    EXPECT_NEAR(p.mWidth, w0 / 1.2 / 1.44, 1e-12);
    // Four steps lead from entry 4 to the fit; the other two must stop at index 0 and not run down
    // to -1.
    for (int i = 0; i < 6; ++i)
        p.back();
    EXPECT_EQ(p.mCurrentIndexBox, 0);
    EXPECT_NEAR(p.mWidth, w0, 1e-12);
}

// The steps are set in pixels and checked in model units by dividing by the scale. A pan keeps the
// extents, so the scale read afterwards also holds for the view before it.
TEST_F(Views, PanMovesByThePanStepInEachDirection) {
    struct Case {
        unsigned char direction;
        double dx, dy; // in pan steps
    };
    // North raises y although pixel rows count downwards. The direction 9 matches none of the four
    // constants and must not move the view.
    const Case cases[] = {{GUI2D_DrawPanel::WEST_DIRECTION, -1, 0},
                          {GUI2D_DrawPanel::EAST_DIRECTION, 1, 0},
                          {GUI2D_DrawPanel::NORTH_DIRECTION, 0, 1},
                          {GUI2D_DrawPanel::SOUTH_DIRECTION, 0, -1},
                          {9, 0, 0}};
    for (const Case& c : cases) {
        GUI2D_Plotter& p = makePlotter();
        addCurve(p, {0.0, 4.0}, {0.0, 2.0}, "c");
        // Only the horizontal step is changed, so the vertical expectation below still uses the
        // default of 10 pixels.
        p.setPanX(20);
        const View before = viewOf(p);
        p.pan(c.direction);
        const View after = viewOf(p);
        EXPECT_NEAR(after.xMin - before.xMin, c.dx * 20 / p.mScaleX, 1e-12);
        EXPECT_NEAR(after.yMax - before.yMax, c.dy * 10 / p.mScaleY, 1e-12);
        // The fit plus one entry for the pan; the unknown direction adds its unmoved view as well.
        EXPECT_EQ(p.mDrawingBoxes->size(), 2u);
    }
}

// Without a curve there has been no fit, so the history has no entries and the cursor is at -1.
// Zoom and pan need a current view to start from and must add nothing.
TEST_F(Views, EmptyHistoryIgnoresUndoRedoZoomAndPan) {
    GUI2D_Plotter& p = makePlotter();
    p.back();
    p.next();
    p.zoom(2.0);
    p.pan(GUI2D_DrawPanel::NORTH_DIRECTION);
    EXPECT_EQ(p.mCurrentIndexBox, -1);
    EXPECT_EQ(p.mDrawingBoxes->size(), 0u);
    EXPECT_FALSE(p.isBackValid());
    EXPECT_FALSE(p.isNextValid());
    // A rubber band still enters the first view.
    drag(p, QPoint(100, 100), QPoint(200, 150));
    // The band supplies its own extent, so it needs no earlier view and becomes entry 0.
    EXPECT_EQ(p.mCurrentIndexBox, 0);
    EXPECT_EQ(p.mDrawingBoxes->size(), 1u);
}

// Two plotters with the same curve and size receive the same rectangle, one dragged down and to
// the right, the other up and to the left.
TEST_F(Views, RubberBandGivesTheSameViewInEitherDirection) {
    GUI2D_Plotter& a = makePlotter();
    GUI2D_Plotter& b = makePlotter();
    for (GUI2D_Plotter* p : {&a, &b}) {
        addCurve(*p, {0.0, 4.0}, {0.0, 2.0}, "c");
        render(*p);
    }
    double x0, y0, x1, y1;
    // The corners are converted before the drag, because pointConvert works with the current view
    // and the drag replaces it. Pixel y grows downwards, so row 160 gives the lower model value y0
    // and row 80 the upper value y1.
    a.pointConvert(100, 160, x0, y0);
    a.pointConvert(220, 80, x1, y1);
    drag(a, QPoint(100, 80), QPoint(220, 160));
    drag(b, QPoint(220, 160), QPoint(100, 80));
    expectView(viewOf(a), viewOf(b), 1e-12);
    EXPECT_EQ(a.mCurrentIndexBox, 1);
    // The band's corners, in the model units of the view it was drawn on.
    expectView(boxOf(a, 1), {x0, x1, y0, y1}, 1e-12);
    a.back();
    EXPECT_EQ(a.mCurrentIndexBox, 0);
}

// A press and release on one pixel spans an empty rectangle, which would give a view of zero
// width. The view gets a side of 1e-24 instead, centred on the clicked point.
TEST_F(Views, ClickWithoutMovementZoomsOntoTheSmallestSquare) {
    GUI2D_Plotter& p = makePlotter();
    addCurve(p, {0.0, 4.0}, {0.0, 2.0}, "c");
    render(p);
    const View before = viewOf(p);
    double x, y;
    p.pointConvert(150, 120, x, y);
    mouse(p, QEvent::MouseButtonPress, QPoint(150, 120));
    mouse(p, QEvent::MouseButtonRelease, QPoint(150, 120));
    // The side is read from mWidth and mHeight because the corners cannot show it: near 1, doubles
    // lie about 2e-16 apart, so adding 1e-24 changes nothing.
    EXPECT_EQ(p.mWidth, 1e-24);
    EXPECT_EQ(p.mHeight, 1e-24);
    const View square = boxOf(p, 1);
    EXPECT_NEAR((square.xMin + square.xMax) / 2, x, 1e-15);
    EXPECT_NEAR((square.yMin + square.yMax) / 2, y, 1e-15);
    // Painting at this extreme scale must come through, and the step back must still find the
    // earlier view undamaged.
    render(p);
    p.back();
    expectView(viewOf(p), before, 1e-15);
}

TEST_F(Views, WithoutZoomSelectionADragOnlyShowsTheRectangle) {
    GUI2D_Plotter& p = makePlotter();
    p.showLegends(false);
    addCurve(p, {0.0, 4.0}, {0.0, 2.0}, "c", Qt::green);
    render(p);
    // From here a drag draws its rectangle but no longer selects a view.
    p.setZoomSelection(false);
    const View before = viewOf(p);
    mouse(p, QEvent::MouseButtonPress, QPoint(200, 80));
    mouse(p, QEvent::MouseMove, QPoint(320, 160));
    EXPECT_TRUE(p.mDraggedRectangle);
    // The move painted the rectangle into the picture waiting for the paint event.
    const QImage moving = p.getPicture().toImage();
    // The rectangle runs from (200, 80) to (320, 160), so the three probes are the middles of its
    // top, left and right sides.
    EXPECT_TRUE(isColour(moving, 260, 80, Qt::red));
    EXPECT_TRUE(isColour(moving, 200, 120, Qt::red));
    EXPECT_TRUE(isColour(moving, 320, 120, Qt::red));
    mouse(p, QEvent::MouseButtonRelease, QPoint(320, 160));
    EXPECT_FALSE(p.mDraggedRectangle);
    // The tolerance is zero because the view must not be touched at all, not merely restored to
    // nearly the same numbers.
    expectView(viewOf(p), before, 0.0);
    EXPECT_EQ(p.mDrawingBoxes->size(), 1u);
    const QImage after = render(p);
    EXPECT_FALSE(isColour(after, 260, 80, Qt::red));
}

// The fit picks a power of ten for each axis and stores the view divided by it. For x up to 250
// the exponent is 2 and the view ends at 2.5; for y from -3e-6 to 5e-6 it is -6 and the view runs
// from -3 to 5.
TEST_F(Views, FitSetsTheDimensionFactorsFromTheContent) {
    for (bool orthonormal : {false, true}) {
        GUI2D_Plotter& p = makePlotter();
        // The mode has to be set before the curve is added, since adding the curve triggers the
        // fit under test.
        if (orthonormal)
            p.setOrthonormee(true);
        addCurve(p, {0.0, 250.0}, {-3e-6, 5e-6}, "c");
        if (!orthonormal) {
            EXPECT_EQ(p.mPXadim, 2);
            EXPECT_EQ(p.mXadim, 100.0);
            EXPECT_EQ(p.mPYadim, -6);
            EXPECT_EQ(p.mYadim, 1e-6);
            expectView(boxOf(p, 0), {0.0, 2.5, -3.0, 5.0}, 1e-12);
            expectView(viewOf(p), {0.0, 2.5, -3.0, 5.0}, 1e-12);
        } else {
            // Equal scales need one common factor, so y takes over the larger exponent of x, and
            // 5e-6 is shown as 5e-8.
            EXPECT_EQ(p.mPXadim, 2);
            EXPECT_EQ(p.mPYadim, 2);
            EXPECT_EQ(p.mYadim, 100.0);
            EXPECT_EQ(p.mScaleX, p.mScaleY);
        }
    }
}

// The x extent is zero and the y extent infinite, and neither has a usable power of ten. The
// exponents must stay 0 and the factors 1, or later divisions by a factor would spoil the view.
TEST_F(Views, FitOfAnEmptyOrInfiniteExtentKeepsUnitFactors) {
    GUI2D_Plotter& p = makePlotter();
    addCurve(p, {1.0, 1.0}, {-HUGE_VAL, HUGE_VAL}, "infinite");
    EXPECT_EQ(p.mPXadim, 0);
    EXPECT_EQ(p.mXadim, 1.0);
    EXPECT_EQ(p.mPYadim, 0);
    EXPECT_EQ(p.mYadim, 1.0);
    render(p); // paints without a fault
}

TEST_F(Views, SwitchingTheOrthonormalModeKeepsTheDataRegionInView) {
    GUI2D_Plotter& p = makePlotter(400, 300);
    addCurve(p, {0.0, 250.0}, {-3e-6, 5e-6}, "c");
    p.zoom(0.5);
    // Turns a view back into data values. It reads the factors at the moment of the call, so the
    // two regions below must be taken before the mode switch changes them.
    auto dataOf = [&](const View& v) {
        return View{v.xMin * p.mXadim, v.xMax * p.mXadim, v.yMin * p.mYadim, v.yMax * p.mYadim};
    };
    const View data = dataOf(viewOf(p));
    const View first = dataOf(boxOf(p, 0));
    p.setOrthonormee(true);
    // The y factor goes from 1e-6 to 100, so every stored y value has to be rescaled for the
    // history to go on meaning the same data.
    EXPECT_EQ(p.mPYadim, 2);
    EXPECT_EQ(p.mDrawingBoxes->size(), 2u);
    // The history is the same data in the new factors; the view widens one extent only.
    expectView(dataOf(boxOf(p, 0)), first, 1e-12);
    const View shown = dataOf(viewOf(p));
    // The top left corner stays in place, and any widening goes to the right or downwards. The
    // tolerances differ because x reaches into the hundreds while y is of the order of 1e-6.
    EXPECT_NEAR(shown.xMin, data.xMin, 1e-9);
    EXPECT_NEAR(shown.yMax, data.yMax, 1e-15);
    EXPECT_TRUE(shown.xMax >= data.xMax - 1e-9 && shown.yMin <= data.yMin + 1e-15);
    // Switching back must give the region from before the first switch, not the widened one.
    p.setOrthonormee(false);
    EXPECT_EQ(p.mPYadim, -6);
    expectView(dataOf(viewOf(p)), data, 1e-12);
    expectView(dataOf(boxOf(p, 0)), first, 1e-12);
}

namespace {
/// A plot window stand-in: a main window with a menu panel that logs its refreshes, a root
/// panel and the plotter below it.
class PlotWindow {
public:
    explicit PlotWindow(CommandLog& log) {
        window = LoggingMainWindow::New(log);
        RefreshingMenu* menu = RefreshingMenu::New(*window, log);
        // The parent window keeps the menu alive; Delete only gives up the hold that came with
        // New. The root panel and the plotter are treated the same way below, which is why the
        // plotter can still be used afterwards.
        menu->Delete();
        GUI_RootPanel* root = GUI_RootPanel::New(*window);
        plotter = GUI2D_Plotter::New(*root);
        root->Delete();
        plotter->Delete();
        window->resize(500, 400);
    }
    // Releasing the window also ends the panels below it, so the plotter pointer must not be used
    // after this object is gone.
    ~PlotWindow() { window->Delete(); }
    LoggingMainWindow* window;
    GUI2D_Plotter* plotter;
};
} // namespace

TEST_F(Views, StatusBarShowsTheDataPointInsideTheGraphicsAreaOnly) {
    // The language is shared by all objects, so it is set here and not taken over from an earlier
    // test.
    GUI_Object::setLang(0);
    // Declared before the window and so destroyed after it, because the window and its menu write
    // to the log by reference.
    CommandLog log;
    PlotWindow w(log);
    GUI2D_Plotter& p = *w.plotter;
    p.resize(400, 300);
    addCurve(p, {0.0, 250.0}, {-3e-6, 5e-6}, "c");
    render(p);
    const QPoint inside(p.mGraphicsOrigin.x() + 10, p.mGraphicsOrigin.y() + 20);
    mouse(p, QEvent::MouseMove, inside);
    double x, y;
    p.pointConvert(inside, x, y);
    // The message shows data values, not model units: the fit chose the factors 100 and 1e-6, so
    // the converted point is multiplied by them.
    const std::string expected = "Current Point:(" + COM_Real::toString(x * 100, 10, 9) + "," +
                                 COM_Real::toString(y * 1e-6, 10, 9) + ")";
    EXPECT_EQ(w.window->statusBar()->currentMessage().toStdString(), expected);
    // The origin pixel itself counts as outside the area, and there the message is overwritten
    // with a single blank.
    mouse(p, QEvent::MouseMove, p.mGraphicsOrigin);
    EXPECT_EQ(w.window->statusBar()->currentMessage().toStdString(), " ");
    GUI_Object::setLang(1);
    // Only the start of the text is compared, as the numbers were already checked above; rfind
    // from position 0 matches nothing but a prefix.
    mouse(p, QEvent::MouseMove, inside);
    EXPECT_EQ(w.window->statusBar()->currentMessage().toStdString().rfind("Point courant:(", 0),
              0u);
    // With the status switched off, a move outside no longer blanks the message, so the last point
    // stays.
    p.mStatusPrinted = false;
    mouse(p, QEvent::MouseMove, p.mGraphicsOrigin);
    EXPECT_EQ(w.window->statusBar()->currentMessage().toStdString().rfind("Point courant:(", 0),
              0u);
}

TEST_F(Views, ViewCommandsRefreshTheWindowMenus) {
    CommandLog log;
    PlotWindow w(log);
    GUI2D_Plotter& p = *w.plotter;
    p.resize(400, 300);
    addCurve(p, {0.0, 4.0}, {0.0, 2.0}, "c");
    // Drops whatever the set-up logged, so that only the commands below are counted.
    log.clear();
    p.zoom(0.5); // zoom leaves the refresh to its command
    EXPECT_TRUE(log.empty());
    p.pan(GUI2D_DrawPanel::WEST_DIRECTION);
    p.back();
    p.next();
    // One refresh each for the pan, the undo and the redo.
    EXPECT_EQ(log, CommandLog({"refresh", "refresh", "refresh"}));
    log.clear();
    drag(p, QPoint(100, 80), QPoint(200, 160));
    // The selection's own refresh, then the release's.
    EXPECT_EQ(log, CommandLog({"refresh", "refresh"}));
}

TEST_F(Views, PrintGoesThroughTheDialogToAPdfPage) {
    TempDir dir;
    GUI2D_Plotter& p = makePlotter(400, 300);
    addCurve(p, {0.0, 4.0}, {0.0, 2.0}, "c");
    // Builds an answer for the dialog seam that sends the print to a file.
    auto printTo = [](const std::string& file) {
        // The name is captured by copy because the answer is called after printTo has returned. A
        // failed ASSERT leaves only this inner function, not the test.
        return [file](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            ASSERT_NE(print, nullptr);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(QString::fromStdString(file));
            dialog.setResult(QDialog::Accepted);
        };
    };
    answerDialogs(printTo(dir.file("plot.pdf")));
    p.print();
    EXPECT_EQ(dialogsShown, 1);
    const std::string pdf = TempDir::read(dir.file("plot.pdf"));
    ASSERT_FALSE(pdf.empty());
    int pages = 0;
    // The search text also matches the page tree node "/Type /Pages". Comparing 12 characters, one
    // more than the search text, takes in the final s, so such a match adds 0.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    EXPECT_EQ(pages, 1);

    // A blank page for comparison: the printed picture makes the page's content much longer.
    {
        QPrinter blank(QPrinter::ScreenResolution);
        blank.setOutputFormat(QPrinter::PdfFormat);
        blank.setOutputFileName(QString::fromStdString(dir.file("blank.pdf")));
        // Starting a painter opens the page. At the end of the block the painter is destroyed
        // before the printer, which completes the file before its size is read.
        QPainter painter(&blank);
    }
    EXPECT_GT(pdf.size(), TempDir::read(dir.file("blank.pdf")).size() + 1000);

    // Cancelled after a file was chosen: nothing printed into it.
    answerDialogs([&](QDialog& dialog) {
        // The accepting answer runs first to set the file on the printer, then the result is
        // overwritten with a refusal.
        printTo(dir.file("cancelled.pdf"))(dialog);
        dialog.setResult(QDialog::Rejected);
    });
    p.print();
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("cancelled.pdf"))));
}

// A page of other proportions than the panel's holds the whole picture, at the largest scale
// at which it fits: on a page twice as wide, or twice as high, the picture at its own size in
// the top-left corner and nothing beside it.
TEST_F(Views, APrintedPageHoldsTheWholePicture) {
    GUI2D_Plotter& p = makePlotter(300, 200);
    addCurve(p, {0.0, 4.0}, {0.0, 2.0}, "c", Qt::green);
    render(p);
    // Prints onto a fresh page of the given size. The fill is needed because a new QImage has
    // undefined pixels.
    auto page = [&](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_TRUE(p.printOn(image));
        return image;
    };
    const QImage own = page(300, 200);
    // The scale is the smaller of the two ratios: 600x200 gives min(2, 1) = 1 and 300x400 gives
    // min(1, 2) = 1, so the picture can be compared pixel by pixel.
    for (const QSize size : {QSize(600, 200), QSize(300, 400)}) {
        const QImage printed = page(size.width(), size.height());
        EXPECT_EQ(printed.copy(0, 0, 300, 200), own) << size.width() << "x" << size.height();
        // The part left over is the right half of the wide page or the lower half of the high one,
        // 300x200 in both cases.
        QImage rest =
            printed.copy(size.width() > 300 ? QRect(300, 0, 300, 200) : QRect(0, 200, 300, 200));
        QImage blank(rest.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_EQ(rest, blank) << size.width() << "x" << size.height();
    }
}

// On pages smaller and larger than the panel, of its proportions or not, the printed picture is
// the whole picture scaled by the largest factor at which it fits: each of its parts (the
// curve, the red texts, the blue scales, all that is drawn) where the scaled picture has it,
// and nothing beyond.
TEST_F(Views, APrintedPageHoldsTheWholePictureScaledToFit) {
    GUI2D_Plotter& p = makePlotter(300, 200);
    addCurve(p, {0.0, 4.0}, {0.0, 2.0}, "c", Qt::green);
    const QImage own = render(p);
    // The extent of the pixels of a colour.
    auto extent = [](const QImage& image, const std::function<bool(QRgb)>& wanted) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (wanted(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    // A colour whose channel stands out, also where a small letter smooths it into the white.
    auto standsOut = [](int channel, int other, int third) {
        return channel - std::max(other, third) > 60;
    };
    const struct {
        const char* name;
        std::function<bool(QRgb)> wanted;
    } parts[] = {
        {"curve and legend", [&](QRgb c) { return standsOut(qGreen(c), qRed(c), qBlue(c)); }},
        {"title and labels", [&](QRgb c) { return standsOut(qRed(c), qGreen(c), qBlue(c)); }},
        {"scales", [&](QRgb c) { return standsOut(qBlue(c), qRed(c), qGreen(c)); }},
        {"all", [](QRgb c) { return c != qRgb(255, 255, 255); }},
    };
    // The scale is the smaller of width/300 and height/200: for 900x300 that is min(3, 1.5) = 1.5,
    // and for 150x400 min(0.5, 2) = 0.5.
    const struct {
        QSize page;
        double scale;
    } cases[] = {{{150, 100}, 0.5}, {{600, 400}, 2.0}, {{900, 300}, 1.5}, {{150, 400}, 0.5}};
    for (const auto& c : cases) {
        const std::string size =
            std::to_string(c.page.width()) + "x" + std::to_string(c.page.height());
        QImage page(c.page, QImage::Format_RGB32);
        page.fill(Qt::white);
        ASSERT_TRUE(p.printOn(page)) << size;
        // Pages are saved for viewing only when the environment variable names a folder; the
        // checks do not depend on it.
        if (const char* folder = std::getenv("GUI2D_PICTURES"))
            page.save(QString(folder) + "/printed-" + QString::fromStdString(size) + ".png");
        // Letters are drawn at each size with their own hinting: a few pixels either way.
        const double slack = 2 + 2 * c.scale;
        for (const auto& part : parts) {
            const QRect shown = extent(own, part.wanted);
            const QRect printed = extent(page, part.wanted);
            ASSERT_FALSE(shown.isEmpty()) << part.name;
            ASSERT_FALSE(printed.isEmpty()) << size << " " << part.name;
            const std::string what = size + " " + part.name;
            EXPECT_LE(std::abs(printed.left() - shown.left() * c.scale), slack) << what;
            EXPECT_LE(std::abs(printed.top() - shown.top() * c.scale), slack) << what;
            // QRect::right() is the last pixel inside, so 1 is added to scale the outer edge: a
            // last column of 299 at scale 2 becomes the edge 600, whose last column is 599.
            EXPECT_LE(std::abs(printed.right() + 1 - (shown.right() + 1) * c.scale), slack) << what;
            EXPECT_LE(std::abs(printed.bottom() + 1 - (shown.bottom() + 1) * c.scale), slack)
                << what;
        }
    }
}

TEST_F(Views, SaveAsImageWritesBmpJpegAndGifAndReadsBack) {
    TempDir dir;
    GUI2D_Plotter& p = makePlotter(300, 200);
    p.showLegends(false);
    addCurve(p, {0.0, 4.0}, {0.0, 2.0}, "c", Qt::green);
    struct Case {
        const char* name;
        const char* format;
    };
    // The ending selects the format. Here .jpg and .JPEG give JPEG and .gif gives GIF, while .png,
    // the mixed-case .Jpg and a name without an ending are written as BMP.
    const Case cases[] = {{"plot.bmp", "bmp"}, {"plot.jpg", "jpeg"}, {"plot.JPEG", "jpeg"},
                          {"plot.gif", "gif"}, {"plot.png", "bmp"},  {"plot.Jpg", "bmp"},
                          {"plot", "bmp"}};
    const QImage screen = render(p);
    for (const Case& c : cases) {
        const std::string file = dir.file(c.name);
        ASSERT_TRUE(p.saveAsImage(file)) << c.name;
        QImageReader reader(QString::fromStdString(file));
        // Without this the reader would go by the file name, which is misleading for plot.png
        // because it holds a BMP.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format().toStdString(), c.format) << c.name;
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.size(), QSize(300, 200));
        // JPEG changes pixel values slightly, so only its format and size are checked.
        if (std::string(c.format) != "jpeg") {
            // Lossless, or a palette that keeps the few colours of a plot.
            int same = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 300; ++x)
                    same += image.pixel(x, y) == screen.pixel(x, y) ? 1 : 0;
            // More than 59400 of the 60000 pixels must be identical.
            EXPECT_GT(same, 300 * 200 * 99 / 100) << c.name;
            // The curve covers so few pixels that it could vanish within the allowed one percent,
            // so its colour is counted separately.
            EXPECT_GT(count(image, Qt::green, 0, 0, 299, 199), 50) << c.name;
        }
    }
    // The folder does not exist, and saving must report that rather than create it. Both a BMP and
    // a GIF are tried.
    EXPECT_FALSE(p.saveAsImage(dir.file("missing/plot.bmp")));
    EXPECT_FALSE(p.saveAsImage(dir.file("missing/plot.gif")));
}

TEST_F(Views, GifOfManyColoursIsQuantisedToNearbyColours) {
    TempDir dir;
    QImage gradient(120, 100, QImage::Format_RGB32);
    // Red and green encode x and y, so all 12000 pixels differ in colour, far more than the 256
    // entries of a GIF palette.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x)
            gradient.setPixel(x, y, qRgb(2 * x, 2 * y, (x * y) % 256));
    const std::string file = dir.file("gradient.gif");
    ASSERT_TRUE(GUI2D_ImageFormat::write(gradient, file, "GIF"));
    const QImage back(QString::fromStdString(file));
    ASSERT_EQ(back.size(), gradient.size());
    double error = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
            const QRgb a = gradient.pixel(x, y), b = back.pixel(x, y);
            error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                     std::abs(qBlue(a) - qBlue(b));
        }
    // The mean error per channel, out of a range of 255, must stay below 24.
    EXPECT_LT(error / (120 * 100 * 3), 24.0);
}

TEST_F(Views, ChangeAfterAnUndoShowsInTheNextPicture) {
    GUI2D_Plotter& p = makePlotter(400, 300);
    p.showLegends(false);
    // With the legends and axes off, black found inside the frame can be put down to the grid.
    p.printAxes(false);
    addCurve(p, {0.0, 4.0}, {0.0, 2.0}, "c", Qt::green);
    p.zoom(0.5);
    // Painting the zoomed view first means there is an older picture that the undo and the grid
    // change must replace.
    render(p);
    p.back();
    p.printGrid(false);
    const QImage image = render(p);
    // Between the frame lines no black is left once the grid is off.
    EXPECT_EQ(count(image, Qt::black, p.mGraphicsOrigin.x() + 1, p.mGraphicsOrigin.y() + 1,
                    p.mGraphicsOrigin.x() + p.mGraphicsWidth - 1,
                    p.mGraphicsOrigin.y() + p.mGraphicsHeight - 1),
              0);
}
