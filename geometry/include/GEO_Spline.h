// GEO_Spline: the cubic Bezier curve from A to B with control points P1 and P2 and a parameter
// interval [U0, U1] that scales its end derivatives; the curve of the spline-fitted polygon.
#pragma once

#include "GEO_Curve.h"

#include <string>

class GEO_Spline : public GEO_Curve {
public:
    /// A new spline without vertices; control points at the two-coordinate origin.
    static GEO_Spline* New();
    /// The spline registered between start and end (whatever its direction) with one more
    /// reference, or a new spline from start to end with its initial control points.
    static GEO_Spline* New(GEO_Vertex* start, GEO_Vertex* end);
    static GEO_Spline* New(GEO_Vertex& start, GEO_Vertex& end) { return New(&start, &end); }
    /// A spline between two new vertices holding A and B themselves.
    static GEO_Spline* New(GEO_Point* A, GEO_Point* B);
    static GEO_Spline* New(GEO_Point& A, GEO_Point& B) { return New(&A, &B); }
    /// A spline between copies of curve's vertices, with initial control points.
    static GEO_Spline* New(const GEO_Curve& curve);
    static GEO_Spline* New(const GEO_Curve* curve);

    /// A copy with copies of the vertices and control points, the interval reset to [0, 1].
    GEO_Curve* NewCurveInstance() const override;

    /// P1 for i = 0, P2 for any other i.
    GEO_Point* getControlPoint(int i) const { return i == 0 ? mP1 : mP2; }
    void setControlPoint(int i, GEO_Point& P);
    void setControlPoint(int i, GEO_Point* P);
    void resetControlPoint(int i);
    /// P1 = A + 0.33 (B - A) and P2 = A + 0.66 (B - A) when A and B exist.
    virtual void initControlPoints();
    /// Moves to [u0, u1], rescaling the control points so that the end derivatives with
    /// respect to the parameter stay the same.
    void setParameters(double u0, double u1);
    double getU0() const { return mU0; }
    double getU1() const { return mU1; }
    /// P1 = A + ((U1 - U0) / 3) der.
    void setBeginDerivative(const GEO_Point& der);
    /// P2 = B - ((U1 - U0) / 3) der.
    void setEndDerivative(const GEO_Point& der);
    /// The derivative of the Bezier curve with respect to t, at t.
    void computeDerivativePoint(double t, GEO_Point& p) const;

    /// The Bezier point at t; p is unchanged without A, B, P1 or P2.
    void computePoint(double t, GEO_Point& p) const override;
    /// m samples from t1 to t2 inclusive. A coordinate a point lacks counts as 0.
    void computePoints(double t1, double t2, unsigned long m, double* x, double* y,
                       double* z) const override;
    void computePoints(double t1, double t2, unsigned long m, double* x, double* y) const override;
    void computePoints(unsigned long m, double* x, double* y, double* z) const override;
    void computePoints(unsigned long m, double* x, double* y) const override;

    // The control points move with the curve, each once per movedObjects map.
    void rotate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                const GEO_Point& axe, double theta) override;
    void translate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& u) override;
    void homothetize(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                     double f) override;
    /// Moves A, B, P1 and P2 (those not yet moved) by width along the chord's unit normal.
    void offset(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& axe,
                double width) override;

    /// The crossing with the smallest parameter.
    bool intersect(const GEO_Point& N, const GEO_Point& O, GEO_Point& I) const override;
    /// Up to 3 crossing parameters, in the cubic solver's order; t must hold 3 values.
    void intersect(const GEO_Point& N, const GEO_Point& O, double* t,
                   unsigned long& n) const override;

    std::string toString() const override;

protected:
    GEO_Spline();
    GEO_Spline(const GEO_Spline& spline);
    ~GEO_Spline() override;

private:
    GEO_Point*& controlPoint(int i) { return i == 0 ? mP1 : mP2; }

    double mU0 = 0.0;
    double mU1 = 1.0;
    GEO_Point* mP1 = nullptr;
    GEO_Point* mP2 = nullptr;
};
