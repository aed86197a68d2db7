// Points: construction, location, vector, rotation, translation and homothety.
#include "GEO_Point.h"
#include "GeometryTest.h"

#include <cmath>
#include <numbers>

namespace {

using PointTest = GeometryTest;

// The form of New decides the dimension: no arguments give the plane origin (0, 0), three numbers
// a space point, and the copy form takes over the source's coordinates. A null source gives the
// same point as no arguments.
TEST_F(PointTest, ConstructionGivesTheDimensionOfItsForm) {
    GEO_Point* origin = GEO_Point::New();
    GEO_Point* three = GEO_Point::New(1, 2, 3);
    GEO_Point* copy = GEO_Point::New(*three);
    GEO_Point* fromNull = GEO_Point::New(static_cast<const GEO_Point*>(nullptr));
    EXPECT_TRUE(near(origin, {0, 0}));
    EXPECT_TRUE(near(three, {1, 2, 3}));
    EXPECT_TRUE(near(copy, {1, 2, 3}));
    // The copy has the same coordinates as its source and still isn't equal to it, so isEqualTo
    // can't stand in for a comparison of coordinates.
    EXPECT_FALSE(copy->isEqualTo(three));
    EXPECT_TRUE(near(fromNull, {0, 0}));
    EXPECT_TRUE(three->instanceOf("GEO_Point"));
    EXPECT_TRUE(three->instanceOf("LA_RealVector"));
    EXPECT_TRUE(three->instanceOf("GEO_Object"));
    for (GEO_Point* p : {origin, three, copy, fromNull})
        p->Delete();
}

// The dimension follows the last call in both directions: 3 to 2, back to 3, then 2 again from the
// copied point. A null source leaves the location as it was.
TEST_F(PointTest, SetLocationTakesTheDimensionOfItsForm) {
    GEO_Point* p = GEO_Point::New(1, 2, 3);
    p->setLocation(5, 6);
    EXPECT_TRUE(near(p, {5, 6}));
    p->setLocation(7, 8, 9);
    EXPECT_TRUE(near(p, {7, 8, 9}));
    GEO_Point* q = GEO_Point::New(4, 5);
    p->setLocation(*q);
    EXPECT_TRUE(near(p, {4, 5}));
    p->setLocation(static_cast<const GEO_Point*>(nullptr));
    EXPECT_TRUE(near(p, {4, 5}));
    p->Delete();
    q->Delete();
}

struct VectorCase {
    std::vector<double> from, to, expected;
};

// The point becomes the target minus itself. For (1, 1, 1) and (4, 5) the missing z counts as 0,
// which gives 4 - 1, 5 - 1 and 0 - 1, so (3, 4, -1).
TEST_F(PointTest, VectorCountsMissingCoordinatesAsZero) {
    const VectorCase cases[] = {
        {{1, 1}, {4, 5, 6}, {3, 4, 6}},
        {{1, 1, 1}, {4, 5}, {3, 4, -1}},
        {{2}, {5, 1}, {3, 1}},
        {{1, 2}, {1, 2}, {0, 0}},
    };
    for (const VectorCase& c : cases) {
        COM_Array<GEO_Point>* pts = points({c.from, c.to});
        pts->get(0)->vector(*pts->get(1));
        EXPECT_TRUE(near(pts->get(0), c.expected));
        pts->Delete();
    }
}

TEST_F(PointTest, HomothetyScalesAboutTheCentre) {
    GEO_Point* C = GEO_Point::New(1, 1);
    GEO_Point* p = GEO_Point::New(2, 3);
    // The offset from the centre is multiplied by the factor: (1, 1) + 2 * (1, 2) = (3, 5).
    p->homothetize(*C, 2);
    EXPECT_TRUE(near(p, {3, 5}));
    p->homothetize(*C, 0);
    EXPECT_TRUE(near(p, {1, 1}));
    // The factor 0 has collapsed the point onto the centre, so it needs a new location before the
    // next step can show anything.
    p->setLocation(2, 3);
    p->homothetize(*p, 5); // about itself: it stays
    EXPECT_TRUE(near(p, {2, 3}));
    p->homothetize(static_cast<const GEO_Point*>(nullptr), 3);
    EXPECT_TRUE(near(p, {2, 3}));
    C->Delete();
    p->Delete();
}

/// Rodrigues' rotation of p about the unit axis a through c, written out as a matrix.
std::vector<double> rotated(std::vector<double> p, std::vector<double> c, std::vector<double> a,
                            double theta) {
    // Only the offset from the centre turns; the centre is added back in the result. All three
    // vectors must have three coordinates, since indices 0 to 2 are read without a check.
    const double x = p[0] - c[0], y = p[1] - c[1], z = p[2] - c[2];
    const double C = std::cos(theta), S = std::sin(theta), t = 1 - C;
    const double ax = a[0], ay = a[1], az = a[2];
    // For p = (1, 0, 0), centre 0, axis (0, 0, 1) and a quarter turn, C = 0, S = 1 and t = 1, so
    // only S * az * x remains and the result is (0, 1, 0).
    return {c[0] + (t * ax * ax + C) * x + (t * ax * ay - S * az) * y + (t * ax * az + S * ay) * z,
            c[1] + (t * ax * ay + S * az) * x + (t * ay * ay + C) * y + (t * ay * az - S * ax) * z,
            c[2] + (t * ax * az - S * ay) * x + (t * ay * az + S * ax) * y + (t * az * az + C) * z};
}

struct RotationCase {
    std::vector<double> point, centre, axis;
    double theta;
};

TEST_F(PointTest, RotationMatchesTheRotationMatrix) {
    // Gives (s, s, s) length 1, as the matrix in rotated needs a unit axis. The other axes are of
    // unit length too, for example 0.36 + 0.64 = 1.
    const double s = 1 / std::sqrt(3.0);
    const RotationCase cases[] = {
        {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}, std::numbers::pi / 2},
        {{1, 2, 3}, {0, 0, 0}, {s, s, s}, 0.7},
        {{-2, 0.5, 4}, {1, -1, 2}, {0, 1, 0}, -1.3},
        {{3, 3, 3}, {1, 1, 1}, {s, s, s}, 2.0}, // on the axis: stays
        {{0.25, -4, 1}, {2, 2, -2}, {0.6, 0, 0.8}, std::numbers::pi},
    };
    for (const RotationCase& c : cases) {
        COM_Array<GEO_Point>* pts = points({c.point, c.centre, c.axis});
        pts->get(0)->rotate(*pts->get(1), *pts->get(2), c.theta);
        EXPECT_TRUE(near(pts->get(0), rotated(c.point, c.centre, c.axis, c.theta), 1e-12));
        pts->Delete();
    }
}

// The plane point counts as (1, 0, 0) and comes out with three coordinates. The tolerance is
// needed because cos(pi / 2) isn't exactly 0 in floating point.
TEST_F(PointTest, RotationOfAPlanePointAboutASpaceAxisIsThreeDimensional) {
    COM_Array<GEO_Point>* pts = points({{1, 0}, {0, 0, 1}});
    pts->get(0)->rotate(*pts->get(1), std::numbers::pi / 2);
    EXPECT_TRUE(near(pts->get(0), {0, 1, 0}, 1e-15));
    pts->Delete();
}

TEST_F(PointTest, RotationPointerFormsIgnoreAMissingAxis) {
    COM_Array<GEO_Point>* pts = points({{1, 0, 0}, {1, 1, 0}, {0, 0, 1}});
    GEO_Point& p = *pts->get(0);
    p.rotate(pts->get(1), nullptr, 1.0);
    EXPECT_TRUE(near(p, {1, 0, 0}));
    p.rotate(static_cast<const GEO_Point*>(nullptr), 1.0);
    EXPECT_TRUE(near(p, {1, 0, 0}));
    // A null centre turns about the origin.
    p.rotate(nullptr, pts->get(2), std::numbers::pi / 2);
    EXPECT_TRUE(near(p, {0, 1, 0}, 1e-15));
    // About (1, 1, 0): (0, 1) is one unit to the left of the centre and ends one unit below.
    p.rotate(pts->get(1), pts->get(2), std::numbers::pi / 2);
    // The offset (0, 1) - (1, 1) = (-1, 0) turns to (0, -1), and adding the centre gives (1, 0).
    EXPECT_TRUE(near(p, {1, 0, 0}, 1e-15));
    pts->Delete();
}

TEST_F(PointTest, RotationAboutItsOwnAxisPointWorksOnCopies) {
    GEO_Point* p = GEO_Point::New(0, 0, 1);
    // The axis argument is the object being changed, so its coordinates have to be taken before
    // the first one is written.
    p->rotate(*p, std::numbers::pi / 3); // the point is its own axis: it lies on it
    EXPECT_TRUE(near(p, {0, 0, 1}, 1e-15));
    p->Delete();
}

// The plane point gets a z of 0 before the sum: (1 + 1, 2 + 1, 0 + 1) = (2, 3, 1). A null vector
// moves nothing.
TEST_F(PointTest, TranslationTakesTheLargerDimension) {
    COM_Array<GEO_Point>* pts = points({{1, 2}, {1, 1, 1}});
    pts->get(0)->translate(*pts->get(1));
    EXPECT_TRUE(near(pts->get(0), {2, 3, 1}));
    pts->get(0)->translate(static_cast<const GEO_Point*>(nullptr));
    EXPECT_TRUE(near(pts->get(0), {2, 3, 1}));
    pts->Delete();
}

} // namespace
