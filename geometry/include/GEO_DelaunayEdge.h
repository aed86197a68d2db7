// GEO_DelaunayEdge: an edge of the engine's mesh that can be linked to one Voronoi edge, the
// link kept mutual. It declares the Voronoi edge's reference on it as a back-link.
#pragma once

#include "GEO_Edge.h"

class GEO_VoronoiEdge;

class GEO_DelaunayEdge : public GEO_Edge {
public:
    static GEO_DelaunayEdge* New();
    /// A new Delaunay edge on curve, running against it when reverse is set.
    static GEO_DelaunayEdge* New(GEO_Curve* curve, bool reverse);
    static GEO_DelaunayEdge* New(GEO_Curve& curve, bool reverse) { return New(&curve, reverse); }
    static GEO_DelaunayEdge* New(const GEO_DelaunayEdge& edge);
    GEO_Edge* NewEdgeInstance() const override;

    /// Links the two edges both ways (a former Voronoi edge is unlinked first).
    void setVoronoiEdge(GEO_VoronoiEdge& edge);
    void setVoronoiEdge(GEO_VoronoiEdge* edge);
    void resetVoronoiEdge();
    GEO_VoronoiEdge* getVoronoiEdge() const { return mVoronoiEdge; }

protected:
    GEO_DelaunayEdge();
    /// The edge copy (own copy of the curve), linked to a copy of edge's Voronoi edge if any.
    GEO_DelaunayEdge(const GEO_DelaunayEdge& edge);
    ~GEO_DelaunayEdge() override;

    /// The Voronoi edge's reference and the curve's list reference.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

private:
    GEO_VoronoiEdge* mVoronoiEdge = nullptr;
};
