// Voronoi edges: creation, copy without the link, and their side of the mutual link.
#include "GEO_VoronoiEdge.h"

#include "GEO_DelaunayEdge.h"

// Keeps a Voronoi edge and its Delaunay edge pointing at each other, on top of what GEO_Edge does.
// Setting or clearing the link here makes the matching call on the other side, and the state of
// mDelaunayEdge ends the exchange.
GEO_VoronoiEdge::GEO_VoronoiEdge() {
    setType("GEO_VoronoiEdge");
}

GEO_VoronoiEdge::GEO_VoronoiEdge(const GEO_VoronoiEdge& edge)
    : COM_Object(), MM_Object(), GEO_Edge(edge) {
    setType("GEO_VoronoiEdge");
}

GEO_VoronoiEdge::~GEO_VoronoiEdge() {
    resetDelaunayEdge();
}

GEO_VoronoiEdge* GEO_VoronoiEdge::New() {
    return new GEO_VoronoiEdge();
}

GEO_VoronoiEdge* GEO_VoronoiEdge::New(GEO_Curve* curve, bool reverse) {
    GEO_VoronoiEdge* edge = new GEO_VoronoiEdge();
    edge->setCurve(curve);
    edge->setReverse(reverse);
    return edge;
}

GEO_VoronoiEdge* GEO_VoronoiEdge::New(const GEO_VoronoiEdge& edge) {
    return new GEO_VoronoiEdge(edge);
}

GEO_VoronoiEdge* GEO_VoronoiEdge::New(const GEO_VoronoiEdge* edge) {
    // A null source gives a default edge, not a null result.
    return edge != nullptr ? New(*edge) : New();
}

GEO_Edge* GEO_VoronoiEdge::NewEdgeInstance() const {
    return new GEO_VoronoiEdge(*this);
}

unsigned long GEO_VoronoiEdge::getInverseAgregatedObjectsCount() const {
    return GEO_Edge::getInverseAgregatedObjectsCount();
}

void GEO_VoronoiEdge::resetInverseAgregatedObjects() {
    GEO_Edge::resetInverseAgregatedObjects();
}

void GEO_VoronoiEdge::setDelaunayEdge(GEO_DelaunayEdge& edge) {
    if (&edge == mDelaunayEdge)
        return;
    addReference(this);
    resetDelaunayEdge();
    // The field is set before the partner is told, so a call back with the same edge returns at
    // the first test.
    mDelaunayEdge = &edge;
    edge.addReference(this);
    edge.setVoronoiEdge(*this);
    subReference(this);
}

void GEO_VoronoiEdge::setDelaunayEdge(GEO_DelaunayEdge* edge) {
    // Null leaves the present link alone; resetDelaunayEdge is the way to clear it.
    if (edge != nullptr)
        setDelaunayEdge(*edge);
}

void GEO_VoronoiEdge::resetDelaunayEdge() {
    GEO_DelaunayEdge* old = mDelaunayEdge;
    if (old == nullptr)
        return;
    addReference(this);
    // Clearing the field first is what stops the mutual calls.
    mDelaunayEdge = nullptr;
    old->resetVoronoiEdge();
    // The partner's reference is given up last, because it may be destroyed by this.
    old->subReference(this);
    subReference(this);
}
