// Cubic Bezier splines: control points, parameter interval, end derivatives, points,
// samples, derivative, crossings, transforms, offset, copies and text.
#include "GEO_Spline.h"
#include "GEO_Point.h"
#include "GEO_Vertex.h"
#include "GeometryTest.h"

#include <cmath>
#include <numbers>

namespace {

// Each test builds its spline from the two end points, may replace its control points, and checks
// the results one coordinate at a time against bezier(), which shares no code with GEO_Spline.
class SplineTest : public GeometryTest {
protected:
    // The array that made the two points is released before returning, so the spline must hold
    // what it needs from them itself. The caller owns the result and has to Delete it.
    static GEO_Spline* spline(std::vector<double> a, std::vector<double> b) {
        COM_Array<GEO_Point>* pts = points({a, b});
        GEO_Spline* s = GEO_Spline::New(pts->get(0), pts->get(1));
        pts->Delete();
        return s;
    }
    // Writes into the control point objects the spline already has, without replacing them. Both
    // must exist, as the pointers are used unchecked; after resetControlPoint() this would
    // dereference null.
    static void setControls(GEO_Spline& s, std::vector<double> p1, std::vector<double> p2) {
        s.getControlPoint(0)->setValues(p1);
        s.getControlPoint(1)->setValues(p2);
    }
    /// The Bezier polynomial written out, as an independent reference.
    static double bezier(double a, double p1, double p2, double b, double t) {
        // The four weights add up to 1 for every t. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
        return std::pow(1 - t, 3) * a + 3 * t * std::pow(1 - t, 2) * p1 + 3 * t * t * (1 - t) * p2 +
               std::pow(t, 3) * b;
    }
};

TEST_F(SplineTest, InitialControlPointsSitAtFixedFractionsOfTheChord) {
    GEO_Spline* s = spline({0, 0}, {3, 0});
    // The fractions are 0.33 and 0.66, not exact thirds: on a chord of length 3 they give 0.99 and
    // 1.98.
    EXPECT_TRUE(near(s->getControlPoint(0), {0.99, 0}, 1e-15));
    EXPECT_TRUE(near(s->getControlPoint(1), {1.98, 0}, 1e-15));
    // An index above 1 is not refused but answers with the second control point.
    EXPECT_EQ(s->getControlPoint(5), s->getControlPoint(1));
    double x[3], y[3];
    // Three samples fall at t = 0, 0.5 and 1. The middle one is 3/8 * 0.99 + 3/8 * 1.98 + 1/8 * 3
    // = 1.48875, a little short of 1.5 because the control points are not at exact thirds.
    s->computePoints(0, 1, 3, x, y); // inclusive sampling
    EXPECT_DOUBLE_EQ(x[0], 0);
    EXPECT_DOUBLE_EQ(x[1], 1.48875);
    EXPECT_DOUBLE_EQ(x[2], 3);
    EXPECT_DOUBLE_EQ(s->getLength(), 3); // the chord
    s->Delete();

    // Without end points there is no chord to divide, yet the control points exist and lie at the
    // origin.
    GEO_Spline* bare = GEO_Spline::New();
    EXPECT_TRUE(near(bare->getControlPoint(0), {0, 0}));
    bare->Delete();
}

TEST_F(SplineTest, PointsSamplesAndDerivativeFollowTheBezierPolynomial) {
    GEO_Spline* s = spline({0, 1}, {4, -1});
    setControls(*s, {1, 3}, {2.5, -2});
    GEO_Point* p = GEO_Point::New();
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        s->computePoint(t, *p);
        EXPECT_TRUE(near(p, {bezier(0, 1, 2.5, 4, t), bezier(1, 3, -2, -1, t)}, 1e-14)) << t;
        // The derivative against a central difference of the polynomial.
        const double h = 1e-6;
        s->computeDerivativePoint(t, *p);
        // The central difference is off by a term in h squared plus rounding of roughly 1e-10, so
        // 1e-7 leaves room. It also works at t = 0 and t = 1, since the polynomial is defined
        // beyond the interval.
        EXPECT_NEAR(p->getValue(0),
                    (bezier(0, 1, 2.5, 4, t + h) - bezier(0, 1, 2.5, 4, t - h)) / (2 * h), 1e-7);
        EXPECT_NEAR(p->getValue(1),
                    (bezier(1, 3, -2, -1, t + h) - bezier(1, 3, -2, -1, t - h)) / (2 * h), 1e-7);
    }
    double x[5], y[5];
    // Both bounds are sampled, so five points give a step of (0.6 - 0.2) / (5 - 1) = 0.1.
    s->computePoints(0.2, 0.6, 5, x, y);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(x[i], bezier(0, 1, 2.5, 4, 0.2 + 0.1 * i), 1e-14);
        EXPECT_NEAR(y[i], bezier(1, 3, -2, -1, 0.2 + 0.1 * i), 1e-14);
    }
    // With one sample the step would divide by 1 - 1 = 0, so this case needs its own answer: the
    // start of the range.
    s->computePoints(0.3, 0.9, 1, x, y);
    EXPECT_NEAR(x[0], bezier(0, 1, 2.5, 4, 0.3), 1e-14);
    p->Delete();
    s->Delete();
}

TEST_F(SplineTest, ParameterIntervalScalesTheControlPoints) {
    GEO_Spline* s = spline({0, 0}, {3, 0});
    // Going from length 1 to length 2 stretches each control point away from its own end: 0 + 2 *
    // 0.99 = 1.98 and 3 + 2 * (1.98 - 3) = 0.96. This keeps the end derivatives with respect to u
    // unchanged.
    s->setParameters(0, 2);
    EXPECT_TRUE(near(s->getControlPoint(0), {1.98, 0}, 1e-15));
    EXPECT_TRUE(near(s->getControlPoint(1), {0.96, 0}, 1e-15)); // B + 2 (P2 - B)
    // Setting the same interval again must not stretch twice; a second doubling would put the
    // first control point at 3.96.
    s->setParameters(0, 2);
    EXPECT_TRUE(near(s->getControlPoint(0), {1.98, 0}, 1e-15));
    EXPECT_DOUBLE_EQ(s->getU1(), 2);
    s->Delete();

    GEO_Spline* d = spline({0, 0}, {3, 3});
    GEO_Point* der = GEO_Point::New(3, 0);
    // On an interval of length 1 a control point lies a third of the derivative from its end:
    // (0,0) + (3,0)/3 = (1,0) at the start and (3,3) - (3,0)/3 = (2,3) at the end.
    d->setBeginDerivative(*der);
    EXPECT_TRUE(near(d->getControlPoint(0), {1, 0}));
    d->setEndDerivative(*der);
    EXPECT_TRUE(near(d->getControlPoint(1), {2, 3}));
    // With these, the derivative with respect to u = U0 + t (U1 - U0) is der at both ends.
    d->setParameters(1, 3);
    GEO_Point* p = GEO_Point::New();
    d->computeDerivativePoint(0, *p);
    EXPECT_TRUE(near(p, {6, 0}, 1e-14)); // d/dt = (U1 - U0) d/du
    d->computeDerivativePoint(1, *p);
    EXPECT_TRUE(near(p, {6, 0}, 1e-14));
    p->Delete();
    der->Delete();
    d->Delete();
}

TEST_F(SplineTest, CrossingsComeFromTheCubic) {
    // An S-shaped spline crossing the x axis three times.
    GEO_Spline* s = spline({0, -1}, {3, 1});
    // The ordinates -1, 3, -3, 1 give y(t) = 20t^3 - 30t^2 + 12t - 1, with roots near 0.113, at
    // 0.5 and near 0.887.
    setControls(*s, {1, 3}, {2, -3});
    GEO_Point* N = GEO_Point::New(0, 1);
    GEO_Point* O = GEO_Point::New(0, 0);
    double t[3];
    unsigned long n = 0;
    // The line is given by its normal N and a point O on it, here the x axis. The array needs room
    // for three parameters, the most a cubic can yield.
    s->intersect(*N, *O, t, n);
    ASSERT_EQ(n, 3u);
    for (unsigned long k = 0; k < n; ++k)
        EXPECT_NEAR(bezier(-1, 3, -3, 1, t[k]), 0, 1e-12);
    GEO_Point* I = GEO_Point::New();
    EXPECT_TRUE(s->intersect(*N, *O, *I));
    // The form that returns one point picks the crossing with the smallest parameter. Taking the
    // minimum here avoids relying on the order in which t is filled.
    const double first = std::min({t[0], t[1], t[2]});
    EXPECT_NEAR(I->getValue(0), bezier(0, 1, 2, 3, first), 1e-12);
    EXPECT_NEAR(I->getValue(1), 0, 1e-12);

    // A line that misses it.
    O->setLocation(0, 10);
    // The curve stays within the range of its control ordinates, -3 to 3, so the line y = 10 is
    // out of reach.
    EXPECT_FALSE(s->intersect(*N, *O, *I));
    // n still holds 3 from the first call, so the check below shows that it is written even when
    // nothing is found.
    s->intersect(*N, *O, t, n);
    EXPECT_EQ(n, 0u);
    I->Delete();
    N->Delete();
    O->Delete();
    s->Delete();
}

TEST_F(SplineTest, TransformsCarryTheControlPointsOnce) {
    GEO_Vertex* shared = GEO_Vertex::New(0.0, 0.0);
    GEO_Vertex* a = GEO_Vertex::New(1.0, 0.0);
    GEO_Vertex* b = GEO_Vertex::New(0.0, 2.0);
    GEO_Spline* first = GEO_Spline::New(shared, a);
    GEO_Spline* second = GEO_Spline::New(b, shared);
    GEO_Point* O = GEO_Point::New(0, 0, 0);
    GEO_Point* axe = GEO_Point::New(0, 0, 1);
    // Records what has been moved, keyed by identity number. Passing one map to both rotations is
    // what keeps the shared vertex from being turned twice.
    COM_Map<unsigned long, GEO_Object>* moved = COM_Map<unsigned long, GEO_Object>::New();
    first->rotate(*moved, *O, *axe, std::numbers::pi / 2);
    second->rotate(*moved, *O, *axe, std::numbers::pi / 2);
    EXPECT_TRUE(near(shared->getPoint(), {0, 0, 0}, 1e-15));
    EXPECT_TRUE(near(a->getPoint(), {0, 1, 0}, 1e-15));
    EXPECT_TRUE(near(b->getPoint(), {-2, 0, 0}, 1e-15));
    EXPECT_TRUE(near(first->getControlPoint(0), {0, 0.33, 0}, 1e-15));
    EXPECT_TRUE(near(second->getControlPoint(1), {-0.68, 0, 0}, 1e-15)); // b + 0.66 (0 - b), turned
    EXPECT_EQ(moved->size(), 3u + 4u + 2u); // end points, control points, curves
    moved->Delete();

    GEO_Point* u = GEO_Point::New(1, 1, 1);
    // Objects entered in a map stay put for every later call with that map, so another move needs
    // a new one. The two translations below therefore add 1 once: 0.33 becomes 1.33, not 2.33.
    COM_Map<unsigned long, GEO_Object>* again = COM_Map<unsigned long, GEO_Object>::New();
    first->translate(*again, *u);
    first->translate(*again, *u);
    EXPECT_TRUE(near(first->getControlPoint(0), {1, 1.33, 1}, 1e-15));
    first->homothetize(*again, *O, 3); // entered already: nothing moves
    EXPECT_TRUE(near(first->getControlPoint(0), {1, 1.33, 1}, 1e-15));
    again->Delete();
    u->Delete();
    O->Delete();
    axe->Delete();
    first->Delete();
    second->Delete();
    for (GEO_Vertex* v : {shared, a, b})
        v->Delete();
}

TEST_F(SplineTest, OffsetMovesEveryPointAlongTheChordNormal) {
    GEO_Spline* s = spline({0, 0}, {2, 0});
    GEO_Point* axe = GEO_Point::New(0, 0, 1);
    COM_Map<unsigned long, GEO_Object>* moved = COM_Map<unsigned long, GEO_Object>::New();
    moved->put(s->getStartingPoint()->getIdentityNumber(), s->getStartingPoint());
    // The shift is the chord direction crossed with the axis, (1,0,0) x (0,0,1) = (0,-1,0), which
    // is the right-hand side of the chord. Both control points take the same shift and keep their
    // abscissas.
    s->offset(*moved, *axe, 1);
    EXPECT_TRUE(near(s->getStartingPoint(), {0, 0})); // already moved by its polygon
    EXPECT_TRUE(near(s->getEndingPoint(), {2, -1, 0}));
    EXPECT_TRUE(near(s->getControlPoint(0), {0.66, -1, 0}, 1e-15));
    EXPECT_TRUE(near(s->getControlPoint(1), {1.32, -1, 0}, 1e-15));
    moved->Delete();
    axe->Delete();
    s->Delete();
}

TEST_F(SplineTest, CopiesTakeTheControlPointsButNotTheInterval) {
    GEO_Spline* s = spline({0, 0}, {3, 0});
    setControls(*s, {1, 1}, {2, 1});
    // The interval grows from length 1 to 3, which moves the control points to (3,3) and (0,3).
    // The copy is compared with these current values, not with the ones set above.
    s->setParameters(2, 5);
    GEO_Curve* copy = s->NewCurveInstance();
    GEO_Spline* c = dynamic_cast<GEO_Spline*>(copy);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->getControlPoint(0), s->getControlPoint(0));
    EXPECT_TRUE(near(c->getControlPoint(0), coordinates(s->getControlPoint(0))));
    EXPECT_EQ(c->getU0(), 0);
    EXPECT_EQ(c->getU1(), 1);
    EXPECT_NE(c->getStartingVertex(), s->getStartingVertex());
    // A spline made from another curve starts from the chord again.
    GEO_Spline* fresh = GEO_Spline::New(*s);
    EXPECT_TRUE(near(fresh->getControlPoint(0), {0.99, 0}, 1e-15));
    fresh->Delete();
    copy->Delete();
    s->Delete();
}

TEST_F(SplineTest, ControlPointsAreHeldAndReleased) {
    GEO_Spline* s = spline({0, 0}, {1, 0});
    GEO_Point* P = GEO_Point::New(5, 5);
    s->setControlPoint(0, *P);
    EXPECT_EQ(P->getReferenceCount(), 2);
    // Setting the point already held must neither add a reference nor drop the one in place.
    s->setControlPoint(0, *P);
    EXPECT_EQ(P->getReferenceCount(), 2);
    s->resetControlPoint(0);
    EXPECT_EQ(P->getReferenceCount(), 1);
    EXPECT_EQ(s->getControlPoint(0), nullptr);
    GEO_Point* p = GEO_Point::New(8, 8);
    s->computePoint(0.5, *p); // a control point is missing: unchanged
    EXPECT_TRUE(near(p, {8, 8}));
    // The text numbers the control points from 1, while the accessors count from 0.
    EXPECT_NE(s->toString().find(" CtrlPoint 1: null CtrlPoint 2:("), std::string::npos);
    s->initControlPoints(); // recreates the missing one
    EXPECT_TRUE(near(s->getControlPoint(0), {0.33, 0}, 1e-15));
    s->setControlPoint(1, P);
    // A null pointer is ignored here; only resetControlPoint() empties a slot.
    s->setControlPoint(1, static_cast<GEO_Point*>(nullptr));
    EXPECT_EQ(s->getControlPoint(1), P);
    p->Delete();
    P->Delete();
    s->Delete();
}

TEST_F(SplineTest, TextForm) {
    GEO_Spline* s = spline({0, 0}, {3, 0});
    // The qualified call takes the base class text without virtual dispatch, so only the part
    // added by the spline is spelled out.
    EXPECT_EQ(s->toString(), s->GEO_Curve::toString() + " CtrlPoint 1:(9.900000e-01,0.000000e+00)"
                                                        " CtrlPoint 2:(1.980000e+00,0.000000e+00)"
                                                        " U0:0.000000e+00 U1:1.000000e+00\n");
    s->Delete();
}

} // namespace
