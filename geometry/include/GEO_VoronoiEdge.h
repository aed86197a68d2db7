// GEO_VoronoiEdge: the dual edge that a Delaunay edge can be linked to, the link kept mutual.
// It holds a counted reference on its Delaunay edge, which counts it as a back-link.
#pragma once

#include "GEO_Edge.h"

class GEO_DelaunayEdge;

class GEO_VoronoiEdge : public GEO_Edge {
public:
    static GEO_VoronoiEdge* New();
    /// A new Voronoi edge on curve, running against it when reverse is set.
    static GEO_VoronoiEdge* New(GEO_Curve* curve, bool reverse);
    static GEO_VoronoiEdge* New(GEO_Curve& curve, bool reverse) { return New(&curve, reverse); }
    /// A copy without the link.
    static GEO_VoronoiEdge* New(const GEO_VoronoiEdge& edge);
    static GEO_VoronoiEdge* New(const GEO_VoronoiEdge* edge);
    GEO_Edge* NewEdgeInstance() const override;

    /// Links the two edges both ways (a former Delaunay edge is unlinked first).
    void setDelaunayEdge(GEO_DelaunayEdge& edge);
    void setDelaunayEdge(GEO_DelaunayEdge* edge);
    void resetDelaunayEdge();
    GEO_DelaunayEdge* getDelaunayEdge() const { return mDelaunayEdge; }

protected:
    GEO_VoronoiEdge();
    /// The edge copy; the link is not copied.
    GEO_VoronoiEdge(const GEO_VoronoiEdge& edge);
    ~GEO_VoronoiEdge() override;

    // Only the curve's list reference is a back-link: the Delaunay edge keeps this one alive.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

private:
    GEO_DelaunayEdge* mDelaunayEdge = nullptr;
};
