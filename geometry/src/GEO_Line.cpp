// Straight lines: creation through the vertex-pair registry, points and samples along the
// segment, the sideways offset and the crossing with a line or plane.
#include "GEO_Line.h"

#include "GEO_Point.h"
#include "GEO_Vertex.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Builds straight segments between two vertices and evaluates them by a parameter t that is 0 at
// the start and 1 at the end. Creation from two vertices first asks the registry for an existing
// line and makes a new one when there is none. Points, samples and crossings read the end points
// afresh at each call, so they follow moved vertices. The plane crossing first finds t, and
// computePoint then turns it into a place. Without both end points these queries return and leave
// their point or sample outputs unwritten.
constexpr double EPSILON = 1e-12;
// A crossing parameter inside this window counts (and is clamped into [0, 1]).
constexpr double WINDOW_LOW = -1e-12;
constexpr double WINDOW_HIGH = 1.000000000001;
} // namespace

GEO_Line::GEO_Line() {
    setType("GEO_Line");
}

GEO_Line::GEO_Line(const GEO_Line& line) : COM_Object(), MM_Object(), GEO_Curve(line) {
    setType("GEO_Line");
}

GEO_Line* GEO_Line::New() {
    return new GEO_Line();
}

GEO_Line* GEO_Line::New(GEO_Vertex* start, GEO_Vertex* end) {
    GEO_Line* line = takeRegistered<GEO_Line>(start, end);
    return line != nullptr ? line : NewBetween(start, end);
}

GEO_Line* GEO_Line::NewBetween(GEO_Vertex* start, GEO_Vertex* end) {
    GEO_Line* line = new GEO_Line();
    line->setStartingVertex(start);
    line->setEndingVertex(end);
    return line;
}

GEO_Line* GEO_Line::New(GEO_Point* A, GEO_Point* B) {
    return NewOnNewVertices(A, B, NewBetween);
}

GEO_Line* GEO_Line::New(const GEO_Curve& curve) {
    return NewOnNewVertices(curve.getStartingVertex(), curve.getEndingVertex(), NewBetween);
}

GEO_Line* GEO_Line::New(const GEO_Curve* curve) {
    return curve != nullptr ? New(*curve) : New();
}

GEO_Curve* GEO_Line::NewCurveInstance() const {
    return new GEO_Line(*this);
}

void GEO_Line::computePoint(double t, GEO_Point& p) const {
    const GEO_Point* A = getStartingPoint();
    const GEO_Point* B = getEndingPoint();
    if (A == nullptr || B == nullptr)
        return;
    // The larger dimension is used, the missing coordinate reading as 0: halfway from (0, 0) to
    // (2, 4, 6) is (1, 2, 3).
    const std::uint32_t n = std::max(A->getDimension(), B->getDimension());
    std::vector<double> values(n);
    for (std::uint32_t i = 0; i < n; ++i)
        values[i] = A->getValue(i) + t * (B->getValue(i) - A->getValue(i));
    // Written after both ends have been read, so p may be one of the line's own end points.
    p.setValues(values);
}

// The range is cut into m steps and sampled at the start of each, so t2 itself is not reached: m =
// 4 over 0 to 1 gives t = 0, 0.25, 0.5 and 0.75. A null output array is skipped, which the
// two-coordinate forms use for z.
void GEO_Line::computePoints(double t1, double t2, unsigned long m, double* x, double* y,
                             double* z) const {
    const GEO_Point* A = getStartingPoint();
    const GEO_Point* B = getEndingPoint();
    if (A == nullptr || B == nullptr || m == 0)
        return;
    // The samples are accumulated: the first is computed, each next adds the constant step.
    const double step = (t2 - t1) / static_cast<double>(m);
    double* coordinates[3] = {x, y, z};
    for (std::uint32_t c = 0; c < 3; ++c) {
        double* out = coordinates[c];
        if (out == nullptr)
            continue;
        const double a = A->getValue(c);
        const double d = B->getValue(c) - a;
        out[0] = a + t1 * d;
        for (unsigned long i = 1; i < m; ++i)
            out[i] = out[i - 1] + step * d;
    }
}

void GEO_Line::computePoints(double t1, double t2, unsigned long m, double* x, double* y) const {
    computePoints(t1, t2, m, x, y, nullptr);
}

void GEO_Line::computePoints(unsigned long m, double* x, double* y, double* z) const {
    computePoints(0.0, 1.0, m, x, y, z);
}

void GEO_Line::computePoints(unsigned long m, double* x, double* y) const {
    computePoints(0.0, 1.0, m, x, y, nullptr);
}

void GEO_Line::offset(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& axe,
                      double width) {
    offsetAlongChordNormal(movedObjects, axe, width, {getStartingPoint(), getEndingPoint()});
}

double GEO_Line::getLength() const {
    return GEO_Curve::getLength();
}

// s1 and s2 measure the ends from the plane through O with normal N, scaled by the length of N.
// With s1 = -1 and s2 = 3 the crossing is at t = 0.25. A segment lying in the plane has s1 = s2
// and reports none. A crossing outside the window still writes t[0] but leaves n at 0.
void GEO_Line::intersect(const GEO_Point& N, const GEO_Point& O, double* t,
                         unsigned long& n) const {
    n = 0;
    const GEO_Point* A = getStartingPoint();
    const GEO_Point* B = getEndingPoint();
    if (A == nullptr || B == nullptr)
        return;
    GEO_Point* side = GEO_Point::New(O);
    side->vector(*A);
    const double s1 = side->scalarProduct(N);
    // vector overwrote side with A - O, so O must be loaded again before B is measured.
    side->setLocation(O);
    side->vector(*B);
    const double s2 = side->scalarProduct(N);
    side->Delete();
    if (std::fabs(s2 - s1) <= EPSILON)
        return; // parallel
    const double t0 = -s1 / (s2 - s1);
    t[0] = t0;
    if (t0 > WINDOW_LOW && t0 < WINDOW_HIGH) {
        t[0] = std::clamp(t0, 0.0, 1.0);
        n = 1;
    }
}

bool GEO_Line::intersect(const GEO_Point& N, const GEO_Point& O, GEO_Point& I) const {
    double t[1];
    unsigned long n = 0;
    intersect(N, O, t, n);
    if (n == 0)
        return false;
    computePoint(t[0], I);
    return true;
}
