// Cubic Bezier splines: control points and parameter interval, Bezier points, derivatives and
// samples, the transforms that carry the control points, the offset and the crossings.
#include "GEO_Spline.h"

#include "COM_Real.h"
#include "GEO_Point.h"
#include "GEO_Vertex.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {
// A crossing parameter inside this window counts (and is clamped into [0, 1]).
constexpr double WINDOW_LOW = -1e-12;
constexpr double WINDOW_HIGH = 1.000000000001;

using Term = std::pair<double, const GEO_Point*>;

/// p = sum of weight * point over the terms, over the largest dimension among the points, a
/// coordinate a point lacks counting as 0. p may be one of the points.
void weightedSum(GEO_Point& p, std::initializer_list<Term> terms) {
    // The first pass finds the largest dimension, so mixing a 2D and a 3D point gives a 3D result.
    std::uint32_t n = 0;
    for (const Term& term : terms)
        n = std::max(n, term.second->getDimension());
    // The sum builds up in a separate buffer and reaches p only at the end. Callers rely on this
    // when p is also a term, as setParameters does with a control point.
    std::vector<double> values(n, 0.0);
    for (const Term& term : terms)
        for (std::uint32_t i = 0; i < term.second->getDimension(); ++i)
            values[i] += term.first * term.second->getValue(i);
    p.setValues(values);
}

/// p = A + f (B - A), over the larger dimension.
void along(GEO_Point& p, const GEO_Point& A, const GEO_Point& B, double f) {
    // With A = (0, 0), B = (10, 0) and f = 0.33 the result is (3.3, 0); f = 0 gives A and f = 1
    // gives B.
    const std::uint32_t n = std::max(A.getDimension(), B.getDimension());
    std::vector<double> values(n);
    for (std::uint32_t i = 0; i < n; ++i)
        values[i] = A.getValue(i) + f * (B.getValue(i) - A.getValue(i));
    p.setValues(values);
}

/// The Bernstein weights of the cubic at t.
void bernstein(double t, double w[4]) {
    // The four weights sum to 1 for every t. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125; at
    // t = 0 only the first is nonzero, so the curve starts exactly at A.
    const double s = 1 - t;
    w[0] = s * s * s;
    w[1] = 3 * t * s * s;
    w[2] = 3 * t * t * s;
    w[3] = t * t * t;
}
} // namespace

GEO_Spline::GEO_Spline() : mP1(GEO_Point::New()), mP2(GEO_Point::New()) {
    setType("GEO_Spline");
}

// The copy gets control points of its own through GEO_Point::New, while the base class copies the
// curve part.
GEO_Spline::GEO_Spline(const GEO_Spline& spline)
    : COM_Object(), MM_Object(), GEO_Curve(spline), mP1(GEO_Point::New(spline.mP1)),
      mP2(GEO_Point::New(spline.mP2)) {
    setType("GEO_Spline");
}

GEO_Spline::~GEO_Spline() {
    resetControlPoint(0);
    resetControlPoint(1);
}

GEO_Spline* GEO_Spline::New() {
    return new GEO_Spline();
}

// Looks first for a spline already registered between these two vertices and returns that one with
// its control points as they are. Only a newly made spline gets initial control points.
GEO_Spline* GEO_Spline::New(GEO_Vertex* start, GEO_Vertex* end) {
    GEO_Spline* spline = takeRegistered<GEO_Spline>(start, end);
    if (spline != nullptr)
        return spline;
    spline = new GEO_Spline();
    spline->setStartingVertex(start);
    spline->setEndingVertex(end);
    // Must follow the two vertex setters: it reads the end points and does nothing while either is
    // missing.
    spline->initControlPoints();
    return spline;
}

GEO_Spline* GEO_Spline::New(GEO_Point* A, GEO_Point* B) {
    return NewOnNewVertices(A, B,
                            [](GEO_Vertex* start, GEO_Vertex* end) { return New(start, end); });
}

// Only the end vertices are taken from the curve, not its shape; a newly made spline therefore
// starts out as the straight chord between them.
GEO_Spline* GEO_Spline::New(const GEO_Curve& curve) {
    return NewOnNewVertices(curve.getStartingVertex(), curve.getEndingVertex(),
                            [](GEO_Vertex* start, GEO_Vertex* end) { return New(start, end); });
}

GEO_Spline* GEO_Spline::New(const GEO_Curve* curve) {
    return curve != nullptr ? New(*curve) : New();
}

GEO_Curve* GEO_Spline::NewCurveInstance() const {
    return new GEO_Spline(*this);
}

void GEO_Spline::setControlPoint(int i, GEO_Point& P) {
    // A reference to the member pointer itself, so the assignment below changes the spline's own
    // field.
    GEO_Point*& field = controlPoint(i);
    // Setting the same point again must stop here, or the reset below could release the last
    // reference to P before it is stored.
    if (field == &P)
        return;
    resetControlPoint(i);
    field = &P;
    P.addReference(this);
}

void GEO_Spline::setControlPoint(int i, GEO_Point* P) {
    if (P != nullptr)
        setControlPoint(i, *P);
}

void GEO_Spline::resetControlPoint(int i) {
    GEO_Point*& field = controlPoint(i);
    GEO_Point* old = field;
    if (old == nullptr)
        return;
    // Cleared before the reference is given up, so the spline never names a point that may already
    // be destroyed.
    field = nullptr;
    old->subReference(this);
}

// Puts both control points back on the chord, overwriting their present positions and creating any
// that were reset. Without both end points it changes nothing.
void GEO_Spline::initControlPoints() {
    const GEO_Point* A = getStartingPoint();
    const GEO_Point* B = getEndingPoint();
    if (A == nullptr || B == nullptr)
        return;
    if (mP1 == nullptr)
        mP1 = GEO_Point::New();
    if (mP2 == nullptr)
        mP2 = GEO_Point::New();
    // 0.33 and 0.66, not thirds: the initial spline is the chord traced at a slightly
    // non-uniform speed.
    along(*mP1, *A, *B, 0.33);
    // For A = (0, 0) and B = (100, 0) the control points land at (33, 0) and (66, 0).
    along(*mP2, *A, *B, 0.66);
}

void GEO_Spline::setParameters(double u0, double u1) {
    // Length of the current interval. When it is zero there is no ratio to scale by, so only the
    // bounds are stored.
    const double c = mU1 - mU0;
    if (c != 0) {
        const GEO_Point* A = getStartingPoint();
        const GEO_Point* B = getEndingPoint();
        if (A == nullptr || B == nullptr)
            return;
        // Scaling each control point's distance from its end by the ratio of lengths keeps the end
        // derivatives with respect to u. Going from [0, 1] to [0, 2] gives r = 2: with A = (0, 0),
        // mP1 moves from (1, 0) to (2, 0), and the begin derivative stays 3 * 1 / 1 = 3 * 2 / 2 =
        // 3.
        const double r = (u1 - u0) / c;
        if (mP1 != nullptr)
            weightedSum(*mP1, {{r, mP1}, {1 - r, A}});
        if (mP2 != nullptr)
            weightedSum(*mP2, {{r, mP2}, {1 - r, B}});
    }
    // The bounds change only after the control points, which needed the old length. If an end
    // point is missing while the old length is nonzero, the method has already returned and the
    // old interval stays.
    mU0 = u0;
    mU1 = u1;
}

void GEO_Spline::setBeginDerivative(const GEO_Point& der) {
    const GEO_Point* A = getStartingPoint();
    if (A == nullptr)
        return;
    if (mP1 == nullptr)
        mP1 = GEO_Point::New();
    // A cubic leaves A with derivative 3 (P1 - A) in t; dividing by the interval length gives it
    // in u, and this line solves that for P1. On [0, 2] with A = (1, 0) and der = (3, 0), mP1
    // becomes (3, 0). The interval should therefore be set before the derivative is given, or be
    // changed through setParameters, which rescales.
    weightedSum(*mP1, {{1.0, A}, {(mU1 - mU0) / 3, &der}});
}

void GEO_Spline::setEndDerivative(const GEO_Point& der) {
    const GEO_Point* B = getEndingPoint();
    if (B == nullptr)
        return;
    if (mP2 == nullptr)
        mP2 = GEO_Point::New();
    // The sign is negative because the control point lies before B along the direction of travel:
    // on [0, 2] with B = (10, 0) and der = (3, 0), mP2 becomes (8, 0).
    weightedSum(*mP2, {{1.0, B}, {-(mU1 - mU0) / 3, &der}});
}

// The derivative is with respect to t on [0, 1], not to u on the parameter interval; dividing by
// mU1 - mU0 converts it. The weights sum to 0, and at t = 0 they are -3, 3, 0, 0, which is 3 (P1 -
// A). When a point is missing, p keeps its old value.
void GEO_Spline::computeDerivativePoint(double t, GEO_Point& p) const {
    const GEO_Point* A = getStartingPoint();
    const GEO_Point* B = getEndingPoint();
    if (A == nullptr || B == nullptr || mP1 == nullptr || mP2 == nullptr)
        return;
    const double s = 1 - t;
    weightedSum(
        p,
        {{-3 * s * s, A}, {3 * s * (1 - 3 * t), mP1}, {3 * t * (2 - 3 * t), mP2}, {3 * t * t, B}});
}

// Takes t on [0, 1] whatever the parameter interval is, and leaves p untouched if an end or
// control point is missing.
void GEO_Spline::computePoint(double t, GEO_Point& p) const {
    const GEO_Point* A = getStartingPoint();
    const GEO_Point* B = getEndingPoint();
    if (A == nullptr || B == nullptr || mP1 == nullptr || mP2 == nullptr)
        return;
    double w[4];
    bernstein(t, w);
    weightedSum(p, {{w[0], A}, {w[1], mP1}, {w[2], mP2}, {w[3], B}});
}

void GEO_Spline::computePoints(double t1, double t2, unsigned long m, double* x, double* y,
                               double* z) const {
    const GEO_Point* A = getStartingPoint();
    const GEO_Point* B = getEndingPoint();
    if (A == nullptr || B == nullptr || mP1 == nullptr || mP2 == nullptr || m == 0)
        return;
    // Both ends are included, so m samples span m - 1 steps: five samples from 0 to 1 are 0.25
    // apart. The case m = 1 avoids dividing by zero, and its single sample lies at t1.
    const double step = m == 1 ? t2 - t1 : (t2 - t1) / static_cast<double>(m - 1);
    const GEO_Point* points[4] = {A, mP1, mP2, B};
    double* coordinates[3] = {x, y, z};
    double t = t1;
    for (unsigned long i = 0; i < m; ++i) {
        double w[4];
        bernstein(t, w);
        for (std::uint32_t c = 0; c < 3; ++c) {
            // A null array means that coordinate is not wanted; the planar overloads use this by
            // passing null for z. Every other array needs room for m values.
            if (coordinates[c] == nullptr)
                continue;
            double value = 0;
            for (int k = 0; k < 4; ++k)
                value += w[k] * points[k]->getValue(c);
            coordinates[c][i] = value;
        }
        // The parameter is accumulated, so the last sample can miss t2 by a rounding error.
        t += step;
    }
}

void GEO_Spline::computePoints(double t1, double t2, unsigned long m, double* x, double* y) const {
    computePoints(t1, t2, m, x, y, nullptr);
}

// Samples the whole spline, both end points included, in t rather than in the parameter interval.
void GEO_Spline::computePoints(unsigned long m, double* x, double* y, double* z) const {
    computePoints(0.0, 1.0, m, x, y, z);
}

void GEO_Spline::computePoints(unsigned long m, double* x, double* y) const {
    computePoints(0.0, 1.0, m, x, y, nullptr);
}

void GEO_Spline::rotate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                        const GEO_Point& axe, double theta) {
    // The base class knows nothing of mP1 and mP2, so they are moved here with the same map of
    // moved objects before the base transform runs.
    movePoints(movedObjects, {mP1, mP2}, [&](GEO_Point& p) { p.rotate(O, axe, theta); });
    GEO_Curve::rotate(movedObjects, O, axe, theta);
}

void GEO_Spline::translate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& u) {
    movePoints(movedObjects, {mP1, mP2}, [&](GEO_Point& p) { p.translate(u); });
    GEO_Curve::translate(movedObjects, u);
}

void GEO_Spline::homothetize(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                             double f) {
    movePoints(movedObjects, {mP1, mP2}, [&](GEO_Point& p) { p.homothetize(O, f); });
    GEO_Curve::homothetize(movedObjects, O, f);
}

void GEO_Spline::offset(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& axe,
                        double width) {
    // The offset needs all of the curve's shape, so nothing moves unless both control points
    // exist.
    if (mP1 == nullptr || mP2 == nullptr)
        return;
    offsetAlongChordNormal(movedObjects, axe, width,
                           {getStartingPoint(), getEndingPoint(), mP1, mP2});
}

// Finds where the spline meets the plane through O with normal N. The array t must have room for
// three values, since a cubic has up to three roots; n is 0 when a point is missing.
void GEO_Spline::intersect(const GEO_Point& N, const GEO_Point& O, double* t,
                           unsigned long& n) const {
    n = 0;
    const GEO_Point* A = getStartingPoint();
    const GEO_Point* B = getEndingPoint();
    if (A == nullptr || B == nullptr || mP1 == nullptr || mP2 == nullptr)
        return;
    double s[4];
    const GEO_Point* points[4] = {A, mP1, mP2, B};
    GEO_Point* side = GEO_Point::New();
    for (int k = 0; k < 4; ++k) {
        // Set back to O for each point, because vector() replaces the contents of side. Each s[k]
        // is then the signed distance of a point from the plane, scaled by the length of N.
        side->setLocation(O);
        side->vector(*points[k]);
        s[k] = side->scalarProduct(N);
    }
    side->Delete();
    // The Bernstein form of (P(t) - O) . N as a power series in t.
    const double a = s[3] - s[0] + 3 * (s[1] - s[2]);
    // With s = {-1, -1, 1, 1} the coefficients are a = -4, b = 6, c = 0, d = -1, and t = 0.5 is a
    // root: -0.5 + 1.5 - 1 = 0.
    const double b = 3 * (s[0] - 2 * s[1] + s[2]);
    const double c = 3 * (s[1] - s[0]);
    const double d = s[0];
    double roots[3];
    std::uint32_t count = 0;
    COM_Real::solveEq3(a, b, c, d, roots, count);
    for (std::uint32_t k = 0; k < count && k < 3; ++k) {
        // The small margin keeps crossings at the ends that rounding pushes just outside: a root
        // of -5e-13 counts and is stored as 0, while -0.001 is dropped.
        if (roots[k] > WINDOW_LOW && roots[k] < WINDOW_HIGH)
            t[n++] = std::clamp(roots[k], 0.0, 1.0);
    }
}

bool GEO_Spline::intersect(const GEO_Point& N, const GEO_Point& O, GEO_Point& I) const {
    double t[3];
    unsigned long n = 0;
    intersect(N, O, t, n);
    if (n == 0)
        return false;
    // The roots are not assumed to be sorted; the smallest is the first crossing met from the
    // starting vertex.
    computePoint(*std::min_element(t, t + n), I);
    return true;
}

std::string GEO_Spline::toString() const {
    std::string text = GEO_Curve::toString();
    text += mP1 != nullptr ? " CtrlPoint 1:" + mP1->toString() : " CtrlPoint 1: null";
    text += mP2 != nullptr ? " CtrlPoint 2:" + mP2->toString() : " CtrlPoint 2: null";
    text += " U0:" + COM_Real::toString(mU0, 8, 6) + " U1:" + COM_Real::toString(mU1, 8, 6) + "\n";
    return text;
}
