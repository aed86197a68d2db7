// Polygon curves: the snapshot of the polygon's points, the counted link, the straight and the
// Bezier drawings checked pixel by pixel, and the Bezier sampling at large dimension factors.
#include "GUI2D_Polygon.h"

#include "COM_Array.h"
#include "GEO_BezierPolygon.h"
#include "GEO_Box.h"
#include "GEO_Point.h"
#include "GEO_Polygon.h"
#include "PlotTest.h"
#include "PlotWindowTest.h"

#include <vector>

namespace {
// Must equal the colour (0, 255, 0) that addPolygon gives its curves, because the tests find a
// curve by looking for pixels of this colour.
const QColor green(Qt::green);

// Builds a counted array of points. The array takes its own reference on each point, so the local
// one is dropped right after add and the points live as long as the array holds them. The caller
// must Delete the array.
COM_Array<GEO_Point>* points(const std::vector<std::pair<double, double>>& xy) {
    COM_Array<GEO_Point>* array = COM_Array<GEO_Point>::New();
    for (const auto& [x, y] : xy) {
        GEO_Point* p = GEO_Point::New(x, y);
        array->add(p);
        p->Delete();
    }
    return array;
}

// The temporary array is released as soon as the polygon is built. The caller owns one reference
// on the returned polygon and must Delete it.
GEO_Polygon* straight(const std::vector<std::pair<double, double>>& xy) {
    COM_Array<GEO_Point>* pts = points(xy);
    GEO_Polygon* polygon = GEO_Polygon::New(*pts);
    pts->Delete();
    return polygon;
}

GEO_BezierPolygon* bezier(const std::vector<std::pair<double, double>>& xy) {
    COM_Array<GEO_Point>* pts = points(xy);
    GEO_BezierPolygon* polygon = GEO_BezierPolygon::New(*pts);
    pts->Delete();
    return polygon;
}

// Adds the polygon in green and turns off the grid, axes, border line and legends, so that the
// pixel counts measure the curve and not the decoration around it.
void addPolygon(GUI2D_Plotter& p, GEO_Polygon& polygon, bool shown = true) {
    COM_Color* c = COM_Color::New(0, 255, 0);
    p.addPlot(polygon, "polygon", shown, *c);
    c->Delete();
    p.printGrid(false);
    p.printAxes(false);
    p.mBorderLinePrinted = false;
    p.showLegends(false);
}

// Shows the model rectangle from (x0, y0) to (x1, y1). The view goes into the plotter's history,
// so back() can return to the one before it.
void showView(GUI2D_Plotter& p, double x0, double y0, double x1, double y1) {
    GEO_Point* low = GEO_Point::New(x0, y0);
    GEO_Point* high = GEO_Point::New(x1, y1);
    GEO_Box* box = GEO_Box::New(*low, *high);
    p.setModelArea(*box);
    box->Delete();
    low->Delete();
    high->Delete();
}
} // namespace

using PolygonCurves = PlotTest;

TEST_F(PolygonCurves, TheCurveHoldsThePolygonsPointsAndOneLinkOnIt) {
    GEO_Polygon* a = straight({{0, 0}, {2, 0}, {2, 1}});
    GEO_Polygon* b = straight({{5, 5}, {6, 7}});
    // Counts are compared with this starting value, so the test does not depend on how many
    // references a new polygon has.
    const auto countA = a->getReferenceCount();
    GUI2D_Polygon* curve = GUI2D_Polygon::New();
    EXPECT_TRUE(curve->instanceOf("GUI2D_Polygon"));
    EXPECT_TRUE(curve->instanceOf("GUI2D_Curve"));
    curve->setPolygon(*a);
    // Setting the same polygon again must not add a second reference, or the polygon would outlive
    // the curve that let go of it once.
    curve->setPolygon(*a);
    EXPECT_EQ(a->getReferenceCount(), countA + 1);
    EXPECT_EQ(curve->getPolygon(), a);
    EXPECT_EQ(curve->getPointsNumber(), 3u);
    EXPECT_EQ(curve->getXMin(), 0.0);
    EXPECT_EQ(curve->getXMax(), 2.0);
    EXPECT_EQ(curve->getYMax(), 1.0);
    EXPECT_EQ((*curve->getX())[1], 2.0);
    EXPECT_EQ((*curve->getY())[2], 1.0);

    // Changing the polygon releases the old one and takes a new snapshot: two points instead of
    // three, and a y maximum of 7 instead of 1.
    curve->setPolygon(*b);
    EXPECT_EQ(a->getReferenceCount(), countA);
    EXPECT_EQ(curve->getPointsNumber(), 2u);
    EXPECT_EQ(curve->getYMax(), 7.0);
    // Taken while the curve still holds its link, so deleting the curve must lower it by exactly
    // one.
    const auto countB = b->getReferenceCount();
    curve->Delete();
    EXPECT_EQ(b->getReferenceCount(), countB - 1);
    a->Delete();
    b->Delete();
}

TEST_F(PolygonCurves, AStraightPolygonIsDrawnAsItsPolylineUnlessHidden) {
    // Both plotters get the same polygon and differ in the shown flag alone, so a missing outline
    // in the second image is due to that flag.
    GEO_Polygon* polygon = straight({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    GUI2D_Plotter& shown = makePlotter(300, 200);
    addPolygon(shown, *polygon);
    GUI2D_Plotter& hidden = makePlotter(300, 200);
    addPolygon(hidden, *polygon, false);
    EXPECT_EQ(shown.getPlotsNumber(), 1);
    EXPECT_EQ(shown.mXMax, 2.0);
    const QImage a = render(shown);
    // The limit is deliberately loose: it proves that a line was drawn without fixing the number
    // of pixels, which depends on the margins and the pen.
    EXPECT_GT(count(a, green, 0, 0, a.width() - 1, a.height() - 1), 100);
    const QImage b = render(hidden);
    EXPECT_EQ(count(b, green, 0, 0, b.width() - 1, b.height() - 1), 0);
    polygon->Delete();
}

TEST_F(PolygonCurves, ABezierPolygonSitsOnItsDataWhateverTheDimensionFactors) {
    // Collinear, evenly spaced points: the fitted splines are the straight segments, so the
    // sampled Bezier curve must cover the straight polyline's pixels. Values of 1e5 make the
    // panel divide its view by a dimension factor.
    const std::vector<std::pair<double, double>> xy = {
        {0, 0}, {1e5, 0.5e5}, {2e5, 1e5}, {3e5, 1.5e5}};
    GEO_Polygon* line = straight(xy);
    GEO_BezierPolygon* curve = bezier(xy);
    GUI2D_Plotter& reference = makePlotter(300, 200);
    addPolygon(reference, *line);
    GUI2D_Plotter& sampled = makePlotter(300, 200);
    addPolygon(sampled, *curve);
    const QImage r = render(reference);
    const QImage s = render(sampled);
    // Without a factor above 1 the images could agree even if the sampling ignored the factors, so
    // the test stops here rather than pass for the wrong reason.
    ASSERT_GT(sampled.mXadim, 1.0);
    int both = 0, drawn = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (isColour(s, x, y, green)) {
                ++drawn;
                // A sampled pixel counts as covered when the reference has green at the same place
                // or at one of its four direct neighbours, which allows for the two drawings
                // rounding to pixels differently.
                both += isColour(r, x, y, green) || isColour(r, x + 1, y, green) ||
                                isColour(r, x - 1, y, green) || isColour(r, x, y + 1, green) ||
                                isColour(r, x, y - 1, green)
                            ? 1
                            : 0;
            }
    // Needed beside the ratio below, which an empty image would meet with 0 >= 0.
    EXPECT_GT(drawn, 100);
    // Integer arithmetic: for 200 drawn pixels at least 190 must be covered.
    EXPECT_GE(both, drawn * 95 / 100);
    line->Delete();
    curve->Delete();
}

TEST_F(PolygonCurves, BezierEdgesOutsideTheViewOrHiddenDrawNothing) {
    GEO_BezierPolygon* curve = bezier({{0, 0}, {1, 1}, {2, 0}, {3, 1}});
    GUI2D_Plotter& p = makePlotter(300, 200);
    addPolygon(p, *curve);
    // Partly in view: the visible pieces are drawn.
    showView(p, 1.5, -1.0, 4.0, 2.0);
    // The view starts at x = 1.5, so the edge from 1 to 2 is cut, the edge from 2 to 3 is inside
    // and the edge from 0 to 1 is outside.
    QImage image = render(p);
    EXPECT_GT(count(image, green, 0, 0, image.width() - 1, image.height() - 1), 50);
    // Wholly right of every vertex.
    showView(p, 10.0, -1.0, 12.0, 2.0);
    image = render(p);
    EXPECT_EQ(count(image, green, 0, 0, image.width() - 1, image.height() - 1), 0);
    // Back to the first view, hidden: the view repaints without the curve.
    (*p.getCurves())[0].setShown(false);
    // Returns to the view in which green pixels were found above, so the count of 0 now comes from
    // the hidden flag and not from the position.
    p.back();
    image = render(p);
    EXPECT_EQ(count(image, green, 0, 0, image.width() - 1, image.height() - 1), 0);
    curve->Delete();
}

TEST_F(PolygonCurves, WithoutAViewOrAPolygonNothingIsDrawn) {
    GEO_BezierPolygon* polygon = bezier({{0, 0}, {1, 1}, {2, 0}});
    GUI2D_Plotter& p = makePlotter();
    // The next two draws rely on this: without a curve added to the plotter there is no view in
    // its history.
    ASSERT_EQ(p.mDrawingBoxes->size(), 0u);
    GUI2D_Polygon* curve = GUI2D_Polygon::New();
    // The curve has no polygon yet, and draw must simply return.
    curve->draw(p);
    curve->setPolygon(polygon);
    // An empty view history is no view to sample in.
    curve->draw(p);
    // Null drops the link, after which the curve reports no polygon.
    curve->setPolygon(nullptr);
    EXPECT_EQ(curve->getPolygon(), nullptr);
    curve->Delete();
    polygon->Delete();
}

// The pixel length is cut down to a whole number (49.9 gives 49) and limited by the second
// argument (1e9 gives 400). A negative length gives 0; it has to be caught before the conversion,
// because C++ leaves converting a negative floating-point value to an unsigned type undefined.
TEST(PolygonSampling, TheSampleCountFollowsThePixelLengthUpToTheAreasLargerSide) {
    EXPECT_EQ(GUI2D_Polygon::sampleCount(0.5 * 100.0, 400), 50u);
    EXPECT_EQ(GUI2D_Polygon::sampleCount(49.9, 400), 49u);
    EXPECT_EQ(GUI2D_Polygon::sampleCount(1e9, 400), 400u);
    EXPECT_EQ(GUI2D_Polygon::sampleCount(-1.0, 400), 0u);
}

using PolygonWindows = PlotWindowTest;

TEST_F(PolygonWindows, ThePlotWindowAddsAShownOpaquePolygonCurve) {
    GUI2D_PlotterWindow& w = makeWindow();
    GEO_Polygon* polygon = straight({{-1, 2}, {3, 4}});
    COM_Color* c = COM_Color::New(10, 20, 30, 40);
    w.addPlot(*polygon, "outline", *c);
    ASSERT_EQ(w.getPlotsNumber(), 1);
    // The cast checks that the window stored a polygon curve, since a plain curve would give null
    // here.
    auto* curve = dynamic_cast<GUI2D_Polygon*>(w.getPlotter()->getCurves()->get(0));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->getPolygon(), polygon);
    EXPECT_TRUE(curve->isShown());
    EXPECT_EQ(curve->getName(), "outline");
    // The curve has a colour object of its own with the same components, unlike addPlot of the
    // plotter, which shares the object it is given.
    EXPECT_NE(curve->getColor(), c);
    EXPECT_EQ(curve->getColor()->getBlue(), 30);
    EXPECT_EQ(w.getPlotter()->mXMin, -1.0);
    c->Delete();
    polygon->Delete();
}
