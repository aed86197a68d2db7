// Vertices: their points, location numbers in the process-wide registry, the two-way links
// with the curves that start and end at them, and the change notification to those curves.
#include "GEO_Vertex.h"

#include "GEO_Curve.h"
#include "GEO_Point.h"

// Null is a constant initialiser, in place before any static initialiser runs code, so registry()
// can test the pointer however early it is called.
COM_Map<std::uint32_t, GEO_Vertex>* GEO_Vertex::mVertices = nullptr;
// The registry exists before main runs, and before any earlier static initialiser uses it.
const bool GEO_Vertex::mRegistryMade = (registry(), true);

COM_Map<std::uint32_t, GEO_Vertex>& GEO_Vertex::registry() {
    if (mVertices == nullptr)
        mVertices = COM_Map<std::uint32_t, GEO_Vertex>::New();
    return *mVertices;
}

GEO_Vertex::GEO_Vertex()
    : mStartingCurves(COM_Array<GEO_Curve>::New()), mEndingCurves(COM_Array<GEO_Curve>::New()) {
    setType("GEO_Vertex");
}

GEO_Vertex::~GEO_Vertex() {
    // By the back-link rule no curve holds the vertex any more; these only guard the links.
    resetCurves();
    resetPoint();
    // The lists go last, since resetting the curves still walks them.
    mStartingCurves->Delete();
    mEndingCurves->Delete();
}

GEO_Vertex* GEO_Vertex::New() {
    return new GEO_Vertex();
}

// A number already registered gives back the same vertex, so two calls with 7 share one object.
GEO_Vertex* GEO_Vertex::New(std::uint32_t n) {
    GEO_Vertex* vertex = get(n);
    if (vertex != nullptr) {
        // The caller receives a reference of its own, as with a new vertex; null is passed because
        // no object is named as the holder.
        vertex->addReference(nullptr);
        return vertex;
    }
    vertex = new GEO_Vertex();
    vertex->setLocationNumber(static_cast<std::int32_t>(n));
    return vertex;
}

// The vertex shares pt rather than copying it, so a later move of the point moves the vertex. The
// field is set directly because a new vertex has no curves to notify.
GEO_Vertex* GEO_Vertex::New(GEO_Point& pt) {
    GEO_Vertex* vertex = new GEO_Vertex();
    vertex->mPoint = &pt;
    pt.addReference(vertex);
    return vertex;
}

GEO_Vertex* GEO_Vertex::New(double x, double y) {
    GEO_Point* p = GEO_Point::New(x, y);
    GEO_Vertex* vertex = New(*p);
    // Drops only the local reference; the vertex took its own in New, so the point lives on.
    p->Delete();
    return vertex;
}

GEO_Vertex* GEO_Vertex::New(double x, double y, double z) {
    GEO_Point* p = GEO_Point::New(x, y, z);
    GEO_Vertex* vertex = New(*p);
    p->Delete();
    return vertex;
}

// The new vertex gets a separate point, and takes over neither the curves nor the location number
// of V.
GEO_Vertex* GEO_Vertex::New(const GEO_Vertex& V) {
    GEO_Point* p = GEO_Point::New(V.mPoint);
    GEO_Vertex* vertex = New(*p);
    p->Delete();
    return vertex;
}

GEO_Vertex* GEO_Vertex::get(std::uint32_t locationNumber) {
    return registry().get(locationNumber);
}

bool GEO_Vertex::isRegistered() const {
    return isRegisteredUnder(*this, registry(), mLocationNumber);
}

// The registry counts as one holder of the vertex, and resetInverseAgregatedObjects cuts that
// link.
unsigned long GEO_Vertex::getInverseAgregatedObjectsCount() const {
    return isRegistered() ? 1 : 0;
}

void GEO_Vertex::resetInverseAgregatedObjects() {
    if (isRegistered())
        registry().remove(static_cast<std::uint32_t>(mLocationNumber));
}

void GEO_Vertex::setPoint(GEO_Point* point) {
    if (point == nullptr) {
        resetPoint();
        return;
    }
    if (point == mPoint)
        return;
    // The vertex holds itself until the end, because a curve told of the change could release the
    // last other reference to it.
    addReference(this);
    GEO_Point* old = mPoint;
    // The new point is stored and referenced before the old one is released, so mPoint names a
    // held point throughout.
    mPoint = point;
    point->addReference(this);
    if (old != nullptr)
        old->subReference(this);
    stateChanged();
    subReference(this);
}

void GEO_Vertex::resetPoint() {
    GEO_Point* old = mPoint;
    // Cleared first, so the vertex does not name the point while its reference is being released.
    mPoint = nullptr;
    if (old != nullptr)
        old->subReference(this);
}

template <class... Location> void GEO_Vertex::moveTo(const Location&... location) {
    // An existing point is moved in place, so anything else sharing it moves too. Only a vertex
    // without a point gets a new one.
    if (mPoint != nullptr) {
        mPoint->setLocation(location...);
    } else {
        GEO_Point* p = GEO_Point::New(location...);
        setPoint(p);
        p->Delete();
    }
    stateChanged();
}

void GEO_Vertex::setLocation(double x, double y, double z) {
    moveTo(x, y, z);
}

void GEO_Vertex::setLocation(double x, double y) {
    moveTo(x, y);
}

void GEO_Vertex::setLocation(const GEO_Point& p) {
    moveTo(p);
}

bool GEO_Vertex::setLocationNumber(std::int32_t n) {
    return setRegisteredNumber(*this, registry(), mLocationNumber, n);
}

void GEO_Vertex::addToStartingCurves(GEO_Curve* curve) {
    if (curve == nullptr || mStartingCurves->exists(curve))
        return;
    // Listed before the curve is told: if setStartingVertex calls back here, the exists test ends
    // the exchange.
    mStartingCurves->add(curve);
    curve->setStartingVertex(this);
}

void GEO_Vertex::addToEndingCurves(GEO_Curve* curve) {
    if (curve == nullptr || mEndingCurves->exists(curve))
        return;
    // The same order as for starting curves, for the same reason.
    mEndingCurves->add(curve);
    curve->setEndingVertex(this);
}

// Serves both lists; the flag must match the list passed, as it selects which end of the curve is
// reset.
void GEO_Vertex::removeCurve(COM_Array<GEO_Curve>& list, GEO_Curve* curve, bool starting) {
    if (curve == nullptr)
        return;
    // Vertex and curve are both held, since unlinking may drop the last other reference to either
    // while it is still in use here.
    addReference(this);
    curve->addReference(this);
    // The curve's side is reset only when it still names this vertex, which stops the mutual
    // calls and never detaches the curve from another vertex.
    if (list.remove(curve)) {
        // A closed curve sits in both lists, so only the end that belongs to this list is reset
        // and the other link stays.
        if (starting && curve->getStartingVertex() == this)
            curve->resetStartingVertex();
        else if (!starting && curve->getEndingVertex() == this)
            curve->resetEndingVertex();
    }
    curve->subReference(this);
    subReference(this);
}

void GEO_Vertex::removeFromStartingCurves(GEO_Curve* curve) {
    removeCurve(*mStartingCurves, curve, true);
}

void GEO_Vertex::removeFromEndingCurves(GEO_Curve* curve) {
    removeCurve(*mEndingCurves, curve, false);
}

void GEO_Vertex::resetStartingCurves() {
    // Taking the last entry each time shortens the list until it is empty.
    while (mStartingCurves->size() > 0)
        removeFromStartingCurves(mStartingCurves->get(mStartingCurves->size() - 1));
}

void GEO_Vertex::resetEndingCurves() {
    while (mEndingCurves->size() > 0)
        removeFromEndingCurves(mEndingCurves->get(mEndingCurves->size() - 1));
}

void GEO_Vertex::resetCurves() {
    resetStartingCurves();
    resetEndingCurves();
}

// Gives the first curve in the list, or null when none starts here.
GEO_Curve* GEO_Vertex::getStartingCurve() const {
    return mStartingCurves->size() > 0 ? mStartingCurves->get(0) : nullptr;
}

GEO_Curve* GEO_Vertex::getEndingCurve() const {
    return mEndingCurves->size() > 0 ? mEndingCurves->get(0) : nullptr;
}

void GEO_Vertex::getCurvesToArray(COM_Array<GEO_Curve>& curves) const {
    // Keyed by identity number, so a closed curve, present in both lists, comes out once.
    COM_Map<unsigned long, GEO_Curve>* byIdentity = COM_Map<unsigned long, GEO_Curve>::New();
    for (unsigned long i = 0; i < mStartingCurves->size(); ++i)
        byIdentity->put(mStartingCurves->get(i)->getIdentityNumber(), mStartingCurves->get(i));
    for (unsigned long i = 0; i < mEndingCurves->size(); ++i)
        byIdentity->put(mEndingCurves->get(i)->getIdentityNumber(), mEndingCurves->get(i));
    byIdentity->values(curves);
    byIdentity->Delete();
}

unsigned long GEO_Vertex::getNumberOfCurves() const {
    unsigned long n = mStartingCurves->size();
    // Counts an ending curve only if it does not also start here: two starting and two ending
    // curves with one in common make 3.
    for (unsigned long i = 0; i < mEndingCurves->size(); ++i)
        if (!mStartingCurves->exists(mEndingCurves->get(i)))
            ++n;
    return n;
}

void GEO_Vertex::stateChanged() {
    // A snapshot, each curve held while it is told: a listener may change the lists.
    COM_Array<GEO_Curve>* ending = COM_Array<GEO_Curve>::New(*mEndingCurves);
    // Both copies are taken before any curve is told, so a change made by an ending curve does not
    // alter which starting curves hear of it. A closed curve is in both copies and is told twice.
    COM_Array<GEO_Curve>* starting = COM_Array<GEO_Curve>::New(*mStartingCurves);
    for (unsigned long i = 0; i < ending->size(); ++i)
        ending->get(i)->stateChanged();
    for (unsigned long i = 0; i < starting->size(); ++i)
        starting->get(i)->stateChanged();
    ending->Delete();
    starting->Delete();
}

std::string GEO_Vertex::toString() const {
    return COM_Object::toString() + " Pt:" + (mPoint != nullptr ? mPoint->toString() : "NULL");
}

// Without a point the text is empty, unlike the other form, which prints NULL.
std::string GEO_Vertex::toString(double eps) const {
    return mPoint != nullptr ? mPoint->toString(eps) : "";
}
