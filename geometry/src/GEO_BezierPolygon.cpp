// Bezier polygons: spline creation, the chord-length knots, the natural and periodic cubic
// spline fits of each coordinate, and their writing into the splines' control points.
#include "GEO_BezierPolygon.h"

#include "GEO_Curve.h"
#include "GEO_Edge.h"
#include "GEO_Point.h"
#include "GEO_Spline.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {
/// A knot as the C conversion %g writes it (six significant digits), whatever the locale.
std::string general(double value) {
    // The longest result, such as -1.23457e+308, takes 13 characters, so to_chars has room enough
    // and its error code is not tested.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    // to_chars writes no terminating zero: the text ends where result.ptr points.
    return std::string(buffer, result.ptr);
}

void print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}
} // namespace

GEO_BezierPolygon::GEO_BezierPolygon() {
    setType("GEO_BezierPolygon");
}

// COM_Object and MM_Object are virtual bases, so this constructor initialises them itself. The
// knot vector of P is not taken over, because each polygon deletes its own mU in its destructor.
GEO_BezierPolygon::GEO_BezierPolygon(const GEO_BezierPolygon& P)
    : COM_Object(), MM_Object(), GEO_Polygon(P) {
    setType("GEO_BezierPolygon");
}

GEO_BezierPolygon::~GEO_BezierPolygon() {
    if (mU != nullptr)
        mU->Delete();
}

GEO_BezierPolygon* GEO_BezierPolygon::New() {
    return new GEO_BezierPolygon();
}

GEO_BezierPolygon* GEO_BezierPolygon::New(const COM_Array<GEO_Point>& pts) {
    GEO_BezierPolygon* polygon = new GEO_BezierPolygon();
    polygon->setPoints(pts);
    return polygon;
}

GEO_BezierPolygon* GEO_BezierPolygon::New(const GEO_BezierPolygon& P) {
    return new GEO_BezierPolygon(P);
}

GEO_BezierPolygon* GEO_BezierPolygon::New(const GEO_BezierPolygon* P) {
    return P != nullptr ? New(*P) : New();
}

GEO_Shell* GEO_BezierPolygon::NewShellInstance() const {
    return new GEO_BezierPolygon(*this);
}

// The curves made through these two hooks are splines, the class updateSplines looks for with its
// dynamic_cast. A curve of another class still counts in the knots but receives no derivatives.
GEO_Curve* GEO_BezierPolygon::NewCurve() const {
    return GEO_Spline::New();
}

GEO_Curve* GEO_BezierPolygon::NewCurve(GEO_Vertex& s, GEO_Vertex& e) const {
    return GEO_Spline::New(s, e);
}

// The base class reacts first; then knots and derivatives are recomputed in full from the points
// as they stand, at each notification.
void GEO_BezierPolygon::stateChanged() {
    GEO_Polygon::stateChanged();
    updateSplines();
}

// Sums the curve lengths into one knot per edge end: edges of length 3 and 4 give the knots 0, 3
// and 7, and a polygon without edges gives the single knot 0. An edge without curve or of zero
// length repeats the knot before it, so the fits test for equal knots before they divide by an
// interval.
void GEO_BezierPolygon::updateParametrization() {
    if (mU != nullptr)
        mU->Delete();
    const unsigned long e = getNumberOfEdges();
    mU = LA_RealVector::New(static_cast<std::uint32_t>(e + 1));
    double* u = mU->getValues();
    u[0] = 0.0;
    for (unsigned long i = 0; i < e; ++i) {
        const GEO_Curve* curve = getEdge(i)->getCurve();
        u[i + 1] = u[i] + (curve != nullptr ? curve->getLength() : 0.0);
    }
}

// The knots must be renewed before the fit, since computeDerivatives compares their count with the
// points and divides by their differences.
void GEO_BezierPolygon::updateSplines() {
    updateParametrization();
    const bool periodic = isClosed();
    COM_Array<GEO_Point>* derivatives = COM_Array<GEO_Point>::New();
    computeDerivatives(*derivatives, periodic);
    const unsigned long e = getNumberOfEdges();
    // The fit gives one derivative per edge end; a chain that did not yield them stays unfitted.
    if (e > 0 && derivatives->size() == e + 1) {
        const double* u = mU->getValues();
        // Edges i - 1 and i both take the derivative of knot i, which is what makes neighbouring
        // splines join without a kink.
        for (unsigned long i = 0; i < e; ++i) {
            GEO_Edge* edge = getEdge(i);
            GEO_Spline* spline = dynamic_cast<GEO_Spline*>(edge->getCurve());
            if (spline == nullptr)
                continue;
            // The range runs from the smaller to the larger knot for a reversed edge too, so the
            // direction is carried by the derivatives alone.
            spline->setParameters(u[i], u[i + 1]);
            if (!edge->isReverse()) {
                spline->setBeginDerivative(*derivatives->get(i));
                spline->setEndDerivative(*derivatives->get(i + 1));
            } else {
                // The spline runs from the edge's end to its start: along it the parameter
                // grows the other way, so the derivatives change sign and ends.
                GEO_Point* begin = GEO_Point::New(*derivatives->get(i + 1));
                GEO_Point* end = GEO_Point::New(*derivatives->get(i));
                // A derivative of (2, 0) at the edge's end thus becomes a begin derivative of (-2,
                // 0).
                begin->multipliedBy(-1.0);
                end->multipliedBy(-1.0);
                spline->setBeginDerivative(*begin);
                spline->setEndDerivative(*end);
                begin->Delete();
                end->Delete();
            }
        }
    }
    derivatives->Delete();
}

// Fits each coordinate on its own over the shared knots and appends one derivative per point. When
// the chain cannot be fitted nothing is appended, which updateSplines recognises by the size of
// the array.
void GEO_BezierPolygon::computeDerivatives(COM_Array<GEO_Point>& derivatives, bool periodic) {
    COM_Array<GEO_Point>* points = COM_Array<GEO_Point>::New();
    getPoints(*points);
    const unsigned long N = points->size();
    // The knots are one per edge end: a chain whose points do not match them (a vertex without
    // point, an open last edge, a loop on one vertex) is not fitted.
    if (N < 2 || mU == nullptr || mU->getDimension() != N) {
        points->Delete();
        return;
    }
    const std::uint32_t dim = points->get(0)->getDimension();
    // The array may already hold points, so the new derivatives are addressed from this position.
    const unsigned long first = derivatives.size();
    for (unsigned long i = 0; i < N; ++i) {
        GEO_Point* d = GEO_Point::New(0.0, 0.0, 0.0);
        if (dim > 3)
            d->setDimension(dim);
        derivatives.add(d);
        d->Delete();
    }
    std::vector<double> s(N);
    for (std::uint32_t c = 0; c < dim; ++c) {
        for (unsigned long i = 0; i < N; ++i)
            s[i] = points->get(i)->getValue(c);
        const int n = static_cast<int>(N);
        std::unique_ptr<double[]> d = periodic
                                          ? computePeriodicDerivatives(mU->getValues(), s.data(), n)
                                          : computeDerivatives(mU->getValues(), s.data(), n);
        if (d == nullptr)
            continue; // this coordinate of the derivatives stays 0: the splines go straight in it
        for (unsigned long i = 0; i < N; ++i)
            derivatives.get(first + i)->setValue(c, d[i]);
    }
    points->Delete();
}

// Finds the slopes of the cubic spline through the n values s at the knots u. For u = 0, 1, 2 and
// s = 0, 1, 0 the rows are 2a + b = 3, a + 4b + c = 0 and b + 2c = -3, hence the slopes 1.5, 0 and
// -1.5. With n = 2 both slopes equal that of the chord.
std::unique_ptr<double[]> GEO_BezierPolygon::computeDerivatives(const double* u, const double* s,
                                                                int n) {
    if (n < 2)
        return nullptr;
    if (u[1] == u[0]) {
        print("Warning: u[1]=" + general(u[1]) + "=u[O]=" + general(u[0]) + "\n");
        return nullptr;
    }
    std::vector<double> inf(n - 1), diag(n), sup(n - 1), rhs(n);
    for (int i = 1; i <= n - 2; ++i) {
        // Knots i - 1 and i were compared one step earlier, or ahead of the loop for i = 1, so
        // past this test neither h0 nor h1 is zero.
        if (u[i] == u[i + 1]) {
            print("Warning: u[" + std::to_string(i) + "]=" + general(u[i]) + "=u[" +
                  std::to_string(i + 1) + "]=" + general(u[i + 1]) + "\n");
            return nullptr;
        }
        const double h0 = u[i] - u[i - 1];
        const double h1 = u[i + 1] - u[i];
        // Row i makes the second derivatives of the two cubics meeting at knot i equal. The lower
        // diagonal is stored one place back: inf[i - 1] multiplies the slope of knot i - 1.
        inf[i - 1] = 1 / h0;
        diag[i] = 2 * (1 / h0 + 1 / h1);
        sup[i] = 1 / h1;
        rhs[i] = 3 * ((s[i] - s[i - 1]) / (h0 * h0) + (s[i + 1] - s[i]) / (h1 * h1));
    }
    // Natural ends: the second derivative vanishes at both ends.
    diag[0] = 2;
    sup[0] = 1;
    rhs[0] = 3 * (s[1] - s[0]) / (u[1] - u[0]);
    inf[n - 2] = 1;
    diag[n - 1] = 2;
    rhs[n - 1] = 3 * (s[n - 1] - s[n - 2]) / (u[n - 1] - u[n - 2]);
    return LA_RealMatrix::solveTridiagonalMatrix(inf.data(), diag.data(), sup.data(), rhs.data(),
                                                 n);
}

// The fit of a closed chain of m values. The last value is taken to repeat the first and is not
// read, and both ends receive the same slope.
std::unique_ptr<double[]> GEO_BezierPolygon::computePeriodicDerivatives(const double* u,
                                                                        const double* s, int m) {
    if (m < 2)
        return nullptr;
    if (m == 2) {
        std::unique_ptr<double[]> d(new double[2]);
        d[0] = d[1] = 0.0;
        return d;
    }
    // Two distinct knots are each other's neighbour on both sides, so the system shrinks to two
    // equations with the same right side l and one common slope. For u = 0, 1, 3 and s = 0, 2, 0:
    // c = 1, f = 0.5, g = 3, l = 4.5, h = 6.75 and o = 1.
    if (m == 3) {
        if (u[1] - u[0] == 0 || u[2] - u[1] == 0)
            return nullptr;
        const double c = 1 / (u[1] - u[0]);
        const double f = 1 / (u[2] - u[1]);
        const double g = 2 * (c + f);
        const double l = 3 * c * c * (s[1] - s[0]) + 3 * f * f * (s[0] - s[1]);
        const double h = g * g - (c + f) * (c + f);
        if (h == 0)
            return nullptr;
        const double o = (g * l - (c + f) * l) / h;
        std::unique_ptr<double[]> d(new double[3]);
        d[0] = d[1] = d[2] = o;
        return d;
    }
    const int knots = m - 1; // the closing point repeats the first
    std::vector<double> diag(knots, 0.0), off(knots, 0.0), rhs(knots, 0.0);
    // Each interval adds its share to the rows of its two ends, and k wraps the last one round to
    // knot 0. Four unit intervals with s = 0, 1, 0, -1, 0 give 4 throughout diag, 1 throughout off
    // and 6, 0, -6, 0 in rhs, hence the slopes 1.5, 0, -1.5, 0.
    for (int j = 0; j < knots; ++j) {
        if (u[j + 1] == u[j])
            return nullptr;
        const int k = (j + 1) % knots;
        const double w = 1 / (u[j + 1] - u[j]);
        diag[j] += 2 * w;
        diag[k] += 2 * w;
        off[j] += w;
        const double b = 3 * w * w * (s[k] - s[j]);
        rhs[j] += b;
        rhs[k] += b;
    }
    std::unique_ptr<double[]> x = LA_RealMatrix::solveSymetricCircularTridiagonalMatrix(
        off.data(), diag.data(), rhs.data(), knots);
    if (x == nullptr)
        return nullptr;
    std::unique_ptr<double[]> d(new double[m]);
    for (int i = 0; i < knots; ++i)
        d[i] = x[i];
    d[knots] = x[0];
    return d;
}
