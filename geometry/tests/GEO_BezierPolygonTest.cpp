// Bezier polygons: the chord-length knots, the natural and periodic fits (checked against the
// smoothness they promise), refitting on notification, and the chains that cannot be fitted.
#include "GEO_BezierPolygon.h"
#include "GEO_Edge.h"
#include "GEO_Point.h"
#include "GEO_Spline.h"
#include "GEO_Vertex.h"
#include "GeometryTest.h"
#include "LA_RealVector.h"
#include "StdoutCapture.h"

#include <cmath>

namespace {

// Fixture with the checks shared by the tests below. They read the control points of fitted
// splines directly, so updateSplines, or a notification that refits, must have run first. The
// splines are taken in their own direction, which means the helpers suit chains whose edges are
// not reversed.
class BezierPolygonTest : public GeometryTest {
protected:
    // The polygon keeps the spline, so callers do not Delete it.
    static GEO_Spline* spline(const GEO_Polygon& P, unsigned long k) {
        return dynamic_cast<GEO_Spline*>(P.getEdge(k)->getCurve());
    }
    /// First and second derivatives with respect to u of spline s at its start (t = 0) or end.
    static void derivatives(const GEO_Spline& s, bool atEnd, std::uint32_t c, double& d1,
                            double& d2) {
        // A cubic Bezier curve is written in t from 0 to 1, while the knots are in u. Each
        // derivative in u therefore costs one division by the length h, and the second needs h
        // squared. With A = 0, P1 = 0.25 and h = 1 the starting derivative is 3 * 0.25 = 0.75.
        const double h = s.getU1() - s.getU0();
        const double A = s.getStartingPoint()->getValue(c), B = s.getEndingPoint()->getValue(c);
        const double P1 = s.getControlPoint(0)->getValue(c), P2 = s.getControlPoint(1)->getValue(c);
        d1 = (atEnd ? 3 * (B - P2) : 3 * (P1 - A)) / h;
        d2 = (atEnd ? 6 * (P1 - 2 * P2 + B) : 6 * (A - 2 * P1 + P2)) / (h * h);
    }
    /// The fitted chain is one twice continuously differentiable curve in u.
    static void expectSmooth(const GEO_Polygon& P, bool periodic) {
        const unsigned long e = P.getNumberOfEdges();
        for (unsigned long k = 0; k < e; ++k) {
            // An open chain has no join at its first vertex. In a periodic one, edge 0 is compared
            // with the last edge, so the closing vertex is tested like the others.
            if (k == 0 && !periodic)
                continue;
            const GEO_Spline& left = *spline(P, k == 0 ? e - 1 : k - 1);
            const GEO_Spline& right = *spline(P, k);
            for (std::uint32_t c = 0; c < 2; ++c) {
                double l1, l2, r1, r2;
                derivatives(left, true, c, l1, l2);
                derivatives(right, false, c, r1, r2);
                EXPECT_NEAR(l1, r1, 1e-12) << "first derivative at knot " << k;
                // The looser tolerance allows for rounding, which the division by h squared can
                // enlarge.
                EXPECT_NEAR(l2, r2, 1e-11) << "second derivative at knot " << k;
            }
        }
        // A natural fit has no neighbour to match at its two free ends; there the second
        // derivative must vanish instead.
        if (!periodic) {
            for (std::uint32_t c = 0; c < 2; ++c) {
                double d1, d2;
                derivatives(*spline(P, 0), false, c, d1, d2);
                EXPECT_NEAR(d2, 0, 1e-11) << "natural start";
                derivatives(*spline(P, e - 1), true, c, d1, d2);
                EXPECT_NEAR(d2, 0, 1e-11) << "natural end";
            }
        }
    }
};

TEST_F(BezierPolygonTest, AStraightOpenChainStaysStraightAtConstantSpeed) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {2, 0}});
    GEO_BezierPolygon* P = GEO_BezierPolygon::New(*pts);
    ASSERT_EQ(P->getNumberOfEdges(), 2u);
    // The tolerance is tight enough to tell the initial 0.33 from the fitted 1/3, so this shows
    // that making the polygon does not fit it.
    EXPECT_TRUE(near(spline(*P, 0)->getControlPoint(0), {0.33, 0}, 1e-15)); // not fitted yet
    P->updateSplines();
    EXPECT_TRUE(near(P->getParametrization(), {0, 1, 2}));
    COM_Array<GEO_Point>* d = COM_Array<GEO_Point>::New();
    // False asks for the natural fit and true for the periodic one. The array receives one
    // derivative per vertex, three for two edges.
    P->computeDerivatives(*d, false);
    ASSERT_EQ(d->size(), 3u);
    for (unsigned long i = 0; i < 3; ++i)
        EXPECT_TRUE(near(d->get(i), {1, 0, 0}, 1e-15));
    // The inner control points lie a third of the step along the derivatives: 0 + 1 * 1/3 from the
    // start, and 1 - 1 * 1/3 back from the end.
    EXPECT_TRUE(near(spline(*P, 0)->getControlPoint(0), {1.0 / 3, 0, 0}, 1e-15));
    EXPECT_TRUE(near(spline(*P, 0)->getControlPoint(1), {2.0 / 3, 0, 0}, 1e-15));
    // The fit also gives each spline its own stretch of the knots, here 1 to 2 for the second
    // edge.
    EXPECT_DOUBLE_EQ(spline(*P, 1)->getU0(), 1);
    EXPECT_DOUBLE_EQ(spline(*P, 1)->getU1(), 2);
    d->Delete();
    P->Delete();
    pts->Delete();
}

TEST_F(BezierPolygonTest, TheUnitSquareGetsThePeriodicDerivatives) {
    // The last point repeats the first, which is what closes the polygon. The four sides have
    // length 1, so the knots are 0 to 4.
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    GEO_BezierPolygon* P = GEO_BezierPolygon::New(*pts);
    ASSERT_TRUE(P->isClosed());
    P->updateSplines();
    EXPECT_TRUE(near(P->getParametrization(), {0, 1, 2, 3, 4}));
    COM_Array<GEO_Point>* d = COM_Array<GEO_Point>::New();
    P->computeDerivatives(*d, true);
    // With equal steps the periodic condition is d[k-1] + 4 d[k] + d[k+1] = 3 (s[k+1] - s[k-1]).
    // For x at the first vertex this reads -0.75 + 3 + 0.75 = 3 * (1 - 0). The fifth entry repeats
    // the first, as both belong to the same vertex.
    const std::vector<std::vector<double>> expected = {
        {0.75, -0.75, 0}, {0.75, 0.75, 0}, {-0.75, 0.75, 0}, {-0.75, -0.75, 0}, {0.75, -0.75, 0}};
    ASSERT_EQ(d->size(), 5u);
    for (unsigned long i = 0; i < 5; ++i)
        EXPECT_TRUE(near(d->get(i), expected[i], 1e-15));
    EXPECT_TRUE(near(spline(*P, 0)->getControlPoint(0), {0.25, -0.25, 0}, 1e-15));
    // Measured back from the end (1, 0) with its derivative (0.75, 0.75): 1 - 0.25 and 0 - 0.25.
    EXPECT_TRUE(near(spline(*P, 0)->getControlPoint(1), {0.75, -0.25, 0}, 1e-15));
    expectSmooth(*P, true);
    d->Delete();
    P->Delete();
    pts->Delete();
}

TEST_F(BezierPolygonTest, FitsAreTwiceContinuouslyDifferentiable) {
    // All five chords of this chain are sqrt(5) long, so its knots are evenly spaced.
    COM_Array<GEO_Point>* open = points({{0, 0}, {1, 2}, {3, 3}, {4, 1}, {6, 2}, {7, 0}});
    GEO_BezierPolygon* P = GEO_BezierPolygon::New(*open);
    P->updateSplines();
    expectSmooth(*P, false);
    // The chords here are sqrt(5), sqrt(8), sqrt(10), sqrt(10) and 3, so this fit has to weigh
    // unequal steps. The later check compares pointers: the splines start at the very points of
    // the array, not at copies.
    COM_Array<GEO_Point>* closed = points({{0, 0}, {2, -1}, {4, 1}, {3, 4}, {0, 3}, {0, 0}});
    GEO_BezierPolygon* Q = GEO_BezierPolygon::New(*closed);
    ASSERT_TRUE(Q->isClosed());
    Q->updateSplines();
    expectSmooth(*Q, true);
    // The fitted splines pass through the vertices.
    for (unsigned long k = 0; k < Q->getNumberOfEdges(); ++k)
        EXPECT_EQ(spline(*Q, k)->getStartingPoint(), closed->get(k));
    P->Delete();
    Q->Delete();
    open->Delete();
    closed->Delete();
}

TEST_F(BezierPolygonTest, TwoEdgePeriodicFitMatchesTheSplineConditions) {
    // Knots 0, 1, 3 and values 0, 2, 0: equal second derivatives at both knots give
    // d0 + 2 d1 = 3 and 2 d0 + d1 = 3, so both derivatives are 1.
    GEO_BezierPolygon* P = GEO_BezierPolygon::New();
    const double u[] = {0, 1, 3}, s[] = {0, 2, 0};
    // The count 3 includes the closing knot, so three knots stand for two edges and the third
    // derivative repeats the first.
    std::unique_ptr<double[]> d = P->computePeriodicDerivatives(u, s, 3);
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(d[i], 1, 1e-15);
    // Two knots make a single periodic edge. The result is zero derivatives, not null, even though
    // the values passed go from 0 to 2.
    std::unique_ptr<double[]> one = P->computePeriodicDerivatives(u, s, 2);
    EXPECT_EQ(one[0], 0);
    EXPECT_EQ(one[1], 0);
    const double equal[] = {0, 1, 1};
    // Equal neighbouring knots leave a step of length zero, and the answer is null. A single knot
    // has no edge at all, and both kinds of fit answer null to it.
    EXPECT_EQ(P->computePeriodicDerivatives(equal, s, 3), nullptr);
    EXPECT_EQ(P->computePeriodicDerivatives(u, s, 1), nullptr);
    EXPECT_EQ(P->computeDerivatives(u, s, 1), nullptr);
    // One edge of the natural kind: a straight segment at constant speed.
    std::unique_ptr<double[]> line = P->computeDerivatives(u, s, 2);
    // The slope of the only edge is (2 - 0) / (1 - 0) = 2 at both ends.
    EXPECT_DOUBLE_EQ(line[0], 2);
    EXPECT_DOUBLE_EQ(line[1], 2);
    P->Delete();
}

TEST_F(BezierPolygonTest, EqualKnotsWarnAndLeaveTheSplinesStraight) {
    // The repeated point gives a chord of length zero, so the knots are 0, 1, 1, 2.
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 0}, {2, 0}});
    GEO_BezierPolygon* P = GEO_BezierPolygon::New(*pts);
    ASSERT_EQ(P->getNumberOfEdges(), 3u);
    StdoutCapture capture;
    capture.start();
    P->updateSplines();
    EXPECT_EQ(capture.stop(), "Warning: u[1]=1=u[2]=1\nWarning: u[1]=1=u[2]=1\n");
    for (unsigned long k = 0; k < 3; ++k) {
        GEO_Spline* s = spline(*P, k);
        // With the inner control points on the two ends, the spline runs along the chord, so a
        // failed fit still leaves a usable straight edge.
        EXPECT_TRUE(near(s->getControlPoint(0), coordinates(s->getStartingPoint(), 3), 1e-15));
        EXPECT_TRUE(near(s->getControlPoint(1), coordinates(s->getEndingPoint(), 3), 1e-15));
    }
    const double u[] = {2, 2, 3}, s[] = {0, 0, 0};
    capture.start();
    EXPECT_EQ(P->computeDerivatives(u, s, 3), nullptr);
    // The first pair has a message of its own, spelled with a capital letter O where a zero might
    // be expected. The comparison is exact, so the text must keep that letter.
    EXPECT_EQ(capture.stop(), "Warning: u[1]=2=u[O]=2\n");
    // The step down from 0.5 draws no warning; the equal pair after it does. These small knots
    // also fix the exponent form in which the numbers are printed.
    const double tiny[] = {0.5, 1.25e-7, 1.25e-7};
    capture.start();
    EXPECT_EQ(P->computeDerivatives(tiny, s, 3), nullptr);
    EXPECT_EQ(capture.stop(), "Warning: u[1]=1.25e-07=u[2]=1.25e-07\n");
    P->Delete();
    pts->Delete();
}

TEST_F(BezierPolygonTest, AMovedVertexRefitsTheSplines) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {2, 0}});
    GEO_BezierPolygon* P = GEO_BezierPolygon::New(*pts);
    // There are no knots before the first fit, and the getter then gives null.
    EXPECT_EQ(P->getParametrization(), nullptr);
    // No call to updateSplines follows: moving the vertex must reach the polygon and make it
    // refit. From (0, 0) over (1, 1) to (2, 0) both chords are sqrt(2), which gives the knots
    // checked below.
    P->getEdge(0)->getEndingVertex()->setLocation(1, 1);
    ASSERT_NE(P->getParametrization(), nullptr);
    EXPECT_TRUE(near(P->getParametrization(), {0, std::sqrt(2.0), 2 * std::sqrt(2.0)}, 1e-15));
    expectSmooth(*P, false);
    P->Delete();
    pts->Delete();
}

TEST_F(BezierPolygonTest, AReversedPolygonFitsTheSameCurve) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 2}, {3, 3}, {4, 1}});
    GEO_BezierPolygon* P = GEO_BezierPolygon::New(*pts);
    P->updateSplines();
    std::vector<std::vector<double>> before;
    GEO_Point* p = GEO_Point::New();
    // Three samples are kept for each spline, so the sample i of spline k is before[3 * k + i].
    for (unsigned long k = 0; k < 3; ++k)
        for (double t : {0.2, 0.5, 0.7}) {
            spline(*P, k)->computePoint(t, *p);
            before.push_back(coordinates(p));
        }
    P->reverse();
    P->updateSplines();
    // The splines are the same objects, now used backwards; the natural fit is symmetric.
    for (unsigned long k = 0; k < 3; ++k) {
        ASSERT_TRUE(P->getEdge(k)->isReverse());
        // After the reversal the last edge carries the former first spline. For k = 0 this takes
        // edge 2 and compares it with samples 0 to 2, at the same t, because the spline itself
        // keeps its direction.
        const GEO_Spline* s = spline(*P, 2 - k);
        int i = 0;
        for (double t : {0.2, 0.5, 0.7}) {
            s->computePoint(t, *p);
            EXPECT_TRUE(near(p, before[3 * k + i++], 1e-12));
        }
    }
    p->Delete();
    P->Delete();
    pts->Delete();
}

TEST_F(BezierPolygonTest, ChainsWithoutOnePointPerEdgeEndAreLeftUnfitted) {
    // One edge from a vertex to itself, an open last edge, and a vertex without point.
    COM_Array<GEO_Point>* one = points({{1, 1}});
    GEO_BezierPolygon* loop = GEO_BezierPolygon::New(*one);
    loop->updateSplines();
    // Start and end are the same vertex, so the chord is zero and both knots are 0.
    EXPECT_TRUE(near(loop->getParametrization(), {0, 0}));
    loop->Delete();
    one->Delete();

    GEO_Vertex* a = GEO_Vertex::New(0.0, 0.0);
    GEO_Vertex* bare = GEO_Vertex::New();
    GEO_Vertex* c = GEO_Vertex::New(2.0, 0.0);
    GEO_BezierPolygon* open = GEO_BezierPolygon::New();
    open->cat(*a);
    // The only edge has no ending vertex yet. The call must return without touching the chain,
    // which the edge count confirms.
    open->updateSplines();
    EXPECT_EQ(open->getNumberOfEdges(), 1u);
    open->cat(*bare);
    open->cat(*c);
    open->updateSplines();
    // The vertex without a point makes the whole chain unfit, including the edge that ends at a
    // good vertex.
    EXPECT_TRUE(near(spline(*open, 1)->getControlPoint(1), {0, 0})); // as it was made
    COM_Array<GEO_Point>* d = COM_Array<GEO_Point>::New();
    open->computeDerivatives(*d, false);
    // An unfitted chain gives an empty array, not one filled with zeros.
    EXPECT_EQ(d->size(), 0u);
    d->Delete();
    open->Delete();
    // The vertices were made here, so the test still holds its own references after the polygon is
    // gone.
    for (GEO_Vertex* v : {a, bare, c})
        v->Delete();

    GEO_BezierPolygon* empty = GEO_BezierPolygon::New();
    empty->updateSplines();
    // A polygon without edges still gets the single starting knot 0.
    EXPECT_TRUE(near(empty->getParametrization(), {0}));
    empty->Delete();
}

TEST_F(BezierPolygonTest, CurvesAndCopiesAreSplines) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 1}});
    GEO_BezierPolygon* P = GEO_BezierPolygon::New(*pts);
    // Closing adds the third edge, from (1, 1) back to the start. Its curve must be a spline too,
    // or the fit could not include it.
    P->close();
    ASSERT_EQ(P->getNumberOfEdges(), 3u);
    for (unsigned long k = 0; k < 3; ++k)
        EXPECT_TRUE(P->getEdge(k)->getCurve()->instanceOf("GEO_Spline"));
    P->updateSplines();
    GEO_Shell* shell = P->NewShellInstance();
    GEO_BezierPolygon* copy = dynamic_cast<GEO_BezierPolygon*>(shell);
    ASSERT_NE(copy, nullptr);
    // The copy takes over the fitted control points but not the knots, so it has no
    // parametrization until it is fitted itself.
    EXPECT_EQ(copy->getParametrization(), nullptr);
    EXPECT_TRUE(copy->isClosed());
    EXPECT_NE(spline(*copy, 0), spline(*P, 0));
    EXPECT_TRUE(
        near(spline(*copy, 0)->getControlPoint(0), coordinates(spline(*P, 0)->getControlPoint(0))));
    // The variables shell and copy name one object, so it is deleted once.
    shell->Delete();
    P->Delete();
    pts->Delete();
}

} // namespace
