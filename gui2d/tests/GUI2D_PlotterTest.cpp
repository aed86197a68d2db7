// The plotter's curves and their combined statistics: first curve replacing the start bounds,
// later ones combined, running mean of the mean steps, normalisation by name, and the colour
// links of the curves.
#include "GEO_Box.h"
#include "GEO_Point.h"
#include "GUI2D_Curve.h"
#include "PlotTest.h"

#include <vector>

namespace {
// Returns 0, step, 2 * step and so on, n values in all, so the mean step of a curve built from it
// equals step. With n = 0 the result is empty.
std::vector<double> ramp(int n, double step) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(step * i);
    return v;
}
} // namespace

using Plotter = PlotTest;

TEST_F(Plotter, NewPlotterReportsTheStartBoundsAndNoStatistics) {
    GUI2D_Plotter& p = makePlotter();
    GEO_Box* box = GEO_Box::New();
    p.computeBoundingBox(*box);
    // A plotter without curves still reports a usable box, the square from -1 to 1. The view
    // history is empty at this point, which the index -1 below stands for.
    EXPECT_EQ(box->getMinPoint().getValue(0), -1.0);
    EXPECT_EQ(box->getMinPoint().getValue(1), -1.0);
    EXPECT_EQ(box->getMaxPoint().getValue(0), 1.0);
    EXPECT_EQ(box->getMaxPoint().getValue(1), 1.0);
    box->Delete();
    EXPECT_EQ(p.getPlotsNumber(), 0);
    EXPECT_EQ(p.getMinPointsNumber(), 0u);
    EXPECT_EQ(p.getMaxPointsNumber(), 0u);
    EXPECT_EQ(p.getMeanDeltaX(), 0.0);
    EXPECT_EQ(p.getMaxDeltaY(), 0.0);
    EXPECT_EQ(p.mCurrentIndexBox, -1);
    EXPECT_TRUE(p.isLegendsPrinted());
    EXPECT_FALSE(p.isSubTitlesPrinted());
    EXPECT_TRUE(p.instanceOf("GUI2D_Plotter"));
    EXPECT_TRUE(p.instanceOf("GUI2D_DrawPanel"));
}

// Steps are signed differences between neighbouring values: the y values 0, 0.5, 0.25 give the
// steps 0.5 and -0.25, so the smallest y step is -0.25 and not 0.25.
TEST_F(Plotter, FirstCurveReplacesTheStartBoundsLaterOnesCombine) {
    GUI2D_Plotter& p = makePlotter();
    addCurve(p, {0.1, 0.2, 0.4}, {0.0, 0.5, 0.25}, "a");
    // Had the start bounds been combined with the curve instead of replaced, the x range would
    // read -1 to 1 here.
    EXPECT_EQ(p.mXMin, 0.1);
    EXPECT_EQ(p.mXMax, 0.4);
    EXPECT_EQ(p.mYMin, 0.0);
    EXPECT_EQ(p.mYMax, 0.5);
    EXPECT_DOUBLE_EQ(p.getMinDeltaX(), 0.1);
    EXPECT_DOUBLE_EQ(p.getMaxDeltaX(), 0.2);
    EXPECT_DOUBLE_EQ(p.getMinDeltaY(), -0.25);
    EXPECT_EQ(p.mCurrentIndexBox, 0);
    // This curve widens the x range on the left only, and its y range 0.2 to 0.3 lies inside the
    // present one, so mYMax must stay at 0.5. Its single x step, 0.3 - (-2.0) = 2.3, becomes the
    // largest.
    addCurve(p, {-2.0, 0.3}, {0.2, 0.3}, "b");
    EXPECT_EQ(p.mXMin, -2.0);
    EXPECT_EQ(p.mXMax, 0.4);
    EXPECT_EQ(p.mYMax, 0.5);
    EXPECT_DOUBLE_EQ(p.getMaxDeltaX(), 2.3);
    // Every added curve leaves one view in the history.
    EXPECT_EQ(p.mCurrentIndexBox, 1);
    EXPECT_EQ(p.mDrawingBoxes->size(), 2u);
    EXPECT_EQ(p.getPlotsNumber(), 2);
}

TEST_F(Plotter, PointCountsAreTheSmallerValueCount) {
    GUI2D_Plotter& p = makePlotter();
    addCurve(p, ramp(100, 1.0), ramp(100, 1.0), "long");
    // The 40 x values have 30 y values as partners, so this curve counts as 30 points.
    addCurve(p, ramp(40, 1.0), ramp(30, 1.0), "short");
    EXPECT_EQ(p.getMinPointsNumber(), 30u);
    EXPECT_EQ(p.getMaxPointsNumber(), 100u);
    EXPECT_EQ((*p.getCurves())[1].getPointsNumber(), 30u);
    GUI2D_Curve* empty = GUI2D_Curve::New();
    EXPECT_EQ(empty->getPointsNumber(), 0u);
    empty->Delete();
}

TEST_F(Plotter, MeanStepIsTheAverageOfTheCurvesMeanSteps) {
    struct Case {
        std::vector<double> steps;
        double mean;
    };
    // The three-curve case is the telling one: (1 + 2 + 6) / 3 = 3, whereas averaging each new
    // step with the previous mean would give ((1 + 2) / 2 + 6) / 2 = 3.75. With two curves both
    // ways agree.
    const Case cases[] = {{{1.0, 3.0}, 2.0}, {{1.0, 2.0, 6.0}, 3.0}};
    for (const Case& c : cases) {
        GUI2D_Plotter& p = makePlotter();
        for (double step : c.steps)
            addCurve(p, ramp(10, step), ramp(10, 1.0), "c");
        EXPECT_DOUBLE_EQ(p.getMeanDeltaX(), c.mean);
        EXPECT_DOUBLE_EQ(p.getMeanDeltaY(), 1.0);
        // Recomputing over the same curves must start the mean afresh. If the earlier count or sum
        // were carried over, the result could drift with each call.
        p.computeBounds();
        EXPECT_DOUBLE_EQ(p.getMeanDeltaX(), c.mean);
    }
}

TEST_F(Plotter, CurveDivisionOfOneAxis) {
    GUI2D_Plotter& p = makePlotter();
    addCurve(p, {0.0, 1.0}, {2.0, 6.0}, "c");
    GUI2D_Curve& c = (*p.getCurves())[0];
    // A zero divisor leaves the values and the statistics as they were.
    c.divideYValues(0.0);
    EXPECT_EQ(c.getYMax(), 6.0);
    // The values 2 and 6 become 1 and 3, and the cached extremes and the mean step (4 before, 2
    // now) have to follow.
    c.divideYValues(2.0);
    EXPECT_EQ((*c.getY())[0], 1.0);
    EXPECT_EQ((*c.getY())[1], 3.0);
    EXPECT_EQ(c.getYMin(), 1.0);
    EXPECT_EQ(c.getYMax(), 3.0);
    EXPECT_EQ(c.getMeanDeltaY(), 2.0);
    EXPECT_EQ(c.getAbsYMax(), 3.0);
    // A negative divisor reverses the order: 0 and 1 become 0 and -1, so the old maximum supplies
    // the new minimum.
    c.divideXValues(-1.0);
    EXPECT_EQ(c.getXMin(), -1.0);
    EXPECT_EQ(c.getXMax(), 0.0);
}

TEST_F(Plotter, NormalisationDividesTheCurvesWhoseNameContainsTheSearch) {
    GUI2D_Plotter& p = makePlotter();
    addCurve(p, {0.0, 1.0}, {0.0, 4.0}, "Ex probe 1");
    addCurve(p, {0.0, 1.0}, {0.0, 4.0}, "Ey probe 1");
    addCurve(p, {0.0, 1.0}, {0.0, 8.0}, "Ex probe 2");
    // Adding the curves has already filled the history, so the checks below compare against this
    // count rather than a fixed number.
    const long views = static_cast<long>(p.mDrawingBoxes->size());
    // Curves 0 and 2 match: 4 / 2 = 2 and 8 / 2 = 4. Curve 1 keeps its 4, so the common maximum
    // falls from 8 to 4, and the whole operation adds one view, not one per curve.
    p.curvesYNormalization("Ex", 2.0);
    EXPECT_EQ((*p.getCurves())[0].getYMax(), 2.0);
    EXPECT_EQ((*p.getCurves())[1].getYMax(), 4.0);
    EXPECT_EQ((*p.getCurves())[2].getYMax(), 4.0);
    EXPECT_EQ(p.mYMax, 4.0);
    EXPECT_EQ(static_cast<long>(p.mDrawingBoxes->size()), views + 1);
    // No match: neither bounds nor view change.
    p.curvesYNormalization("Ez", 2.0);
    EXPECT_EQ(static_cast<long>(p.mDrawingBoxes->size()), views + 1);
    EXPECT_EQ(p.mYMax, 4.0);
    // The empty search matches every curve.
    p.curvesYNormalization("", 4.0);
    EXPECT_EQ(p.mYMax, 1.0);
}

TEST_F(Plotter, CurvesShareAColourAndReleaseIt) {
    GUI2D_Plotter& p = makePlotter();
    COM_Color* colour = COM_Color::New(10, 20, 30);
    LA_RealVector* v = LA_RealVector::New(3);
    p.addPlot(*v, *v, "a", true, *colour);
    p.addPlot(*v, *v, "b", false, *colour);
    v->Delete();
    // One reference belongs to the test and one to each of the two curves.
    EXPECT_EQ(colour->getReferenceCount(), 3);
    GUI2D_Curve& a = (*p.getCurves())[0];
    EXPECT_EQ(a.getColor(), colour);
    EXPECT_EQ(a.getName(), "a");
    EXPECT_TRUE(a.isShown());
    EXPECT_FALSE((*p.getCurves())[1].isShown());
    a.setColor(*colour); // the same colour: no second reference
    EXPECT_EQ(colour->getReferenceCount(), 3);
    // Resetting gives back the link of this curve; the test's reference and that of curve "b"
    // remain.
    a.resetColor();
    EXPECT_EQ(a.getColor(), nullptr);
    EXPECT_EQ(colour->getReferenceCount(), 2);
    colour->Delete();
}

TEST_F(Plotter, ModelToScreenAndBack) {
    GUI2D_Plotter& p = makePlotter(400, 300);
    p.mWestSize = 40;
    p.mNorthSize = 20;
    p.mEastSize = 10;
    p.mSouthSize = 30;
    // The origin and size of the graphics area are derived from the borders here, so a border
    // change has no effect on them until this call. Width 400 - 40 - 10 = 350, height 300 - 20 -
    // 30 = 250.
    p.updateGraphicsArea();
    EXPECT_EQ(p.mGraphicsOrigin, QPoint(40, 20));
    EXPECT_EQ(p.mGraphicsWidth, 350);
    EXPECT_EQ(p.mGraphicsHeight, 250);
    // Default view [0, 1] x [0, 1]: 350 and 250 pixels per unit, y upwards.
    struct Case {
        double x, y, sx, sy;
    };
    // The centre maps to 40 + 0.5 * 350 = 215 and 20 + (1 - 0.5) * 250 = 145. The last point lies
    // outside the view and is converted without clipping: 40 - 350 = -310 and 20 - 250 = -230.
    const Case cases[] = {
        {0.0, 1.0, 40, 20}, {1.0, 0.0, 390, 270}, {0.5, 0.5, 215, 145}, {-1.0, 2.0, -310, -230}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(p.xConvertInGraphics(c.x), c.sx);
        EXPECT_DOUBLE_EQ(p.yConvertInGraphics(c.y), c.sy);
        double x, y;
        p.pointConvert(static_cast<int>(c.sx), static_cast<int>(c.sy), x, y);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
    GEO_Point* model = GEO_Point::New(0.5, 0.5);
    GEO_Point* screen = GEO_Point::New();
    p.pointConvertInGraphics(*model, *screen);
    EXPECT_EQ(screen->getValue(0), 215.0);
    EXPECT_EQ(screen->getValue(1), 145.0);
    // Pixel (390, 20) is the upper right corner of the area, hence model point (1, 1). The point
    // passed in is overwritten with the result.
    p.pointConvert(QPoint(390, 20), *model);
    EXPECT_EQ(model->getValue(0), 1.0);
    EXPECT_EQ(model->getValue(1), 1.0);
    model->Delete();
    screen->Delete();
    // A panel smaller than its borders has an empty graphics area.
    p.resize(30, 30);
    // The borders take 50 pixels in each direction, so 30 - 50 would be negative; the size is held
    // at 0. The rendering below must cope with such an area.
    p.updateGraphicsArea();
    EXPECT_EQ(p.mGraphicsWidth, 0);
    EXPECT_EQ(p.mGraphicsHeight, 0);
    render(p);
}

TEST_F(Plotter, OrthonormalScaleWidensTheOtherExtent) {
    struct Case {
        double width, height;
        double scale, shownWidth, shownHeight;
    };
    // Graphics area 400 x 300 (no borders).
    const Case cases[] = {{2.0, 1.0, 200.0, 2.0, 1.5},
                          {1.0, 2.0, 150.0, 400.0 / 150.0, 2.0},
                          {4.0, 3.0, 100.0, 4.0, 3.0},
                          {0.0, 0.0, 300.0, 400.0 / 300.0, 1.0}};
    for (const Case& c : cases) {
        // The panel is 10 pixels wider than the 400 pixel area, since that much of the width is
        // not part of the area by default. The same 10 pixels leave nothing of the 10 pixel wide
        // panel further down.
        GUI2D_Plotter& p = makePlotter(410, 300);
        p.mOrthonormee = true;
        p.mWidth = c.width;
        p.mHeight = c.height;
        // mWidth and mHeight are input and output: the requested extents go in and the shown ones
        // replace them, so they must be set before this call.
        p.updateGraphicsArea();
        EXPECT_DOUBLE_EQ(p.mScaleX, c.scale);
        EXPECT_DOUBLE_EQ(p.mScaleY, c.scale);
        EXPECT_DOUBLE_EQ(p.mWidth, c.shownWidth);
        EXPECT_DOUBLE_EQ(p.mHeight, c.shownHeight);
    }
    GUI2D_Plotter& p = makePlotter(10, 10);
    p.mOrthonormee = true;
    p.updateGraphicsArea(); // an empty area: no division by a zero scale
    EXPECT_EQ(p.mWidth, 1.0);
    EXPECT_EQ(p.mScaleX, 0.0);
}
