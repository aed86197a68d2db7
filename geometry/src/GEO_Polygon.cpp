// Polygons: storing and removing edges with their positions, building and joining chains,
// closing, reversing, walking, measuring, moving, offsetting and cutting them, and copying.
#include "GEO_Polygon.h"

#include "GEO_Box.h"
#include "GEO_Curve.h"
#include "GEO_Edge.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Vertex.h"

#include <cmath>
#include <vector>

namespace {
/// Two points closer than this are one place.
constexpr double SAME_PLACE = 1e-12;

// Compares by isEqualTo rather than by address; a missing vertex or point matches nothing.
bool holdsPoint(const GEO_Vertex* v, const GEO_Point& pt) {
    return v != nullptr && v->getPoint() != nullptr && v->getPoint()->isEqualTo(pt);
}
} // namespace

// The polygon owns this array until its destructor deletes it. The position of an edge in the
// array is mirrored in the edge's own index, so changes to the array are followed by a
// renumbering.
GEO_Polygon::GEO_Polygon() : mEdges(COM_Array<GEO_Edge>::New()) {
    setType("GEO_Polygon");
}

GEO_Polygon::GEO_Polygon(const GEO_Polygon& P)
    : COM_Object(), MM_Object(), GEO_Shell(), mEdges(COM_Array<GEO_Edge>::New()) {
    setType("GEO_Polygon");
    // Consecutive edges of P share vertices; the copies of those vertices are merged again by
    // the text of their points.
    COM_Map<std::string, GEO_Vertex>* byPlace = COM_Map<std::string, GEO_Vertex>::New();
    for (unsigned long k = 0; k < P.mEdges->size(); ++k) {
        const GEO_Edge* edge = P.mEdges->get(k);
        if (edge->getCurve() == nullptr)
            continue;
        GEO_Curve* curve = edge->getCurve()->NewCurveInstance();
        for (bool starting : {true, false}) {
            GEO_Vertex* v = starting ? curve->getStartingVertex() : curve->getEndingVertex();
            if (v == nullptr)
                continue;
            // The first copy met at a place is kept and later copies are replaced by it. In a
            // closed chain A, B, C the last edge's end finds the key of the first edge's start and
            // takes that vertex, which keeps the copy closed, since isClosed compares vertex
            // addresses.
            const std::string key = v->toString(SAME_PLACE);
            GEO_Vertex* known = byPlace->get(key);
            if (known == nullptr)
                byPlace->put(key, v);
            else if (starting)
                curve->setStartingVertex(known);
            else
                curve->setEndingVertex(known);
        }
        addToCurves(curve, edge->isReverse(), -1);
        curve->Delete();
    }
    byPlace->Delete();
}

GEO_Polygon::~GEO_Polygon() {
    // By the back-link rule the edges are already gone; this only guards the links.
    resetEdges();
    // Must follow resetEdges, which still walks this array.
    mEdges->Delete();
}

GEO_Polygon* GEO_Polygon::New() {
    return new GEO_Polygon();
}

GEO_Polygon* GEO_Polygon::New(const COM_Array<GEO_Point>& pts) {
    GEO_Polygon* polygon = new GEO_Polygon();
    polygon->setPoints(pts);
    return polygon;
}

GEO_Polygon* GEO_Polygon::New(const GEO_Polygon& P) {
    return new GEO_Polygon(P);
}

GEO_Polygon* GEO_Polygon::New(const GEO_Polygon* P) {
    return P != nullptr ? New(*P) : New();
}

GEO_Shell* GEO_Polygon::NewShellInstance() const {
    return new GEO_Polygon(*this);
}

unsigned long GEO_Polygon::getInverseAgregatedObjectsCount() const {
    return mEdges->size();
}

void GEO_Polygon::resetInverseAgregatedObjects() {
    resetEdges();
}

bool GEO_Polygon::isListed(const GEO_Edge* edge) const {
    // A listed edge names this polygon and knows its position; anything else is checked in full.
    if (edge->getPolygon() != this)
        return false;
    if (edge->getIndex() < mEdges->size() && mEdges->get(edge->getIndex()) == edge)
        return true;
    // The index can lag behind while a change is under way, so a miss above does not yet prove the
    // edge absent.
    return mEdges->exists(edge);
}

long GEO_Polygon::positionOf(const GEO_Edge* edge) const {
    // A listed edge's index finds it, unless a change is under way.
    if (edge->getIndex() < mEdges->size() && mEdges->get(edge->getIndex()) == edge)
        return static_cast<long>(edge->getIndex());
    for (unsigned long k = 0; k < mEdges->size(); ++k)
        if (mEdges->get(k) == edge)
            return static_cast<long>(k);
    return -1;
}

// Rewrites the indexes from the first changed slot on; the slots before it have not moved. It must
// run after the array has changed, because the edge checks the given index against the array.
void GEO_Polygon::renumber(unsigned long from) {
    for (unsigned long k = from; k < mEdges->size(); ++k)
        mEdges->get(k)->setIndex(k);
}

// An i of -1 or past the end appends, and a valid i inserts before the edge now there: with three
// edges, i = 1 pushes the old edge 1 to 2, and i = 7 gives position 3. An i of -2 or less stores
// nothing and at most renumbers. An edge that belongs to another polygon is moved, since
// setPolygon detaches it there first.
void GEO_Polygon::addToEdges(GEO_Edge* edge, long i) {
    if (edge == nullptr)
        return;
    if (i <= -2) {
        // During a store the outer call renumbers once the link is complete, so the call coming
        // back from setPolygon can skip it.
        if (!mStoring)
            renumber(0);
        return;
    }
    // One slot per edge: each edge holds one reference back, and the back-link count is the
    // number of slots.
    if (isListed(edge))
        return;
    addReference(this);
    const unsigned long n = mEdges->size();
    const unsigned long position =
        (i == -1 || static_cast<unsigned long>(i) >= n) ? n : static_cast<unsigned long>(i);
    // The slot is filled before the edge is linked, so the edge's call back with -2 has nothing to
    // insert.
    mEdges->insert(position, edge);
    // The former value is restored afterwards, so a nested store does not clear the flag of an
    // outer one.
    const bool storing = mStoring;
    mStoring = true;
    edge->setPolygon(this, -2);
    mStoring = storing;
    renumber(position);
    subReference(this);
}

// Wraps the curve in a new edge on each call, so one curve may appear several times in the chain,
// unlike an edge. The edge takes its own reference on the curve, and callers can then release
// theirs.
void GEO_Polygon::addToCurves(GEO_Curve* curve, bool reverse, long i) {
    if (curve == nullptr)
        return;
    GEO_Edge* edge = GEO_Edge::New(curve, reverse);
    addToEdges(edge, i);
    edge->Delete();
}

void GEO_Polygon::removeFromEdges(GEO_Edge* edge) {
    // The edge being unlinked here reports back through this call; its slot is gone already.
    if (edge == nullptr || edge == mRemoving)
        return;
    addReference(this);
    // Emptying the slot may give up a reference on the edge, which unlink still needs.
    edge->addReference(this);
    // An edge has one slot (addToEdges stores no edge twice), found through its index.
    const long position = positionOf(edge);
    if (position >= 0) {
        mEdges->remove(static_cast<unsigned long>(position));
        unlink(edge);
    }
    edge->subReference(this);
    if (position >= 0)
        renumber(static_cast<unsigned long>(position));
    subReference(this);
}

// Clears the edge's side after its slot is gone. resetPolygon calls back into removeFromEdges, and
// mRemoving makes that call return at once; the former value is put back for nested removals. If
// the removal began in the edge's own resetPolygon, its polygon is already null and there is
// nothing left to do.
void GEO_Polygon::unlink(GEO_Edge* edge) {
    if (edge->getPolygon() != this)
        return;
    const GEO_Edge* removing = mRemoving;
    mRemoving = edge;
    edge->resetPolygon();
    mRemoving = removing;
}

// Removes by position without a search; an index past the end is ignored. The local pointer and
// the extra reference keep the edge usable after its slot is gone.
void GEO_Polygon::removeEdgeAtIndex(unsigned long index) {
    if (index >= mEdges->size())
        return;
    addReference(this);
    GEO_Edge* edge = mEdges->get(index);
    edge->addReference(this);
    mEdges->remove(index);
    unlink(edge);
    edge->subReference(this);
    renumber(index);
    subReference(this);
}

void GEO_Polygon::removeFromCurves(GEO_Curve& curve) {
    addReference(this);
    // The curve is compared again after edges have gone, and those edges may have held the last
    // other references to it.
    curve.addReference(this);
    // Going down, a removal shifts just the slots already visited. The size is tested again in
    // case a removal has shortened the list further. The match is by isEqualTo, so a distinct but
    // equal curve is removed too.
    for (unsigned long k = mEdges->size(); k-- > 0;) {
        if (k < mEdges->size() && mEdges->get(k)->getCurve() != nullptr &&
            mEdges->get(k)->getCurve()->isEqualTo(curve))
            removeEdgeAtIndex(k);
    }
    curve.subReference(this);
    renumber(0);
    subReference(this);
}

void GEO_Polygon::removeFromCurves(GEO_Curve* curve) {
    if (curve != nullptr)
        removeFromCurves(*curve);
}

void GEO_Polygon::resetEdges() {
    // Removing from the end leaves no later slot, so no edge has to be renumbered.
    while (mEdges->size() > 0)
        removeFromEdges(mEdges->get(mEdges->size() - 1));
}

GEO_Edge* GEO_Polygon::getEdge(unsigned long index) const {
    return index < mEdges->size() ? mEdges->get(index) : nullptr;
}

GEO_Edge* GEO_Polygon::getLastEdge() const {
    return mEdges->size() > 0 ? mEdges->get(mEdges->size() - 1) : nullptr;
}

GEO_Point* GEO_Polygon::getFirstPoint() const {
    GEO_Vertex* v = firstVertex();
    return v != nullptr ? v->getPoint() : nullptr;
}

GEO_Point* GEO_Polygon::getLastPoint() const {
    GEO_Vertex* v = lastVertex();
    return v != nullptr ? v->getPoint() : nullptr;
}

// Takes the edge's direction into account, so a reversed first edge gives its curve's ending
// vertex. Null for an empty chain or an edge without curve.
GEO_Vertex* GEO_Polygon::firstVertex() const {
    GEO_Edge* first = getFirstEdge();
    return first != nullptr ? first->getStartingVertex() : nullptr;
}

GEO_Vertex* GEO_Polygon::lastVertex() const {
    GEO_Edge* last = getLastEdge();
    return last != nullptr ? last->getEndingVertex() : nullptr;
}

GEO_Curve* GEO_Polygon::NewCurve() const {
    return GEO_Line::New();
}

// May return a line already registered between the two vertices, even one running from e to s.
// Callers therefore compare its starting vertex with the one they asked for.
GEO_Curve* GEO_Polygon::NewCurve(GEO_Vertex& s, GEO_Vertex& e) const {
    return GEO_Line::New(s, e);
}

// Replaces the chain by one through the given points, skipping null entries. A, B, C gives two
// edges and stays open; A, B, C, A gives three, the last one ending on the first vertex. A single
// point gives one edge from its vertex to itself, and no points leave the polygon empty.
void GEO_Polygon::setPoints(const COM_Array<GEO_Point>& pts) {
    resetEdges();
    std::vector<GEO_Point*> points;
    for (unsigned long k = 0; k < pts.size(); ++k)
        if (pts.get(k) != nullptr)
            points.push_back(pts.get(k));
    const std::size_t n = points.size();
    if (n == 0)
        return;
    // A curve found registered between the two vertices may run the other way; the edge is
    // then stored reversed, so that the chain always runs from prev to the next vertex.
    auto join = [this](GEO_Vertex& from, GEO_Vertex& to) {
        GEO_Curve* curve = NewCurve(from, to);
        addToCurves(curve, curve->getStartingVertex() != &from, -1);
        curve->Delete();
    };
    GEO_Vertex* first = GEO_Vertex::New(*points[0]);
    if (n == 1) {
        join(*first, *first);
        first->Delete();
        return;
    }
    GEO_Vertex* prev = first;
    for (std::size_t k = 1; k + 1 < n; ++k) {
        GEO_Vertex* v = GEO_Vertex::New(*points[k]);
        join(*prev, *v);
        v->Delete(); // the curve keeps it
        prev = v;
    }
    GEO_Point* lastPoint = points[n - 1];
    // The first vertex itself is reused, because a second vertex at the same place would not count
    // as closing the chain.
    if (std::sqrt(lastPoint->distance2To(*first->getPoint())) < SAME_PLACE) {
        join(*prev, *first);
    } else {
        GEO_Vertex* v = GEO_Vertex::New(*lastPoint);
        join(*prev, *v);
        v->Delete();
    }
    // Released last, since the closing edge above may still need it.
    first->Delete();
}

// Joins the curve at whichever end shares a vertex object with it. For a chain A to C, a curve C-D
// is appended as it is and D-C is appended reversed, while D-A goes in front as it is and A-D goes
// in front reversed. Anything else is refused with false, except that an empty chain takes any
// curve. The null tests keep two missing vertices from matching.
bool GEO_Polygon::cat(GEO_Curve* curve) {
    if (curve == nullptr)
        return false;
    GEO_Vertex* vs = curve->getStartingVertex();
    GEO_Vertex* ve = curve->getEndingVertex();
    if (mEdges->size() == 0) {
        addToCurves(curve, false, -1);
        return true;
    }
    GEO_Vertex* F = firstVertex();
    GEO_Vertex* L = lastVertex();
    if (vs != nullptr && vs == F)
        addToCurves(curve, true, 0);
    else if (vs != nullptr && vs == L)
        addToCurves(curve, false, -1);
    else if (ve != nullptr && ve == F)
        addToCurves(curve, false, 0);
    else if (ve != nullptr && ve == L)
        addToCurves(curve, true, -1);
    else
        return false;
    return true;
}

// Grows the chain one vertex at a time: A makes an edge with no end, B completes that edge, and C
// adds a second edge from B to C.
bool GEO_Polygon::cat(GEO_Vertex& v) {
    if (mEdges->size() == 0) {
        GEO_Curve* curve = NewCurve();
        curve->setStartingVertex(&v);
        addToCurves(curve, false, -1);
        curve->Delete();
        return true;
    }
    GEO_Edge* last = getLastEdge();
    GEO_Vertex* L = last->getEndingVertex();
    if (L == nullptr) {
        // The open edge left by the first vertex is completed, not followed.
        last->setEndingVertex(v);
        return true;
    }
    GEO_Curve* curve = NewCurve(*L, v);
    addToCurves(curve, curve->getStartingVertex() != L, -1);
    curve->Delete();
    return true;
}

// Makes a new vertex on each call, so repeating the first point does not close the chain; passing
// the first vertex itself does.
bool GEO_Polygon::cat(GEO_Point& p) {
    GEO_Vertex* v = GEO_Vertex::New(p);
    cat(*v);
    v->Delete();
    return true;
}

// Adds the curves of p at the end where the two chains share a vertex, turning p round where
// needed. The curves are shared rather than copied, in new edges, and p keeps its own. Returns
// false when p is empty or no end matches.
bool GEO_Polygon::cat(const GEO_Polygon* p) {
    if (p == nullptr || p->mEdges->size() == 0)
        return false;
    // A snapshot: p may be this very polygon.
    COM_Array<GEO_Edge>* edges = COM_Array<GEO_Edge>::New(*p->mEdges);
    GEO_Vertex* vs = p->firstVertex();
    GEO_Vertex* ve = p->lastVertex();
    bool joined = true;
    if (mEdges->size() == 0) {
        concat(false, false, *edges);
    } else {
        GEO_Vertex* F = firstVertex();
        GEO_Vertex* L = lastVertex();
        if (vs != nullptr && vs == F)
            concat(true, true, *edges);
        else if (vs != nullptr && vs == L)
            concat(false, false, *edges);
        else if (ve != nullptr && ve == F)
            concat(true, false, *edges);
        else if (ve != nullptr && ve == L)
            concat(false, true, *edges);
        else
            joined = false;
    }
    edges->Delete();
    return joined;
}

void GEO_Polygon::concat(bool before, bool reverse, COM_Array<GEO_Edge>& edges) {
    COM_Array<GEO_Edge>* order = COM_Array<GEO_Edge>::New(edges);
    if (reverse)
        order->reverse();
    // Advances for each edge put in front, so the added run keeps its order: for Y-X and X-A
    // before A-B the positions are 0 and 1. A fixed 0 would turn the run round.
    long position = 0;
    for (unsigned long k = 0; k < order->size(); ++k) {
        GEO_Edge* edge = order->get(k);
        if (edge == nullptr || edge->getCurve() == nullptr)
            continue;
        // The flag flips just when the run is turned round, so an edge already reversed in p
        // becomes a forward one.
        addToCurves(edge->getCurve(), edge->isReverse() != reverse, before ? position++ : -1);
    }
    order->Delete();
}

bool GEO_Polygon::isClosed() const {
    if (mEdges->size() == 0)
        return false;
    GEO_Vertex* L = lastVertex();
    // Closed means that both ends are the same vertex object; two vertices at one place do not
    // count.
    return L != nullptr && L == firstVertex();
}

void GEO_Polygon::close() {
    if (mEdges->size() == 0)
        return;
    GEO_Vertex* L = lastVertex();
    GEO_Vertex* F = firstVertex();
    if (F == nullptr || L == nullptr || F == L)
        return;
    if (F->getPoint() == nullptr || L->getPoint() == nullptr)
        return;
    // Ends at the same place but on different vertices are left as they are, since a joining line
    // would have no length.
    if (std::sqrt(L->getPoint()->distance2To(*F->getPoint())) < SAME_PLACE)
        return;
    GEO_Curve* curve = NewCurve(*L, *F);
    // Either direction closes the chain: a curve from L to F is appended, and a registered one
    // from F to L goes in front reversed.
    cat(curve);
    curve->Delete();
}

// Turns both the order and the edges themselves: A-B, B-C becomes C-B, B-A. Turning just one of
// the two would break the chain.
void GEO_Polygon::reverse() {
    mEdges->reverse();
    for (unsigned long k = 0; k < mEdges->size(); ++k)
        mEdges->get(k)->reverse();
    renumber(0);
}

// Drops the vertices at pt and bridges the gaps. In a closed square A, B, C, D, removing A makes
// the last edge D-B and drops A-B. In an open chain A, B, C, removing B stretches the first edge
// to A-C, and removing C drops the last edge. New ends are set on the curve itself, so other users
// of that curve see them too.
void GEO_Polygon::removePoint(GEO_Point& pt) {
    addReference(this);
    // Keeps pt alive for the comparisons below, as dropping edges may release the vertex that
    // holds it.
    pt.addReference(this);
    unsigned long j = mEdges->size();
    GEO_Edge* first = getFirstEdge();
    if (first != nullptr && holdsPoint(first->getStartingVertex(), pt)) {
        --j;
        GEO_Vertex* next = first->getEndingVertex();
        if (isClosed() && next != nullptr)
            getLastEdge()->setEndingVertex(*next);
        removeFromEdges(first);
    }
    unsigned long i = 0;
    while (i < j && i < mEdges->size()) {
        GEO_Edge* edge = mEdges->get(i);
        if (!holdsPoint(edge->getEndingVertex(), pt)) {
            ++i;
            continue;
        }
        if (i + 1 < j && i + 1 < mEdges->size()) {
            // The inner vertex goes: edge i now runs on to where the next edge ended.
            GEO_Edge* following = mEdges->get(i + 1);
            if (following->getEndingVertex() != nullptr)
                edge->setEndingVertex(*following->getEndingVertex());
            removeFromEdges(following);
        } else {
            removeFromEdges(edge);
        }
        // i stays where it is, so the edge now in this slot is tested again; this handles several
        // matching vertices in a row.
        --j;
    }
    pt.subReference(this);
    subReference(this);
}

void GEO_Polygon::removePoint(GEO_Point* pt) {
    if (pt != nullptr)
        removePoint(*pt);
}

// Skips a vertex equal to the one listed just before it, so a shared corner appears once. A closed
// triangle still gives A, B, C, A, as the repeated A does not follow itself.
void GEO_Polygon::getVertices(COM_Array<GEO_Vertex>& ret) const {
    ret.setSize(0);
    const GEO_Vertex* previous = nullptr;
    for (unsigned long k = 0; k < mEdges->size(); ++k) {
        GEO_Edge* edge = mEdges->get(k);
        for (GEO_Vertex* v : {edge->getStartingVertex(), edge->getEndingVertex()}) {
            if (v == nullptr || (previous != nullptr && v->isEqualTo(*previous)))
                continue;
            ret.add(v);
            previous = v;
        }
    }
}

void GEO_Polygon::getPoints(COM_Array<GEO_Point>& ret) const {
    ret.setSize(0);
    COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
    getVertices(*vertices);
    for (unsigned long k = 0; k < vertices->size(); ++k)
        if (vertices->get(k)->getPoint() != nullptr)
            ret.add(vertices->get(k)->getPoint());
    vertices->Delete();
}

void GEO_Polygon::computeIsoBarycenter(GEO_Point& G) const {
    COM_Array<GEO_Point>* points = COM_Array<GEO_Point>::New();
    getPoints(*points);
    G.initValues(0.0);
    unsigned long n = points->size();
    // Drops the repeated first point of a closed chain, which would otherwise weigh double: a
    // square lists five points and is averaged over four.
    if (n > 1 && std::sqrt(points->get(n - 1)->distance2To(*points->get(0))) < SAME_PLACE)
        --n;
    for (unsigned long k = 0; k < n; ++k)
        G.add(1.0, *points->get(k));
    if (n > 0)
        G.dividedBy(static_cast<double>(n));
    points->Delete();
}

void GEO_Polygon::computeBoundingBox(GEO_Box& box) const {
    GEO_Box* scratch = nullptr;
    for (unsigned long k = 0; k < mEdges->size(); ++k) {
        GEO_Curve* curve = mEdges->get(k)->getCurve();
        if (curve == nullptr)
            continue;
        // A null scratch also marks that no curve has been met: the first one fills box directly
        // and later ones are combined into it. Without any curve box is left untouched.
        if (scratch == nullptr) {
            curve->computeBoundingBox(box);
            scratch = GEO_Box::New();
        } else {
            curve->computeBoundingBox(*scratch);
            box.combine(*scratch);
        }
    }
    if (scratch != nullptr)
        scratch->Delete();
}

bool GEO_Polygon::intersect(const GEO_Point& O1, const GEO_Point& O2, const GEO_Point& M,
                            bool halfPlan, GEO_Point& I) const {
    GEO_Point* U = GEO_Point::New(O1);
    U->vector(O2);
    GEO_Point* V = GEO_Point::New(O1);
    V->vector(M);
    GEO_Point* N = GEO_Point::New(*U);
    N->vectorProduct(*V);
    GEO_Point* side = GEO_Point::New();
    bool found = false;
    for (unsigned long k = 0; k < mEdges->size() && !found; ++k) {
        GEO_Edge* edge = mEdges->get(k);
        GEO_Vertex* s = edge->getStartingVertex();
        GEO_Vertex* e = edge->getEndingVertex();
        if (edge->getCurve() == nullptr || s == nullptr || e == nullptr ||
            s->getPoint() == nullptr || e->getPoint() == nullptr)
            continue;
        // The end points are measured from the plane through O1 (not through the origin).
        side->setLocation(O1);
        side->vector(*s->getPoint());
        const double sideS = side->scalarProduct(*N);
        side->setLocation(O1);
        side->vector(*e->getPoint());
        const double sideE = side->scalarProduct(*N);
        // Both ends strictly on one side skip the edge; a product of 0, with an end on the plane,
        // goes on to the curve's own test.
        if (sideS * sideE > 0)
            continue;
        if (!edge->getCurve()->intersect(*N, O1, I))
            continue;
        if (!halfPlan) {
            found = true;
            break;
        }
        side->setLocation(O1);
        side->vector(I);
        const double u2 = U->scalarProduct(*U);
        if (side->scalarProduct(*V) * u2 - side->scalarProduct(*U) * U->scalarProduct(*V) >= 0)
            found = true;
    }
    U->Delete();
    V->Delete();
    N->Delete();
    side->Delete();
    return found;
}

template <class Move>
void GEO_Polygon::moveCurves(COM_Map<unsigned long, GEO_Object>& movedObjects, Move move) {
    for (unsigned long k = 0; k < mEdges->size(); ++k) {
        GEO_Curve* curve = mEdges->get(k)->getCurve();
        // movedObjects lists by identity number what has moved already, so a curve found there is
        // not moved again. The curve's own move receives the same map.
        if (curve != nullptr && movedObjects.get(curve->getIdentityNumber()) == nullptr)
            move(*curve);
    }
    movedObjects.put(getIdentityNumber(), this);
}

void GEO_Polygon::rotate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                         const GEO_Point& axe, double theta) {
    moveCurves(movedObjects, [&](GEO_Curve& curve) { curve.rotate(movedObjects, O, axe, theta); });
}

void GEO_Polygon::translate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& u) {
    moveCurves(movedObjects, [&](GEO_Curve& curve) { curve.translate(movedObjects, u); });
}

void GEO_Polygon::homothetize(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                              double f) {
    moveCurves(movedObjects, [&](GEO_Curve& curve) { curve.homothetize(movedObjects, O, f); });
}

namespace {
/// The unit normal (direction x axe) of an edge, or the zero vector for a zero direction.
void edgeNormal(const GEO_Edge& edge, const GEO_Point& axe, GEO_Point& n) {
    // Clears what an earlier call left in n; computeDirection does not load a start that has no
    // point.
    n.setLocation(0.0, 0.0);
    edge.computeDirection(n);
    // For the direction (1, 0) and the axis (0, 0, 1) this gives (0, -1, 0), the right-hand side
    // of the direction of travel.
    n.vectorProduct(axe);
    n.normalize();
}
} // namespace

void GEO_Polygon::offset(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& axe,
                         double width) {
    // Every normal is taken from the chain as it stands before any of its vertices moves, so
    // that a vertex moved early does not tilt the edges of the vertices after it.
    struct Move {
        GEO_Vertex* vertex;
        GEO_Point* normal;
    };
    std::vector<Move> moves;
    COM_Map<unsigned long, GEO_Vertex>* planned = COM_Map<unsigned long, GEO_Vertex>::New();
    GEO_Point* m = GEO_Point::New();
    for (unsigned long k = 0; k < mEdges->size(); ++k) {
        GEO_Edge* edge = mEdges->get(k);
        for (bool starting : {true, false}) {
            GEO_Vertex* v = starting ? edge->getStartingVertex() : edge->getEndingVertex();
            // Consecutive edges share a vertex, so it is met twice but planned once. Vertices
            // already moved through another shape are left alone.
            if (v == nullptr || movedObjects.get(v->getIdentityNumber()) != nullptr ||
                planned->get(v->getIdentityNumber()) != nullptr)
                continue;
            // The mean of the normals of the vertex's two edges.
            GEO_Point* n = GEO_Point::New();
            edgeNormal(*edge, axe, *n);
            GEO_Edge* neighbour = starting ? edge->getPrecedentEdge() : edge->getFollowingEdge();
            if (neighbour != nullptr) {
                edgeNormal(*neighbour, axe, *m);
                n->add(1.0, *m);
                n->multipliedBy(0.5);
                // Normalized again so that a corner vertex also moves by width: (0, -1) and (1, 0)
                // average to (0.5, -0.5), which is shorter than 1.
                n->normalize();
            }
            planned->put(v->getIdentityNumber(), v);
            moves.push_back({v, n});
        }
    }
    m->Delete();

    for (const Move& move : moves) {
        GEO_Point* point = move.vertex->getPoint();
        if (point != nullptr) {
            point->add(width, *move.normal);
            // Point and vertex are recorded before the curves are offset, because curve->offset
            // gets the same map and can tell that they have moved.
            movedObjects.put(point->getIdentityNumber(), point);
        }
        movedObjects.put(move.vertex->getIdentityNumber(), move.vertex);
    }
    // The curves follow their moved end points (a spline also carries its control points).
    for (unsigned long k = 0; k < mEdges->size(); ++k) {
        GEO_Curve* curve = mEdges->get(k)->getCurve();
        if (curve != nullptr && movedObjects.get(curve->getIdentityNumber()) == nullptr) {
            curve->offset(movedObjects, axe, width);
            movedObjects.put(curve->getIdentityNumber(), curve);
        }
    }
    // The normals were kept as plain pointers in moves, so they have to be released here one by
    // one.
    for (const Move& move : moves)
        move.normal->Delete();
    planned->Delete();
    movedObjects.put(getIdentityNumber(), this);
}

std::string GEO_Polygon::toString() const {
    std::string text = COM_Object::toString() + "\n" + "List of Edges:";
    for (unsigned long k = 0; k < mEdges->size(); ++k) {
        const GEO_Edge* edge = mEdges->get(k);
        // Prints the index stored in the edge rather than k, so the text shows what the neighbour
        // queries work with.
        text += "\t " + COM_Integer::toString(static_cast<std::int32_t>(edge->getIndex())) + " " +
                edge->toString() + "\n\n";
    }
    return text;
}
