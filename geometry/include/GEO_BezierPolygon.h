// GEO_BezierPolygon: a polygon of cubic Bezier splines fitted through its vertices as one
// twice continuously differentiable spline (natural when open, periodic when closed),
// parametrised by the cumulative chord length and refitted on every change notification.
#pragma once

#include "GEO_Polygon.h"

#include <memory>

class LA_RealVector;

class GEO_BezierPolygon : public GEO_Polygon {
public:
    static GEO_BezierPolygon* New();
    /// A chain of splines through the points, closed when the last point lies within 1e-12 of
    /// the first. The splines keep their initial control points until the first fit.
    static GEO_BezierPolygon* New(const COM_Array<GEO_Point>& pts);
    static GEO_BezierPolygon* New(const GEO_BezierPolygon& P);
    static GEO_BezierPolygon* New(const GEO_BezierPolygon* P);
    GEO_Shell* NewShellInstance() const override;

    /// A new spline without vertices.
    GEO_Curve* NewCurve() const override;
    /// The spline registered between s and e (one more reference), or a new spline.
    GEO_Curve* NewCurve(GEO_Vertex& s, GEO_Vertex& e) const override;

    /// Tells the volumes, then refits the splines.
    void stateChanged() override;
    /// Recomputes the fit. It is written into the splines only when the chain gives one point
    /// per edge end (at least two points); otherwise the splines are left as they are.
    void updateSplines();
    /// Rebuilds the knots: 0, then the cumulative lengths of the edges' curves.
    void updateParametrization();
    /// The knots of the last fit (number of edges + 1 values), or null before the first.
    const LA_RealVector* getParametrization() const { return mU; }
    /// Appends one new point per polygon point holding the fitted derivative there, when the
    /// chain has one point per knot; appends nothing otherwise.
    void computeDerivatives(COM_Array<GEO_Point>& derivatives, bool periodic);
    /// Natural-spline derivatives of one coordinate s at the n knots u: n values, or null for
    /// two equal consecutive knots (with a warning line), a zero pivot or fewer than two knots.
    std::unique_ptr<double[]> computeDerivatives(const double* u, const double* s, int n);
    /// Periodic-spline derivatives; m counts the repeated closing point, s[m-1] = s[0]: m values,
    /// or null for two equal consecutive knots, a singular system or fewer than two points.
    std::unique_ptr<double[]> computePeriodicDerivatives(const double* u, const double* s, int m);

protected:
    GEO_BezierPolygon();
    /// A copy with spline copies; not fitted yet.
    GEO_BezierPolygon(const GEO_BezierPolygon& P);
    ~GEO_BezierPolygon() override;

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GEO_Polygon::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GEO_Polygon::resetInverseAgregatedObjects(); }

private:
    LA_RealVector* mU = nullptr;
};
