// GEO_Line: the straight segment from the starting vertex's point A to the ending vertex's
// point B; the curve polygons make between consecutive vertices, and the cell of the engine's grid.
#pragma once

#include "GEO_Curve.h"

class GEO_Line : public GEO_Curve {
public:
    /// A new line without vertices.
    static GEO_Line* New();
    /// The line registered between start and end (whatever its direction) with one more
    /// reference, or a new line from start to end.
    static GEO_Line* New(GEO_Vertex* start, GEO_Vertex* end);
    static GEO_Line* New(GEO_Vertex& start, GEO_Vertex& end) { return New(&start, &end); }
    /// A new line between two new vertices holding A and B themselves (a null point gives a
    /// vertex without point).
    static GEO_Line* New(GEO_Point* A, GEO_Point* B);
    static GEO_Line* New(GEO_Point& A, GEO_Point& B) { return New(&A, &B); }
    /// A new line between copies of curve's vertices (a missing vertex gives an empty one).
    static GEO_Line* New(const GEO_Curve& curve);
    static GEO_Line* New(const GEO_Curve* curve);

    GEO_Curve* NewCurveInstance() const override;

    /// A + t (B - A); p is unchanged without A or B.
    void computePoint(double t, GEO_Point& p) const override;
    /// m samples with the step (t2 - t1) / m from t1, not reaching t2. A coordinate a point
    /// lacks counts as 0.
    void computePoints(double t1, double t2, unsigned long m, double* x, double* y,
                       double* z) const override;
    void computePoints(double t1, double t2, unsigned long m, double* x, double* y) const override;
    void computePoints(unsigned long m, double* x, double* y, double* z) const override;
    void computePoints(unsigned long m, double* x, double* y) const override;

    /// Moves A and B (those not yet moved) by width along the unit normal (B - A) x axe.
    void offset(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& axe,
                double width) override;
    double getLength() const override;

    bool intersect(const GEO_Point& N, const GEO_Point& O, GEO_Point& I) const override;
    /// t must hold 1 value; n = 0 for a parallel line, or a crossing outside the segment.
    void intersect(const GEO_Point& N, const GEO_Point& O, double* t,
                   unsigned long& n) const override;

protected:
    GEO_Line();
    GEO_Line(const GEO_Line& line);
    ~GEO_Line() override = default;

private:
    /// A new line from start to end, whatever the registry holds between them.
    static GEO_Line* NewBetween(GEO_Vertex* start, GEO_Vertex* end);
};
