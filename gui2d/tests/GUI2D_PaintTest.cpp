// The painted draw panel checked offscreen, pixel by pixel in units of the font's line height:
// borders grown by the first paint, the grid of the default view, where the axes stand, the
// clipping of curves to the view, the east border shared by legend and "x10" factor, the
// sub-titles, and deep zooms that must paint without hanging.
#include "GEO_Box.h"
#include "GEO_Point.h"
#include "GUI2D_Curve.h"
#include "GUI2D_Graduation.h"
#include "PlotTest.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace {
const QColor black(Qt::black);
const QColor green(Qt::green);

/// A view box from (x0, y0) to (x1, y1), entered in the plotter's history.
void showView(GUI2D_Plotter& p, double x0, double y0, double x1, double y1) {
    GEO_Point* low = GEO_Point::New(x0, y0);
    GEO_Point* high = GEO_Point::New(x1, y1);
    GEO_Box* box = GEO_Box::New(*low, *high);
    p.setModelArea(*box);
    box->Delete();
    low->Delete();
    high->Delete();
}

void bareView(GUI2D_Plotter& p) {
    p.printGrid(false);
    p.printAxes(false);
    p.mBorderLinePrinted = false;
    p.showLegends(false);
}

void click(QWidget& w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}
} // namespace

using Painting = PlotTest;

TEST_F(Painting, FirstPaintGrowsTheBordersToTheTextsAndPaintsAgain) {
    GUI2D_Plotter& p = makePlotter(400, 300);
    EXPECT_EQ(p.mNorthSize, 0u);
    EXPECT_EQ(p.mSouthSize, 0u);
    EXPECT_EQ(p.mWestSize, 0u);
    EXPECT_EQ(p.mEastSize, 10u);
    const QImage image = render(p);
    const int h = lineHeight(p);
    EXPECT_EQ(p.mNorthSize, static_cast<unsigned>(h + h / 2));
    EXPECT_EQ(p.mSouthSize, static_cast<unsigned>(4 * h));
    EXPECT_GE(p.mWestSize, static_cast<unsigned>(3 * h));
    // The picture shown is that of the grown borders: the frame's top line stands at the
    // north border, with white above it.
    const int north = static_cast<int>(p.mNorthSize);
    EXPECT_TRUE(isColour(image, 350, north, black));
    EXPECT_EQ(count(image, black, 340, 0, 360, north - 1), 0);
    EXPECT_EQ(p.mGraphicsOrigin, QPoint(static_cast<int>(p.mWestSize), north));
    EXPECT_EQ(p.mGraphicsWidth, 400 - static_cast<int>(p.mWestSize + p.mEastSize));
    // A second picture grows nothing more.
    const unsigned west = p.mWestSize;
    render(p);
    EXPECT_EQ(p.mWestSize, west);
    EXPECT_EQ(p.mNorthSize, static_cast<unsigned>(north));
}

TEST_F(Painting, EmptyTitleKeepsTheNorthBorder) {
    GUI2D_Plotter& p = makePlotter();
    p.setTitle("");
    render(p);
    EXPECT_EQ(p.mNorthSize, 0u);
    GUI2D_Plotter& q = makePlotter();
    q.printTitle(false);
    q.printXLabel(false);
    render(q);
    EXPECT_EQ(q.mNorthSize, 0u);
    EXPECT_EQ(q.mSouthSize, 0u);
}

TEST_F(Painting, DefaultViewHasElevenVerticalGridLines) {
    GUI2D_Plotter& p = makePlotter(500, 400);
    p.printAxes(false);
    const QImage image = render(p);
    // Rows between the horizontal lines of 0.5 and 0.6; dots of one pixel every three.
    const int row = static_cast<int>(std::floor(p.yConvertInGraphics(0.55)));
    std::set<int> columns;
    for (int x = p.mGraphicsOrigin.x() - 3; x <= p.mGraphicsOrigin.x() + p.mGraphicsWidth + 3; ++x)
        if (count(image, black, x, row, x, row + 3) > 0)
            columns.insert(x);
    ASSERT_EQ(columns.size(), 11u);
    int k = 0;
    for (int x : columns) {
        EXPECT_NEAR(x, std::floor(p.xConvertInGraphics(0.1 * k)), 1) << k;
        ++k;
    }
}

TEST_F(Painting, AxesStandAtZeroWhenItLiesInTheGraphicsArea) {
    GUI2D_Plotter& p = makePlotter(400, 300);
    p.printGrid(false);
    p.printScale(false);
    p.mBorderLinePrinted = false;
    render(p); // borders first
    showView(p, -1.0, -1.0, 1.0, 1.0);
    QImage image = render(p);
    const int gx = p.mGraphicsOrigin.x(), gy = p.mGraphicsOrigin.y();
    const int gw = p.mGraphicsWidth, gh = p.mGraphicsHeight;
    const int x0 = static_cast<int>(std::floor(p.xConvertInGraphics(0.0)));
    const int y0 = static_cast<int>(std::floor(p.yConvertInGraphics(0.0)));
    EXPECT_GE(count(image, black, x0, gy, x0, gy + gh - 1), gh - 1);
    EXPECT_GE(count(image, black, gx, y0, gx + gw - 1, y0), gw - 1);
    // Beside the axis only the horizontal axis and the ticks of the y graduations cross.
    int ticks = 0;
    for (double v : GUI2D_Graduation::values(-1.0, 1.0, p.mUPy)) {
        const int iy = static_cast<int>(std::floor(p.yConvertInGraphics(v)));
        ticks += (iy >= gy && iy < gy + gh && iy != y0) ? 1 : 0;
    }
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(count(image, black, x0 + 3, gy, x0 + 3, gy + gh - 1), ticks + 1);

    // Zero in the left border: no vertical axis, only the horizontal one crosses (the tick of
    // 0.5 stands on the left edge).
    showView(p, 0.5, -1.0, 1.5, 1.0);
    image = render(p);
    EXPECT_EQ(count(image, black, gx + 2, gy, gx + 3, gy + gh - 1), 2);

    // Zero on the rightmost pixel column of the graphics area: drawn there.
    const double e = 0.5 / gw;
    showView(p, -1.0 + e, -1.0, e, 1.0);
    image = render(p);
    const int right = static_cast<int>(std::floor(p.xConvertInGraphics(0.0)));
    EXPECT_EQ(right, gx + gw - 1);
    EXPECT_GE(count(image, black, right, gy, right, gy + gh - 1), gh - 1);
}

TEST_F(Painting, SegmentCrossingTheViewIsDrawnBetweenItsCrossingsOnly) {
    struct Case {
        const char* what;
        std::vector<double> x, y;
        double from, to; // the visible x range, model units
    };
    const Case cases[] = {
        {"crossing", {-1.0, 2.0}, {0.55, 0.55}, 0.0, 1.0},
        {"crossing backwards", {2.0, -1.0}, {0.55, 0.55}, 0.0, 1.0},
        {"entering", {-1.0, 0.25}, {0.55, 0.55}, 0.0, 0.25},
        {"leaving", {0.75, 2.0}, {0.55, 0.55}, 0.75, 1.0},
        {"passing above", {-1.0, 2.0}, {1.5, 1.5}, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        GUI2D_Plotter& p = makePlotter(400, 300);
        bareView(p);
        // Borders that paint nothing: a piece drawn beyond the view would show.
        p.mBorderColor = Qt::transparent;
        addCurve(p, c.x, c.y, c.what);
        render(p);
        showView(p, 0.0, 0.0, 1.0, 1.0);
        const QImage image = render(p);
        // Off the graduations of y, whose scale ticks would cover the line's ends.
        const int row = static_cast<int>(std::floor(p.yConvertInGraphics(0.55)));
        const int all = count(image, green, 0, 0, image.width() - 1, image.height() - 1);
        if (c.from > c.to) {
            EXPECT_EQ(all, 0) << c.what;
            continue;
        }
        const int first = static_cast<int>(std::floor(p.xConvertInGraphics(c.from)));
        const int last = static_cast<int>(std::floor(p.xConvertInGraphics(c.to)));
        EXPECT_NEAR(count(image, green, first, row, last, row), last - first + 1, 1) << c.what;
        EXPECT_EQ(all, count(image, green, first, row, last, row)) << c.what;
    }
}

TEST_F(Painting, ReversedCurveGivesTheSamePicture) {
    std::vector<double> x, y;
    for (int i = 0; i <= 200; ++i) {
        x.push_back(-0.5 + 0.01 * i);
        y.push_back(0.5 + 0.8 * std::sin(0.1 * i));
    }
    GUI2D_Plotter& p = makePlotter();
    GUI2D_Plotter& q = makePlotter();
    bareView(p);
    bareView(q);
    addCurve(p, x, y, "c");
    addCurve(q, std::vector<double>(x.rbegin(), x.rend()),
             std::vector<double>(y.rbegin(), y.rend()), "c");
    render(p);
    render(q);
    showView(p, 0.0, 0.0, 1.0, 1.0);
    showView(q, 0.0, 0.0, 1.0, 1.0);
    const QImage a = render(p);
    const QImage b = render(q);
    EXPECT_GT(count(a, green, 0, 0, a.width() - 1, a.height() - 1), 100);
    // Cosmetic lines may differ by a pixel where they are drawn the other way round.
    EXPECT_NEAR(count(a, green, 0, 0, a.width() - 1, a.height() - 1),
                count(b, green, 0, 0, b.width() - 1, b.height() - 1), 10);
}

TEST_F(Painting, HiddenCurveIsNotDrawn) {
    GUI2D_Plotter& p = makePlotter();
    bareView(p);
    addCurve(p, {0.0, 1.0}, {0.0, 1.0}, "hidden", green, false);
    const QImage image = render(p);
    EXPECT_EQ(count(image, green, 0, 0, image.width() - 1, image.height() - 1), 0);
}

// Curves holding the same values draw the same line: only the last of them shows, so the
// others need not be drawn, and the picture is the one of the last alone.
TEST_F(Painting, CurvesSharingTheirValuesShowTheLastOfThemOnTop) {
    const QColor red(Qt::darkRed);
    const QColor blue(Qt::blue);
    const std::vector<double> x = {0.0, 1.0, 2.0, 3.0};
    const std::vector<double> y = {0.0, 3.0, 0.0, 3.0};
    const std::vector<double> across = {1.5, 1.5, 1.5, 1.5};
    GUI2D_Plotter& shared = makePlotter();
    GUI2D_Plotter& alone = makePlotter();
    for (GUI2D_Plotter* p : {&shared, &alone})
        bareView(*p);
    addCurve(shared, x, y, "under", red);
    addCurve(shared, x, across, "across", green);
    addCurve(shared, {0.0}, {0.0}, "over", blue);
    GUI2D_Curve& over = (*shared.getCurves())[2];
    over.shareValues((*shared.getCurves())[0]);
    shared.computeBounds();
    addCurve(alone, x, across, "across", green);
    addCurve(alone, x, y, "over", blue);
    const QImage a = render(shared);
    const QImage b = render(alone);
    EXPECT_GT(count(a, blue, 0, 0, a.width() - 1, a.height() - 1), 100);
    EXPECT_EQ(a, b);
}

// A curve that a plot file lists twice is one curve: drawn once, named once in the legend and
// in the sub-titles.
TEST_F(Painting, ACurveListedTwiceIsNamedOnce) {
    GUI2D_Plotter& twice = makePlotter();
    GUI2D_Plotter& once = makePlotter();
    for (GUI2D_Plotter* p : {&twice, &once}) {
        addCurve(*p, {0.0, 1.0, 2.0}, {0.0, 2.0, 1.0}, "listed");
        p->showLegends(true);
        p->showSubTitles(true);
    }
    twice.getCurves()->add(twice.getCurves()->get(0));
    render(twice);
    render(once);
    EXPECT_EQ(twice.mEastSize, once.mEastSize);
    EXPECT_EQ(twice.mNorthSize, once.mNorthSize);
    EXPECT_EQ(render(twice), render(once));
}

TEST_F(Painting, FactorOfTheXScaleWidensTheEastBorder) {
    GUI2D_Plotter& p = makePlotter();
    p.mPXFactor = 3.0;
    render(p);
    const QFontMetrics m(p.font());
    const unsigned need =
        static_cast<unsigned>(m.horizontalAdvance("x10") + m.horizontalAdvance("3"));
    EXPECT_EQ(p.mEastSize, std::max(10u, need));
}

TEST_F(Painting, LegendAndFactorShareTheEastBorderTheLargerNeedWins) {
    struct Case {
        std::string name;
    };
    const QFontMetrics m(makePlotter().font());
    const int factorNeed = m.horizontalAdvance("x10") + m.horizontalAdvance("-12345");
    for (const std::string& name : {std::string("a"), std::string(60, 'W')}) {
        GUI2D_Plotter& p = makePlotter();
        p.mPXFactor = -12345.6;
        addCurve(p, {0.0, 1.0}, {0.0, 1.0}, name);
        render(p);
        const int legendNeed =
            m.horizontalAdvance(QString::fromStdString(name)) + m.horizontalAdvance(" ");
        EXPECT_EQ(p.mEastSize, static_cast<unsigned>(std::max(legendNeed, factorNeed))) << name;
        const unsigned east = p.mEastSize;
        render(p);
        EXPECT_EQ(p.mEastSize, east);
    }
}

TEST_F(Painting, LegendColumnsAndTheEmptyColumnAfterAFullOne) {
    const int panelHeight = 400;
    GUI2D_Plotter& probe = makePlotter(600, panelHeight);
    const int h = lineHeight(probe);
    const int perColumn = std::max(1, panelHeight / h - 1);
    const QFontMetrics m(probe.font());
    for (int names : {perColumn - 1, perColumn, perColumn + 1}) {
        GUI2D_Plotter& p = makePlotter(600, panelHeight);
        int widest = 0;
        for (int i = 0; i < names; ++i) {
            const std::string name = "c" + std::to_string(i);
            addCurve(p, {0.0, 1.0}, {0.0, 1.0}, name);
            widest = std::max(widest, m.horizontalAdvance(QString::fromStdString(name)));
        }
        render(p);
        const unsigned column = static_cast<unsigned>(widest + m.horizontalAdvance(" "));
        EXPECT_EQ(p.mEastSize, names < perColumn ? column : 2 * column) << names;
    }
    // All curves hidden: one blank wide.
    GUI2D_Plotter& p = makePlotter();
    addCurve(p, {0.0, 1.0}, {0.0, 1.0}, "hidden", green, false);
    render(p);
    EXPECT_EQ(p.mEastSize, static_cast<unsigned>(m.horizontalAdvance(" ")));
}

TEST_F(Painting, SubTitlesSetTheNorthBorderByTheirRows) {
    GUI2D_Plotter& p = makePlotter(400, 300);
    p.showSubTitles(true);
    p.showLegends(false);
    addCurve(p, {0.0, 1.0}, {0.0, 1.0}, "Ex");
    render(p);
    const int h = lineHeight(p);
    EXPECT_EQ(p.mNorthSize, static_cast<unsigned>(2 * h + h / 2));

    GUI2D_Plotter& q = makePlotter(200, 300);
    q.showSubTitles(true);
    q.showLegends(false);
    addCurve(q, {0.0, 1.0}, {0.0, 1.0}, std::string(12, 'M'));
    addCurve(q, {0.0, 1.0}, {0.0, 1.0}, std::string(12, 'N'));
    render(q);
    EXPECT_EQ(q.mNorthSize, static_cast<unsigned>(3 * h + h / 2));
}

// Each name of the legend (one row per curve) and of the sub-titles (one line, in curve
// order) is painted in its own curve's colour.
TEST_F(Painting, LegendAndSubTitleNamesWearTheirOwnCurvesColours) {
    // A pixel of the text's colour or of its smoothed edge on white. The title and the brackets
    // around the sub-titles are red.
    auto greenness = [](QRgb c) { return qGreen(c) - std::max(qRed(c), qBlue(c)); };
    auto blueness = [](QRgb c) { return qBlue(c) - std::max(qRed(c), qGreen(c)); };
    for (const bool subTitles : {false, true}) {
        GUI2D_Plotter& p = makePlotter(500, 300);
        bareView(p);
        p.showLegends(!subTitles);
        p.showSubTitles(subTitles);
        addCurve(p, {0.0, 1.0}, {0.0, 1.0}, "MMMM", Qt::green);
        addCurve(p, {0.0, 1.0}, {0.0, 1.0}, "WWWW", Qt::blue);
        // The curves themselves in the middle of the graphics area, away from the borders.
        showView(p, -10.0, -10.0, 10.0, 10.0);
        render(p);
        const QImage image = render(p);
        if (const char* folder = std::getenv("VELTRANE_SNAPSHOTS"))
            image.save(QString(folder) + (subTitles ? "/subtitles.png" : "/legend.png"));
        // The names stand in a border, away from the curves: the east one for the legend, the
        // north one for the sub-titles.
        const QRect border = subTitles
                                 ? QRect(0, 0, 500, int(p.mNorthSize) - 1)
                                 : QRect(500 - int(p.mEastSize) + 2, 0, int(p.mEastSize) - 2, 300);
        QRect green, blue;
        for (int y = border.top(); y <= border.bottom(); ++y)
            for (int x = border.left(); x <= border.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (greenness(c) > 100)
                    green |= QRect(x, y, 1, 1);
                if (blueness(c) > 100)
                    blue |= QRect(x, y, 1, 1);
            }
        EXPECT_FALSE(green.isEmpty()) << "sub-titles " << subTitles;
        EXPECT_FALSE(blue.isEmpty()) << "sub-titles " << subTitles;
        if (green.isEmpty() || blue.isEmpty())
            continue;
        // The first name before the second: above it in the legend, left of it in the line.
        if (subTitles)
            EXPECT_LT(green.right(), blue.left());
        else
            EXPECT_LT(green.bottom(), blue.top());
    }
}

TEST_F(Painting, DeepZoomFarFromTheOriginPaintsAndComesBack) {
    GUI2D_Plotter& p = makePlotter(400, 300);
    std::vector<double> x, y;
    for (int i = 0; i <= 1000; ++i) {
        x.push_back(0.01 * i);
        y.push_back(std::sin(0.01 * i));
    }
    addCurve(p, x, y, "sin");
    render(p);
    const double width = p.mWidth;
    // A view 1e-24 wide at x = 5, entered as a degenerate box and widened about its centre.
    showView(p, 5.0, 0.5, 5.0, 0.5);
    EXPECT_EQ(p.mWidth, 1e-24);
    EXPECT_EQ(p.mHeight, 1e-24);
    render(p);
    // A click without movement zooms onto a 1e-24 square at the clicked point.
    const QPoint at(p.mGraphicsOrigin.x() + p.mGraphicsWidth / 2,
                    p.mGraphicsOrigin.y() + p.mGraphicsHeight / 2);
    click(p, QEvent::MouseButtonPress, at);
    click(p, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(p.mCurrentIndexBox, 2);
    EXPECT_EQ(p.mWidth, 1e-24);
    render(p);
    p.back();
    p.back();
    render(p);
    EXPECT_EQ(p.mWidth, width);
}

TEST_F(Painting, ViewsFarBeyondThePixelRangePaint) {
    GUI2D_Plotter& p = makePlotter();
    addCurve(p, {-1e300, 0.0, 1e300}, {1e300, 0.0, -1e300}, "wide");
    render(p);
    showView(p, -1e-20, -1e-20, 1e-20, 1e-20);
    const QImage image = render(p);
    // The curve crosses the tiny view through its centre.
    EXPECT_GT(count(image, green, 0, 0, image.width() - 1, image.height() - 1), 10);
}

TEST_F(Painting, ProbeRecordingAtEveryZoomDepth) {
    // GUI2D_PICTURES names a folder where the pictures are kept for a look.
    const char* folder = std::getenv("GUI2D_PICTURES");
    auto shot = [&](GUI2D_Plotter& plot, const char* name) {
        const QImage image = render(plot);
        if (folder != nullptr)
            image.save(QString(folder) + "/" + name);
        return image;
    };
    GUI2D_Plotter& p = makePlotter(700, 450);
    std::vector<double> t, a, b;
    for (int i = 0; i <= 2000; ++i) {
        t.push_back(1e-12 * i * 0.05);
        a.push_back(3e-6 * std::sin(0.01 * i) * std::exp(-0.001 * i));
        b.push_back(2e-6 * std::cos(0.013 * i));
    }
    p.setTitle("Probe 1");
    p.setXLabel("Time (s)");
    p.setYLabel("Field (V/m)");
    const QColor red(Qt::red), darkGreen(Qt::darkGreen);
    addCurve(p, t, a, "Ex", red);
    addCurve(p, t, b, "Ey", darkGreen);
    QImage image = shot(p, "plot.png");
    EXPECT_GT(count(image, darkGreen, 0, 0, 699, 449), 1000);
    p.showLegends(false);
    p.showSubTitles(true);
    p.zoom(0.5);
    image = shot(p, "plot-zoomed.png");
    EXPECT_GT(count(image, darkGreen, 0, 0, 699, 449), 500);
    // 1e-24 wide about the middle of the record: too narrow for any of the curves' points.
    const double middle = p.mOrigin->getValue(0) + p.mWidth / 2;
    showView(p, middle, 0.5, middle, 0.5);
    shot(p, "plot-deep.png");
    EXPECT_EQ(p.mWidth, 1e-24);
    p.mPXFactor = 3;
    p.mPYFactor = -2.7;
    p.back();
    image = shot(p, "plot-factors.png");
    const QFontMetrics m(p.font());
    EXPECT_GE(p.mEastSize,
              static_cast<unsigned>(m.horizontalAdvance("x10") + m.horizontalAdvance("3")));
    EXPECT_GE(p.mWestSize, static_cast<unsigned>(2 * lineHeight(p) + m.horizontalAdvance("x10") +
                                                 m.horizontalAdvance("-2")));
}

TEST_F(Painting, ScaleLabelsNeverOverlapAndKeepAwayFromTheEdges) {
    for (unsigned digits : {2u, 6u, 12u}) {
        GUI2D_Plotter& p = makePlotter(700, 320);
        p.setNbCharsAfterComa(digits);
        p.showLegends(false);
        render(p);
        const QImage image = render(p);
        const QFontMetrics m(p.font());
        const int h = lineHeight(p);
        const int gx = p.mGraphicsOrigin.x(), gy = p.mGraphicsOrigin.y();
        const int gh = p.mGraphicsHeight;
        const QColor blue(Qt::blue);
        // X ticks hang from the top edge: one per drawn label.
        std::vector<int> ticks;
        for (int x = 0; x < image.width(); ++x)
            if (isColour(image, x, gy + 2, blue))
                ticks.push_back(x);
        ASSERT_GE(ticks.size(), 2u) << digits;
        EXPECT_LT(ticks.size(), 11u) << digits;
        const int labelWidth = m.horizontalAdvance(
            QString::fromStdString(GUI2D_Graduation::label(0.1, false, digits)));
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_GE(ticks[i] - ticks[i - 1], labelWidth + m.horizontalAdvance("-")) << digits;
        EXPECT_GE(ticks.front(), gx);
        EXPECT_LE(ticks.back() + labelWidth, image.width());
        // Y ticks stand out from the left edge, none within half a line of the top or bottom.
        int yTicks = 0;
        for (int y = 0; y < image.height(); ++y)
            if (isColour(image, gx + 2, y, blue)) {
                ++yTicks;
                EXPECT_GT(y, gy + h / 2);
                EXPECT_LT(y, gy + gh - h / 2);
            }
        EXPECT_GE(yTicks, 5) << digits;
        // The widest y label fits in the west border.
        EXPECT_GE(p.mWestSize, static_cast<unsigned>(2 * h + labelWidth));
    }
}

TEST_F(Painting, IntegerScaleLabelsAreTruncated) {
    GUI2D_Plotter& p = makePlotter(400, 300);
    p.setXScaleType(GUI2D_DrawPanel::INTEGER_SCALE_TYPE);
    p.setYScaleType(7);
    EXPECT_EQ(p.mXScaleType, GUI2D_DrawPanel::INTEGER_SCALE_TYPE);
    EXPECT_EQ(p.mYScaleType, GUI2D_DrawPanel::REAL_SCALE_TYPE);
    render(p);
    // Integer labels of 0, 0.1, ... are all "0": narrow, so the x scale is dense.
    const QImage image = render(p);
    int ticks = 0;
    for (int x = 0; x < image.width(); ++x)
        ticks += isColour(image, x, p.mGraphicsOrigin.y() + 2, Qt::blue) ? 1 : 0;
    EXPECT_EQ(ticks, 11);
}
