// Edges: the two-way links with their curve and their polygon, orientation-aware vertex and
// point queries, and the neighbours of an edge in its polygon.
#include "GEO_Edge.h"

#include "GEO_Box.h"
#include "GEO_Curve.h"
#include "GEO_Point.h"
#include "GEO_Polygon.h"
#include "GEO_Vertex.h"

// Joins a curve to a polygon and gives the curve a direction within the chain. Both links are kept
// from either end: a setter drops the old link, stores the field, takes a reference and registers
// with the other object, while a reset clears the field before calling out. Vertex and point
// queries go to the curve, with the two ends swapped when mReverse is set. The neighbour queries
// trust mIndex, so the polygon must refresh it after its list changes.
GEO_Edge::GEO_Edge() {
    setType("GEO_Edge");
}

GEO_Edge::GEO_Edge(const GEO_Edge& edge)
    : COM_Object(), MM_Object(), GEO_Object(), mReverse(edge.mReverse) {
    setType("GEO_Edge");
    if (edge.mCurve != nullptr) {
        // The copy gets a curve of its own, while its polygon link stays unset; the caller has to
        // insert it into a chain.
        GEO_Curve* copy = edge.mCurve->NewCurveInstance();
        setCurve(copy);
        copy->Delete();
    }
}

GEO_Edge::~GEO_Edge() {
    // By the back-link rule the edge is already detached; these only guard the links.
    resetCurve();
    resetPolygon();
}

GEO_Edge* GEO_Edge::New(GEO_Curve* curve, bool reverse) {
    GEO_Edge* edge = new GEO_Edge();
    edge->setCurve(curve);
    edge->mReverse = reverse;
    return edge;
}

GEO_Edge* GEO_Edge::NewEdgeInstance() const {
    return new GEO_Edge(*this);
}

unsigned long GEO_Edge::getInverseAgregatedObjectsCount() const {
    return mCurve != nullptr ? 1 : 0;
}

void GEO_Edge::resetInverseAgregatedObjects() {
    resetCurve();
}

void GEO_Edge::setCurve(GEO_Curve* curve) {
    if (curve == mCurve)
        return;
    // Keeps this edge alive until subReference below, should dropping the old curve release its
    // last other reference.
    addReference(this);
    resetCurve();
    mCurve = curve;
    if (curve != nullptr) {
        curve->addReference(this);
        curve->addToEdges(this);
    }
    subReference(this);
}

void GEO_Edge::resetCurve() {
    GEO_Curve* old = mCurve;
    if (old == nullptr)
        return;
    mCurve = nullptr;
    old->removeFromEdges(this);
    old->subReference(this);
}

// The position i is passed on to addToEdges. When the polygon itself makes this call it has
// already filled the slot and passes -2, which asks for no second insertion. Setting the same
// polygon again does nothing, even with another i.
void GEO_Edge::setPolygon(GEO_Polygon* p, long i) {
    if (p == mPolygon)
        return;
    addReference(this);
    resetPolygon();
    mPolygon = p;
    if (p != nullptr) {
        p->addReference(this);
        p->addToEdges(this, i);
    }
    subReference(this);
}

void GEO_Edge::resetPolygon() {
    GEO_Polygon* old = mPolygon;
    if (old == nullptr)
        return;
    addReference(this);
    mPolygon = nullptr;
    old->removeFromEdges(this);
    old->subReference(this);
    subReference(this);
}

GEO_Vertex* GEO_Edge::getStartingVertex() const {
    if (mCurve == nullptr)
        return nullptr;
    return mReverse ? mCurve->getEndingVertex() : mCurve->getStartingVertex();
}

GEO_Vertex* GEO_Edge::getEndingVertex() const {
    if (mCurve == nullptr)
        return nullptr;
    return mReverse ? mCurve->getStartingVertex() : mCurve->getEndingVertex();
}

void GEO_Edge::setStartingVertex(GEO_Vertex& v) {
    if (mCurve == nullptr)
        return;
    if (mReverse)
        mCurve->setEndingVertex(&v);
    else
        mCurve->setStartingVertex(&v);
}

void GEO_Edge::setEndingVertex(GEO_Vertex& v) {
    if (mCurve == nullptr)
        return;
    if (mReverse)
        mCurve->setStartingVertex(&v);
    else
        mCurve->setEndingVertex(&v);
}

void GEO_Edge::computePoint(double t, GEO_Point& pt) const {
    // A reversed edge runs the curve backwards: t = 0.25 on the edge is 0.75 on the curve.
    if (mCurve != nullptr)
        mCurve->computePoint(mReverse ? 1 - t : t, pt);
}

void GEO_Edge::computeDirection(GEO_Point& direction) const {
    GEO_Vertex* start = getStartingVertex();
    if (start != nullptr && start->getPoint() != nullptr)
        direction.setLocation(*start->getPoint());
    GEO_Vertex* end = getEndingVertex();
    // vector turns the stored start into end minus start in place: from (1, 2) to (4, 6) leaves
    // (3, 4).
    if (end != nullptr && end->getPoint() != nullptr)
        direction.vector(*end->getPoint());
}

void GEO_Edge::computeBoundingBox(GEO_Box& box) const {
    if (mCurve != nullptr)
        mCurve->computeBoundingBox(box);
}

void GEO_Edge::setIndex() {
    mIndex = 0;
    if (mPolygon == nullptr)
        return;
    const COM_Array<GEO_Edge>& edges = mPolygon->getEdges();
    for (unsigned long k = 0; k < edges.size(); ++k) {
        if (edges.get(k) == this) {
            mIndex = k;
            return;
        }
    }
}

// Takes i as a hint and checks it against the polygon's list. A wrong hint starts the full search
// and still returns false, even if the search finds the edge.
bool GEO_Edge::setIndex(unsigned long i) {
    if (mPolygon == nullptr) {
        mIndex = 0;
        return false;
    }
    if (mPolygon->getEdge(i) == this) {
        mIndex = i;
        return true;
    }
    setIndex();
    return false;
}

GEO_Edge* GEO_Edge::getFollowingEdge() const {
    if (mPolygon == nullptr)
        return nullptr;
    const unsigned long n = mPolygon->getNumberOfEdges();
    unsigned long j = mIndex + 1;
    // With four edges, index 3 gives j = 4, which wraps to 0 in a closed chain and yields null in
    // an open one.
    if (j == n && mPolygon->isClosed())
        j = 0;
    return j < n ? mPolygon->getEdge(j) : nullptr;
}

GEO_Edge* GEO_Edge::getPrecedentEdge() const {
    if (mPolygon == nullptr)
        return nullptr;
    const unsigned long n = mPolygon->getNumberOfEdges();
    // Tested before subtracting, since mIndex is unsigned and 0 - 1 would wrap to a huge value.
    if (mIndex == 0)
        return mPolygon->isClosed() && n > 0 ? mPolygon->getEdge(n - 1) : nullptr;
    return mPolygon->getEdge(mIndex - 1);
}

void GEO_Edge::stateChanged() {
    if (mPolygon != nullptr)
        mPolygon->stateChanged();
}

std::string GEO_Edge::toString() const {
    GEO_Vertex* start = getStartingVertex();
    GEO_Vertex* end = getEndingVertex();
    return COM_Object::toString() + " " + (start != nullptr ? start->toString() : "NULL") + "-->" +
           (end != nullptr ? end->toString() : "NULL");
}
