// GUI2D_Polygon: a curve of the plotter showing a geometric polygon. A straight-edged polygon
// is the polyline through its points; the edges of a Bezier polygon are sampled with as many
// points as they span pixels on the screen, and edges wholly outside the view are skipped.
#pragma once

#include "GUI2D_Curve.h"

class GEO_BezierPolygon;
class GEO_Curve;
class GEO_Polygon;

class GUI2D_Polygon : public GUI2D_Curve {
public:
    static GUI2D_Polygon* New() { return new GUI2D_Polygon(); }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
    /// Nothing without a polygon; otherwise the form of the polygon's kind.
    void draw(GUI2D_Plotter& plotter) override;
    /// The polyline through the stored points (the curve's own drawing).
    virtual void drawPolygon(GEO_Polygon& polygon, GUI2D_Plotter& plotter);
    /// Each edge of the view sampled from its spline.
    virtual void drawPolygon(GEO_BezierPolygon& polygon, GUI2D_Plotter& plotter);

    /// Takes a counted reference on polygon (dropping the previous one) and stores its points'
    /// coordinates as the curve's values; nothing when polygon is already the curve's.
    void setPolygon(GEO_Polygon& polygon);
    void setPolygon(GEO_Polygon* polygon);
    void resetPolygon();
    GEO_Polygon* getPolygon() const { return mPolygon; }

    /// The sample count of a piece spanning length pixels: length truncated, at most maxCount.
    static unsigned long sampleCount(double length, unsigned long maxCount);

    /// Counted reference held with the curve as referrer.
    GEO_Polygon* mPolygon = nullptr;

protected:
    GUI2D_Polygon();
    ~GUI2D_Polygon() override;

private:
    /// Samples curve from t1 to t2 with n points into the work arrays and draws the polyline.
    static void drawPiece(const GEO_Curve& curve, double t1, double t2, unsigned long n, double* x,
                          double* y, GUI2D_Plotter& plotter);
};
