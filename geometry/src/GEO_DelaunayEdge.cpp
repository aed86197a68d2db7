// Delaunay edges: creation, copy with a copy of the linked Voronoi edge, and the mutual link.
#include "GEO_DelaunayEdge.h"

#include "GEO_VoronoiEdge.h"

// Ties a Delaunay edge to one Voronoi edge, with a link held on both sides. Setting a partner
// drops the former one, stores the new one, takes a reference on it and then asks it to link back;
// resetting undoes this in both objects. The field changes before the partner is called, so a call
// that comes back finds the work done and returns. A copied edge gets its own copy of the partner.
GEO_DelaunayEdge::GEO_DelaunayEdge() {
    setType("GEO_DelaunayEdge");
}

GEO_DelaunayEdge::GEO_DelaunayEdge(const GEO_DelaunayEdge& edge)
    : COM_Object(), MM_Object(), GEO_Edge(edge) {
    setType("GEO_DelaunayEdge");
    if (edge.mVoronoiEdge != nullptr) {
        GEO_VoronoiEdge* copy = GEO_VoronoiEdge::New(*edge.mVoronoiEdge);
        setVoronoiEdge(copy);
        // The link made above holds its own reference, so the creator's is given up here.
        copy->Delete();
    }
}

GEO_DelaunayEdge::~GEO_DelaunayEdge() {
    resetVoronoiEdge();
}

GEO_DelaunayEdge* GEO_DelaunayEdge::New() {
    return new GEO_DelaunayEdge();
}

GEO_DelaunayEdge* GEO_DelaunayEdge::New(GEO_Curve* curve, bool reverse) {
    GEO_DelaunayEdge* edge = new GEO_DelaunayEdge();
    edge->setCurve(curve);
    edge->setReverse(reverse);
    return edge;
}

GEO_DelaunayEdge* GEO_DelaunayEdge::New(const GEO_DelaunayEdge& edge) {
    return new GEO_DelaunayEdge(edge);
}

GEO_Edge* GEO_DelaunayEdge::NewEdgeInstance() const {
    return new GEO_DelaunayEdge(*this);
}

unsigned long GEO_DelaunayEdge::getInverseAgregatedObjectsCount() const {
    return (mVoronoiEdge != nullptr ? 1 : 0) + GEO_Edge::getInverseAgregatedObjectsCount();
}

void GEO_DelaunayEdge::resetInverseAgregatedObjects() {
    resetVoronoiEdge();
    GEO_Edge::resetInverseAgregatedObjects();
}

void GEO_DelaunayEdge::setVoronoiEdge(GEO_VoronoiEdge& edge) {
    if (&edge == mVoronoiEdge)
        return;
    resetVoronoiEdge();
    mVoronoiEdge = &edge;
    edge.addReference(this);
    edge.setDelaunayEdge(*this);
}

void GEO_DelaunayEdge::setVoronoiEdge(GEO_VoronoiEdge* edge) {
    if (edge != nullptr)
        setVoronoiEdge(*edge);
}

void GEO_DelaunayEdge::resetVoronoiEdge() {
    GEO_VoronoiEdge* old = mVoronoiEdge;
    if (old == nullptr)
        return;
    // Clearing the field first is what stops the mutual calls.
    mVoronoiEdge = nullptr;
    old->resetDelaunayEdge();
    // The reference goes last because old is still used by the call above.
    old->subReference(this);
}
