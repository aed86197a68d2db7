// GEO_Edge: the oriented use of one curve inside one polygon, with its position there. The
// edge and its curve, and the edge and its polygon, are linked both ways by counted references.
#pragma once

#include "GEO_Object.h"

#include <cstdint>
#include <string>

class GEO_Box;
class GEO_Curve;
class GEO_Point;
class GEO_Polygon;
class GEO_Vertex;

class GEO_Edge : public GEO_Object {
public:
    /// A new edge on curve, running against it when reverse is set.
    static GEO_Edge* New(GEO_Curve* curve, bool reverse);
    /// A copy of the same kind (with its own copy of the curve).
    virtual GEO_Edge* NewEdgeInstance() const;

    bool isReverse() const { return mReverse; }
    void setReverse(bool reverse) { mReverse = reverse; }
    /// Turns the edge's direction without touching the curve.
    void reverse() { mReverse = !mReverse; }
    GEO_Curve* getCurve() const { return mCurve; }
    GEO_Polygon* getPolygon() const { return mPolygon; }
    /// The edge's position in its polygon's edge list (0 without polygon).
    unsigned long getIndex() const { return mIndex; }

    /// Links the edge with curve (a null curve only detaches the edge from its current one).
    void setCurve(GEO_Curve* curve);
    void resetCurve();
    /// Makes the edge belong to p, listed at position i (-1 or past the end appends; -2 or less
    /// only tells p to renumber). A null p only detaches the edge from its current polygon.
    void setPolygon(GEO_Polygon* p, long i);
    void resetPolygon();

    // Vertices as seen along the edge; null without curve.
    GEO_Vertex* getStartingVertex() const;
    GEO_Vertex* getEndingVertex() const;
    /// Sets the vertex of the curve that starts (ends) the edge in its direction.
    void setStartingVertex(GEO_Vertex& v);
    void setEndingVertex(GEO_Vertex& v);

    /// The point at t along the edge: t = 0 is always the edge's starting vertex.
    virtual void computePoint(double t, GEO_Point& pt) const;
    /// The chord from the edge's start point to its end point.
    virtual void computeDirection(GEO_Point& direction) const;
    /// The curve's box; without curve the box is left as it was.
    virtual void computeBoundingBox(GEO_Box& box) const;

    /// mIndex becomes the position of the edge's first occurrence in its polygon (0 when absent).
    void setIndex();
    /// mIndex = i when the polygon's edge at i is this edge (true); otherwise the real
    /// position (false).
    bool setIndex(unsigned long i);
    /// The next edge of the polygon (the first after the last on a closed polygon), or null.
    GEO_Edge* getFollowingEdge() const;
    /// The previous edge of the polygon (the last before the first on a closed one), or null.
    GEO_Edge* getPrecedentEdge() const;

    /// Tells the polygon.
    void stateChanged() override;
    std::string toString() const override;

protected:
    GEO_Edge();
    /// Same orientation, no polygon; a copy of edge's curve of its own.
    GEO_Edge(const GEO_Edge& edge);
    ~GEO_Edge() override;

    /// 1 while a curve lists the edge: the curve's reference does not keep the edge alive.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

private:
    bool mReverse = false;
    GEO_Curve* mCurve = nullptr;
    GEO_Polygon* mPolygon = nullptr;
    unsigned long mIndex = 0;
};
