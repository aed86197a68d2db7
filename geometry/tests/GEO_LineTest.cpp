// Straight lines: creation forms, points and samples along the segment, length, offset and
// the crossing with a line or plane.
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Vertex.h"
#include "GeometryTest.h"

#include <cmath>

namespace {

// Checks straight lines against values worked out by hand. Points, samples and crossings all use
// one parameter t along start + t (end - start), with 0 at the start and 1 at the end. Most tests
// build their line from two coordinate lists through the static helper and release it themselves;
// the length of a list decides how many coordinates its point has.
class LineTest : public GeometryTest {
protected:
    /// A line between new vertices holding new points with these coordinates.
    static GEO_Line* line(std::vector<double> a, std::vector<double> b) {
        COM_Array<GEO_Point>* pts = points({a, b});
        GEO_Line* l = GEO_Line::New(pts->get(0), pts->get(1));
        // The line's vertices hold the points by now, so these outlive the array.
        pts->Delete();
        return l;
    }
};

TEST_F(LineTest, PointsAlongTheSegment) {
    GEO_Line* l = line({0, 0}, {2, 4});
    GEO_Point* p = GEO_Point::New(7, 7, 7);
    l->computePoint(0.5, *p);
    EXPECT_TRUE(near(p, {1, 2}));
    l->computePoint(1.5, *p); // beyond the end along the same line
    EXPECT_TRUE(near(p, {3, 6}));
    EXPECT_DOUBLE_EQ(l->getLength(), std::sqrt(20.0));
    GEO_Line* open = GEO_Line::New();
    open->computePoint(0.5, *p);
    EXPECT_TRUE(near(p, {3, 6})); // unchanged without end points
    EXPECT_DOUBLE_EQ(open->getLength(), 0);
    open->Delete();
    p->Delete();
    l->Delete();
}

TEST_F(LineTest, SamplesStopOneStepShortOfTheEnd) {
    GEO_Line* l = line({0, 0}, {2, 4});
    double x[4], y[4];
    // Sample i lies at t0 + i (t1 - t0) / n. Four samples from 0 to 1 fall on 0, 0.25, 0.5 and
    // 0.75, so x ends at 1.5 and not at 2.
    l->computePoints(0, 1, 4, x, y);
    const double ex[] = {0, 0.5, 1, 1.5}, ey[] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i], ex[i], 1e-15);
        EXPECT_NEAR(y[i], ey[i], 1e-15);
    }
    // The step is now 0.125, so the second sample has t = 0.625 and x = 1.25.
    l->computePoints(0.5, 1, 4, x, y);
    EXPECT_DOUBLE_EQ(x[0], 1);
    EXPECT_DOUBLE_EQ(y[0], 2);
    EXPECT_DOUBLE_EQ(x[1], 1.25);
    double untouched = 42;
    // No samples means no writes, so one double can stand for both arrays.
    l->computePoints(0, &untouched, &untouched);
    EXPECT_EQ(untouched, 42);
    l->Delete();

    GEO_Line* space = line({0, 0, 0}, {2, 4, 6});
    double z[2];
    // The short form runs from 0 to 1, which puts the second of two samples in the middle.
    space->computePoints(2, x, y, z);
    EXPECT_DOUBLE_EQ(x[1], 1);
    EXPECT_DOUBLE_EQ(y[1], 2);
    EXPECT_DOUBLE_EQ(z[1], 3);
    EXPECT_DOUBLE_EQ(z[0], 0);
    space->Delete();
}

TEST_F(LineTest, OneCoordinatePointsReadTheOthersAsZero) {
    // The engine's grid lines run between one-coordinate points.
    GEO_Line* l = line({1}, {3});
    double x[2], y[2], z[2];
    l->computePoints(2, x, y, z);
    EXPECT_DOUBLE_EQ(x[0], 1);
    EXPECT_DOUBLE_EQ(x[1], 2);
    EXPECT_DOUBLE_EQ(y[1], 0);
    EXPECT_DOUBLE_EQ(z[1], 0);
    EXPECT_DOUBLE_EQ(l->getLength(), 2);
    GEO_Point* p = GEO_Point::New();
    l->computePoint(0.25, *p);
    EXPECT_TRUE(near(p, {1.5}));
    p->Delete();
    l->Delete();
}

TEST_F(LineTest, CreationForms) {
    GEO_Point* A = GEO_Point::New(1, 1);
    // A null point still gives the line a vertex at that end, one that holds no point.
    GEO_Line* fromPoints = GEO_Line::New(A, nullptr);
    EXPECT_EQ(fromPoints->getStartingPoint(), A);
    EXPECT_EQ(fromPoints->getEndingPoint(), nullptr);
    EXPECT_NE(fromPoints->getEndingVertex(), nullptr);
    GEO_Line* copy = GEO_Line::New(*fromPoints);
    EXPECT_NE(copy->getStartingPoint(), A);
    EXPECT_TRUE(near(copy->getStartingPoint(), {1, 1}));
    // The copy gets points of its own, and the missing end becomes the origin.
    EXPECT_TRUE(near(copy->getEndingPoint(), {0, 0}));
    GEO_Curve* instance = copy->NewCurveInstance();
    EXPECT_TRUE(instance->instanceOf("GEO_Line"));
    EXPECT_NE(instance->getStartingVertex(), copy->getStartingVertex());
    // The 8 is the length of GEO_Line, put in front as the Itanium C++ ABI of GCC and Clang does
    // for type names.
    EXPECT_EQ(instance->getClassName(), "8GEO_Line");
    for (GEO_Curve* c :
         {static_cast<GEO_Curve*>(fromPoints), static_cast<GEO_Curve*>(copy), instance})
        c->Delete();
    A->Delete();
}

// A line or plane through O with normal N, and what intersect should report for it: the number n
// of counted crossings and the parameter t.
struct CrossingCase {
    std::vector<double> N, O;
    unsigned long n;
    double t; // t[0] after the call (NAN: left as it was)
};

TEST_F(LineTest, CrossingWithAStraightLine) {
    // With the line from (0, 0) to (2, 0), t = N.(O - start) / N.(end - start). O at x = -2e-13
    // gives t = -1e-13, which is counted and clamped to 0; x = -1e-11 gives -5e-12, which is not
    // counted and stays unclamped. Parallel directions make the divisor 0.
    const CrossingCase cases[] = {
        {{1, 0}, {1, 0}, 1, 0.5},
        {{1, 0}, {3, 0}, 0, 1.5},    // outside the segment: unclamped, not counted
        {{0, 1}, {0, 1}, 0, NAN},    // parallel
        {{1, 0}, {2, 0}, 1, 1},      // at the end point
        {{1, 0}, {-2e-13, 0}, 1, 0}, // just before the start: inside the window, clamped
        {{1, 0}, {-1e-11, 0}, 0, -5e-12},
    };
    GEO_Line* l = line({0, 0}, {2, 0});
    for (const CrossingCase& c : cases) {
        COM_Array<GEO_Point>* pts = points({c.N, c.O});
        double t[1] = {-99};
        unsigned long n = 7;
        l->intersect(*pts->get(0), *pts->get(1), t, n);
        EXPECT_EQ(n, c.n);
        if (std::isnan(c.t))
            EXPECT_EQ(t[0], -99);
        else
            EXPECT_NEAR(t[0], c.t, 1e-15);
        GEO_Point* I = GEO_Point::New(5, 5);
        EXPECT_EQ(l->intersect(*pts->get(0), *pts->get(1), *I), c.n == 1);
        if (c.n == 1)
            EXPECT_TRUE(near(I, {2 * c.t, 0}));
        else
            EXPECT_TRUE(near(I, {5, 5}));
        I->Delete();
        pts->Delete();
    }
    l->Delete();
}

TEST_F(LineTest, OffsetAloneMovesBothEndsAlongTheNormal) {
    GEO_Line* l = line({0, 0}, {1, 0});
    GEO_Point* axe = GEO_Point::New(0, 0, 1);
    COM_Map<unsigned long, GEO_Object>* moved = COM_Map<unsigned long, GEO_Object>::New();
    // The ends move along direction x axe: (1, 0, 0) x (0, 0, 1) = (0, -1, 0), times the distance
    // 2.
    l->offset(*moved, *axe, 2);
    EXPECT_TRUE(near(l->getStartingPoint(), {0, -2, 0}));
    EXPECT_TRUE(near(l->getEndingPoint(), {1, -2, 0}));
    EXPECT_EQ(moved->size(), 2u); // the points; the curve is entered by its polygon
    l->offset(*moved, *axe, 2);   // already moved in this map
    // Without the map both ends would now be at y = -4.
    EXPECT_TRUE(near(l->getStartingPoint(), {0, -2, 0}));
    moved->Delete();
    axe->Delete();
    l->Delete();
}

} // namespace
