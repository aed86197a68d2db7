// Curves: the two-way links with their vertices and edges, the registries by vertex pair and
// by number, replacement of a curve by another on the same vertices, the change notification
// and the moves of the end points shared through the movedObjects map.
#include "GEO_Curve.h"

#include "GEO_Box.h"
#include "GEO_Edge.h"
#include "GEO_Point.h"
#include "GEO_Polygon.h"
#include "GEO_Vertex.h"

#include <cmath>

// Both pointers are null before any dynamic initialisation runs, so a registry created early by
// another static initialiser is not overwritten later.
COM_Map<std::uint64_t, GEO_Curve>* GEO_Curve::mCurves = nullptr;
COM_Map<std::uint32_t, GEO_Curve>* GEO_Curve::mNumberedCurves = nullptr;
// The registries exist before main runs, and before any earlier static initialiser uses them.
const bool GEO_Curve::mRegistriesMade = (pairRegistry(), numberRegistry(), true);

COM_Map<std::uint64_t, GEO_Curve>& GEO_Curve::pairRegistry() {
    if (mCurves == nullptr)
        mCurves = COM_Map<std::uint64_t, GEO_Curve>::New();
    return *mCurves;
}

COM_Map<std::uint32_t, GEO_Curve>& GEO_Curve::numberRegistry() {
    if (mNumberedCurves == nullptr)
        mNumberedCurves = COM_Map<std::uint32_t, GEO_Curve>::New();
    return *mNumberedCurves;
}

GEO_Curve::GEO_Curve() : mEdges(COM_Array<GEO_Edge>::New()) {
    setType("GEO_Curve");
}

// The copy stands on copies of the vertices, whose new identity numbers give it its own entry in
// the pair registry. Edges and location number are not copied.
GEO_Curve::GEO_Curve(const GEO_Curve& curve)
    : COM_Object(), MM_Object(), GEO_Object(), mEdges(COM_Array<GEO_Edge>::New()) {
    setType("GEO_Curve");
    if (curve.mStartingVertex != nullptr) {
        GEO_Vertex* start = GEO_Vertex::New(*curve.mStartingVertex);
        setStartingVertex(start);
        // The curve took its own reference in setStartingVertex, so the one from New is given up.
        start->Delete();
    }
    if (curve.mEndingVertex != nullptr) {
        GEO_Vertex* end = GEO_Vertex::New(*curve.mEndingVertex);
        setEndingVertex(end);
        end->Delete();
    }
}

GEO_Curve::~GEO_Curve() {
    // By the back-link rule the curve is already detached; these only guard the links.
    resetEdges();
    resetVertices();
    mEdges->Delete();
}

// The smaller number comes first, so the key ignores the direction of the curve: vertices 7 and 3
// give "3-7" in either order.
std::string GEO_Curve::getKey(const GEO_Vertex& a, const GEO_Vertex& b) {
    std::uint32_t first = a.getIdentityNumber();
    std::uint32_t second = b.getIdentityNumber();
    if (second < first)
        std::swap(first, second);
    return COM_Integer::toString(static_cast<std::int32_t>(first)) + "-" +
           COM_Integer::toString(static_cast<std::int32_t>(second));
}

std::string GEO_Curve::getKey() const {
    if (mStartingVertex == nullptr || mEndingVertex == nullptr)
        return "";
    return getKey(*mStartingVertex, *mEndingVertex);
}

// The smaller number fills the upper 32 bits: 3 and 7 give 3 * 2^32 + 7 = 12884901895. Both are
// widened to 64 bits beforehand, as the shift would otherwise not fit.
std::uint64_t GEO_Curve::pairKey(const GEO_Vertex& a, const GEO_Vertex& b) {
    // The pair of getKey as one number: the registry is searched at every reference a curve
    // drops, and numbers compare faster than their texts.
    std::uint64_t first = a.getIdentityNumber();
    std::uint64_t second = b.getIdentityNumber();
    if (second < first)
        std::swap(first, second);
    return first << 32 | second;
}

// Finds the curve whichever of the two vertices it starts from, since pairKey sorts them.
GEO_Curve* GEO_Curve::findRegistered(GEO_Vertex* start, GEO_Vertex* end) {
    if (start == nullptr || end == nullptr)
        return nullptr;
    return pairRegistry().get(pairKey(*start, *end));
}

// Only an entry that names this very curve is its own: after a replacement the entry under
// the same key names the successor, which this curve neither counts nor removes.
bool GEO_Curve::isKeyRegistered() const {
    if (mStartingVertex == nullptr || mEndingVertex == nullptr)
        return false;
    return pairRegistry().get(pairKey(*mStartingVertex, *mEndingVertex)) == this;
}

bool GEO_Curve::isNumberRegistered() const {
    return isRegisteredUnder(*this, numberRegistry(), mLocationNumber);
}

void GEO_Curve::unregisterKey() {
    if (isKeyRegistered())
        pairRegistry().remove(pairKey(*mStartingVertex, *mEndingVertex));
}

// Counts the links that hold this curve from the other side: one per vertex end, so two for a
// curve closed on one vertex, and one per registry entry that names it. Each new kind of back-link
// needs a term here and a release in resetInverseAgregatedObjects.
unsigned long GEO_Curve::getInverseAgregatedObjectsCount() const {
    return (mStartingVertex != nullptr ? 1 : 0) + (mEndingVertex != nullptr ? 1 : 0) +
           (isKeyRegistered() ? 1 : 0) + (isNumberRegistered() ? 1 : 0);
}

void GEO_Curve::resetInverseAgregatedObjects() {
    // The pair entry goes first, because its key can only be computed while both vertices are
    // still set.
    unregisterKey();
    if (isNumberRegistered())
        numberRegistry().remove(static_cast<std::uint32_t>(mLocationNumber));
    resetStartingVertex();
    resetEndingVertex();
}

// Replaces one end of the curve and keeps lists, references and pair registry in step. Setting the
// vertex already held changes nothing, which also ends the call that comes back from the vertex's
// own list operation.
void GEO_Curve::setVertex(GEO_Vertex* v, bool starting) {
    GEO_Vertex*& field = starting ? mStartingVertex : mEndingVertex;
    if (v == field)
        return;
    // Leaving the old vertex and the registry drops references; this one keeps the curve alive
    // until the method is done.
    addReference(this);
    unregisterKey();
    resetVertex(starting);
    // The field is set before the vertex is told, so that a call back into setVertex finds the
    // same vertex and returns.
    field = v;
    if (v != nullptr) {
        v->addReference(this);
        if (starting)
            v->addToStartingCurves(this);
        else
            v->addToEndingCurves(this);
    }
    // A pair of vertices has one registered curve. If another one holds the entry, its edges move
    // to this curve before the entry is overwritten: a new curve from 7 to 3 takes over the edges
    // of a registered curve from 3 to 7.
    if (mStartingVertex != nullptr && mEndingVertex != nullptr) {
        const std::uint64_t key = pairKey(*mStartingVertex, *mEndingVertex);
        GEO_Curve* previous = pairRegistry().get(key);
        if (previous != nullptr && previous != this)
            replace(previous);
        pairRegistry().put(key, this);
    }
    subReference(this);
}

void GEO_Curve::setStartingVertex(GEO_Vertex* v) {
    setVertex(v, true);
}

void GEO_Curve::setEndingVertex(GEO_Vertex* v) {
    setVertex(v, false);
}

void GEO_Curve::resetVertex(bool starting) {
    GEO_Vertex*& field = starting ? mStartingVertex : mEndingVertex;
    GEO_Vertex* old = field;
    if (old == nullptr)
        return;
    addReference(this);
    // The curve leaves the vertex pair, so its entry under that pair goes too; an entry left
    // behind would hold the curve without being counted as a back-link.
    unregisterKey();
    // Cleared before the vertex drops the curve, so a call back into resetVertex finds null and
    // stops. The vertex itself is released last, since its list is still needed in between.
    field = nullptr;
    if (starting)
        old->removeFromStartingCurves(this);
    else
        old->removeFromEndingCurves(this);
    old->subReference(this);
    subReference(this);
}

void GEO_Curve::resetStartingVertex() {
    resetVertex(true);
}

void GEO_Curve::resetEndingVertex() {
    resetVertex(false);
}

void GEO_Curve::resetVertices() {
    resetStartingVertex();
    resetEndingVertex();
}

// The edge enters the list before it learns of its curve, so a call back from setCurve ends at the
// exists test. That test also keeps the list free of duplicates.
void GEO_Curve::addToEdges(GEO_Edge* edge) {
    if (edge == nullptr || mEdges->exists(edge))
        return;
    mEdges->add(edge);
    edge->setCurve(this);
}

void GEO_Curve::removeFromEdges(GEO_Edge* edge) {
    if (edge == nullptr)
        return;
    // Curve and edge may each be losing the last reference on the other, so both are held until
    // the link is undone on both sides.
    addReference(this);
    edge->addReference(this);
    // An edge that already names another curve, as during replace, only leaves this list and keeps
    // its new curve.
    if (mEdges->remove(edge) && edge->getCurve() == this)
        edge->resetCurve();
    edge->subReference(this);
    subReference(this);
}

void GEO_Curve::resetEdges() {
    while (mEdges->size() > 0)
        removeFromEdges(mEdges->get(mEdges->size() - 1));
}

// Moves the edges of curve over to this one. Both must lie on the same pair of vertices, because
// only the starting vertices are compared to tell whether the directions differ.
void GEO_Curve::replace(GEO_Curve* curve) {
    if (curve == nullptr || curve == this)
        return;
    addReference(this);
    curve->addReference(this);
    const bool flip = curve->mStartingVertex != mStartingVertex;
    // setCurve changes the list of the former curve, so the loop walks over a copy.
    COM_Array<GEO_Edge>* edges = COM_Array<GEO_Edge>::New(*curve->mEdges);
    for (unsigned long i = 0; i < edges->size(); ++i) {
        GEO_Edge* edge = edges->get(i);
        if (edge->getCurve() != curve)
            continue;
        // When this curve runs 3 to 7 and the former one 7 to 3, reversing the edge keeps its own
        // direction in the polygon.
        if (flip)
            edge->reverse();
        edge->setCurve(this);
    }
    edges->Delete();
    curve->subReference(this);
    subReference(this);
}

bool GEO_Curve::setLocationNumber(std::int32_t n) {
    return setRegisteredNumber(*this, numberRegistry(), mLocationNumber, n);
}

// The map is keyed by edge, not by polygon, so a polygon that uses this curve in two edges is
// entered twice.
void GEO_Curve::getPolygonsToArray(COM_Array<GEO_Polygon>& polygons) const {
    COM_Map<unsigned long, GEO_Polygon>* byEdge = COM_Map<unsigned long, GEO_Polygon>::New();
    for (unsigned long i = 0; i < mEdges->size(); ++i) {
        GEO_Edge* edge = mEdges->get(i);
        byEdge->put(edge->getIdentityNumber(), edge->getPolygon());
    }
    byEdge->values(polygons);
    byEdge->Delete();
}

// Null stands for a missing vertex as well as for a vertex without point, so callers need a single
// test.
GEO_Point* GEO_Curve::getStartingPoint() const {
    return mStartingVertex != nullptr ? mStartingVertex->getPoint() : nullptr;
}

GEO_Point* GEO_Curve::getEndingPoint() const {
    return mEndingVertex != nullptr ? mEndingVertex->getPoint() : nullptr;
}

void GEO_Curve::computePoints(unsigned long m, double* x, double* y, double* z) const {
    computePoints(0.0, 1.0, m, x, y, z);
}

void GEO_Curve::computePoints(unsigned long m, double* x, double* y) const {
    computePoints(0.0, 1.0, m, x, y);
}

// Only the end points are looked at, which is exact for a straight segment. With one point known
// the box shrinks to it, and with none to the origin.
void GEO_Curve::computeBoundingBox(GEO_Box& box) const {
    GEO_Point* A = getStartingPoint();
    GEO_Point* B = getEndingPoint();
    if (A != nullptr && B != nullptr)
        box.setTo(*A, *B);
    else if (A != nullptr)
        box.setTo(*A);
    else if (B != nullptr)
        box.setTo(*B);
    else
        box.setTo(0.0);
}

// The straight distance between the ends: (0, 0) and (3, 4) give 5. A missing end gives 0 instead
// of failing.
double GEO_Curve::getLength() const {
    GEO_Point* A = getStartingPoint();
    GEO_Point* B = getEndingPoint();
    if (A == nullptr || B == nullptr)
        return 0.0;
    return std::sqrt(A->distance2To(*B));
}

// movedObjects is handed from curve to curve, so a point shared by two neighbours, or by both ends
// of a closed curve, moves once. The curve then enters the map itself, which lets a caller skip
// it.
template <class Move>
void GEO_Curve::moveEnds(COM_Map<unsigned long, GEO_Object>& movedObjects, Move move) {
    movePoints(movedObjects, {getStartingPoint(), getEndingPoint()}, move);
    movedObjects.put(getIdentityNumber(), this);
}

void GEO_Curve::offsetAlongChordNormal(COM_Map<unsigned long, GEO_Object>& movedObjects,
                                       const GEO_Point& axe, double width,
                                       std::initializer_list<GEO_Point*> points) {
    GEO_Point* A = getStartingPoint();
    GEO_Point* B = getEndingPoint();
    if (A == nullptr || B == nullptr)
        return;
    // The direction is worked out on a copy of A and before any point moves, as A and B may be
    // among the points to shift. It is perpendicular to both chord and axe and has unit length, so
    // width is a true distance.
    GEO_Point* normal = GEO_Point::New(*A);
    normal->vector(*B);
    normal->vectorProduct(axe);
    normal->normalize();
    movePoints(movedObjects, points, [&](GEO_Point& p) { p.add(width, *normal); });
    normal->Delete();
}

void GEO_Curve::rotate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                       const GEO_Point& axe, double theta) {
    moveEnds(movedObjects, [&](GEO_Point& p) { p.rotate(O, axe, theta); });
}

void GEO_Curve::translate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& u) {
    moveEnds(movedObjects, [&](GEO_Point& p) { p.translate(u); });
}

void GEO_Curve::homothetize(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                            double f) {
    moveEnds(movedObjects, [&](GEO_Point& p) { p.homothetize(O, f); });
}

void GEO_Curve::stateChanged() {
    // An edge may leave or join the list while it reacts, so the notification walks over a copy.
    COM_Array<GEO_Edge>* edges = COM_Array<GEO_Edge>::New(*mEdges);
    for (unsigned long i = 0; i < edges->size(); ++i)
        edges->get(i)->stateChanged();
    edges->Delete();
}

std::string GEO_Curve::toString() const {
    return COM_Object::toString() +
           (mStartingVertex != nullptr ? mStartingVertex->toString() : std::string("NULL")) +
           "-->" + (mEndingVertex != nullptr ? mEndingVertex->toString() : std::string("NULL"));
}
