// Box construction, extents, unions, transforms and persistence of the two corners.
#include "GEO_Box.h"

#include "MM_Class.h"

#include <cmath>
#include <cstdint>

GEO_Box* GEO_Box::New() {
    return new GEO_Box();
}
GEO_Box* GEO_Box::New(const GEO_Point& p) {
    return new GEO_Box(p);
}
GEO_Box* GEO_Box::New(const GEO_Point& min, const GEO_Point& max) {
    return new GEO_Box(min, max);
}
GEO_Box* GEO_Box::New(const GEO_Box& box) {
    return new GEO_Box(box);
}
GEO_Box* GEO_Box::New(const GEO_Point& origin, double width, double length, double height) {
    return new GEO_Box(origin, width, length, height);
}

// This box already contains the origin, so a union built on it with combine keeps the origin
// inside. To bound a set of points, begin with setTo on the first of them.
GEO_Box::GEO_Box() : mMinPoint(GEO_Point::New(0, 0, 0)), mMaxPoint(GEO_Point::New(0, 0, 0)) {
    setType("GEO_Box");
}

GEO_Box::GEO_Box(const GEO_Point& p) : mMinPoint(GEO_Point::New(p)), mMaxPoint(GEO_Point::New(p)) {
    setType("GEO_Box");
}

// The arguments may be any two opposite corners: (3, 0, 0) and (1, 2, 0) give the minimum (1, 0,
// 0) and the maximum (3, 2, 0). Both steps read the arguments, not the corner just changed.
GEO_Box::GEO_Box(const GEO_Point& min, const GEO_Point& max)
    : mMinPoint(GEO_Point::New(min)), mMaxPoint(GEO_Point::New(max)) {
    mMinPoint->min(max);
    mMaxPoint->max(min);
    setType("GEO_Box");
}

// The corners are copied, so moving one box leaves the other where it is.
GEO_Box::GEO_Box(const GEO_Box& box)
    : COM_Object(), MM_Object(), GEO_Object(), mMinPoint(GEO_Point::New(*box.mMinPoint)),
      mMaxPoint(GEO_Point::New(*box.mMaxPoint)) {
    setType("GEO_Box");
}

GEO_Box::GEO_Box(const GEO_Point& origin, double width, double length, double height)
    : mMinPoint(GEO_Point::New(origin)), mMaxPoint(GEO_Point::New(origin)) {
    GEO_Point* extent = GEO_Point::New(width, length, height);
    mMaxPoint->translate(*extent);
    extent->Delete();
    setType("GEO_Box");
}

GEO_Box::~GEO_Box() {
    mMinPoint->subReference(this);
    mMaxPoint->subReference(this);
}

double GEO_Box::getWidth() const {
    return std::fabs(mMinPoint->getValue(0) - mMaxPoint->getValue(0));
}
double GEO_Box::getHeight() const {
    return std::fabs(mMinPoint->getValue(1) - mMaxPoint->getValue(1));
}
double GEO_Box::getLength() const {
    return std::fabs(mMinPoint->getValue(2) - mMaxPoint->getValue(2));
}

double GEO_Box::getDiagonalSize() const {
    return std::sqrt(mMinPoint->distance2To(*mMaxPoint));
}

// The minimum corner stays and the maximum moves. w should not be negative, because the corners
// are not put back in order here; the same holds for setHeight and setLength.
void GEO_Box::setWidth(double w) {
    mMaxPoint->setLocation(mMinPoint->getValue(0) + w, mMaxPoint->getValue(1),
                           mMaxPoint->getValue(2));
}

void GEO_Box::setHeight(double h) {
    mMaxPoint->setLocation(mMaxPoint->getValue(0), mMinPoint->getValue(1) + h,
                           mMaxPoint->getValue(2));
}

void GEO_Box::setLength(double l) {
    mMaxPoint->setLocation(mMaxPoint->getValue(0), mMaxPoint->getValue(1),
                           mMinPoint->getValue(2) + l);
}

// Shrinks the box to the single point whose coordinates all equal v.
void GEO_Box::setTo(double v) {
    mMinPoint->initValues(v);
    mMaxPoint->initValues(v);
}

void GEO_Box::setTo(const GEO_Point& pt) {
    mMinPoint->setLocation(pt);
    mMaxPoint->setLocation(pt);
}

void GEO_Box::setTo(const GEO_Point& A, const GEO_Point& B) {
    // Copies first: A or B may be one of this box's own corners.
    GEO_Point* a = GEO_Point::New(A);
    GEO_Point* b = GEO_Point::New(B);
    // Each corner starts from one point and is then corrected by the other, so A and B may come in
    // either order.
    mMinPoint->setLocation(*a);
    mMinPoint->min(*b);
    mMaxPoint->setLocation(*b);
    mMaxPoint->max(*a);
    a->Delete();
    b->Delete();
}

// The box can only grow: an extent of 0 to 2 combined with 1 to 5 becomes 0 to 5.
void GEO_Box::combine(const GEO_Box& box) {
    mMaxPoint->max(*box.mMaxPoint);
    mMinPoint->min(*box.mMinPoint);
}

void GEO_Box::combine(const GEO_Point& p) {
    mMaxPoint->max(p);
    mMinPoint->min(p);
}

// The bounds belong to the box, so a flat box still contains the points of its own plane. Three
// coordinates are compared whatever the dimension of the corners.
bool GEO_Box::isInside(const GEO_Point& p) const {
    for (std::uint32_t i = 0; i < 3; ++i) {
        const double x = p.getValue(i);
        if (x < mMinPoint->getValue(i) || x > mMaxPoint->getValue(i))
            return false;
    }
    return true;
}

// The comparison is strict, so precision must be above zero for any two boxes to count as equal.
bool GEO_Box::isEquals(const GEO_Box& box, double precision) const {
    return mMinPoint->distanceTo(*box.mMinPoint) < precision &&
           mMaxPoint->distanceTo(*box.mMaxPoint) < precision;
}

void GEO_Box::translate(const GEO_Point& u) {
    GEO_Point* shift = GEO_Point::New(u); // u may be one of the corners
    mMinPoint->translate(*shift);
    mMaxPoint->translate(*shift);
    shift->Delete();
}

// A negative f exchanges the roles of the corners: about the origin with f = -2, an extent of 1 to
// 3 becomes -2 to -6, which reorder turns into -6 to -2. The center is copied because it may be
// one of the corners about to move.
void GEO_Box::homothetize(const GEO_Point& center, double f) {
    GEO_Point* c = GEO_Point::New(center);
    mMinPoint->homothetize(*c, f);
    mMaxPoint->homothetize(*c, f);
    c->Delete();
    reorder();
}

void GEO_Box::reorder() {
    // The next step may lower mMinPoint, and the maximum still has to see its former value: from 5
    // and 2 come the minimum 2 and the maximum 5.
    GEO_Point* oldMin = GEO_Point::New(*mMinPoint);
    mMinPoint->min(*mMaxPoint);
    mMaxPoint->max(*oldMin);
    oldMin->Delete();
}

// The result is the axis-aligned box around the rotated corners, so it can be larger than before,
// and turning back need not restore it. The copies come first because center or axe may be a
// corner that is given up below.
void GEO_Box::rotate(const GEO_Point& center, const GEO_Point& axe, double angle) {
    GEO_Point* c = GEO_Point::New(center);
    GEO_Point* a = GEO_Point::New(axe);
    GEO_Point* min0 = GEO_Point::New(*mMinPoint);
    GEO_Point* max0 = GEO_Point::New(*mMaxPoint);

    // The corners are replaced by new points instead of being turned in place, so a pointer to a
    // former corner no longer follows the box.
    mMinPoint->subReference(this);
    mMaxPoint->subReference(this);
    mMinPoint = GEO_Point::New(*min0);
    mMaxPoint = GEO_Point::New(*max0);
    mMinPoint->rotate(*c, *a, angle);
    mMaxPoint->rotate(*c, *a, angle);
    reorder();

    // Every other corner of the box (all 2^k of them, k the coordinates both corners have),
    // rotated and taken into the box: a three-dimensional box has eight.
    const std::uint32_t k = std::min(min0->getDimension(), max0->getDimension());
    const std::uint64_t corners = k < 63 ? (std::uint64_t(1) << k) : 0;
    // Bit i of mask takes coordinate i from max0: mask 5 takes the first and third. Mask 0 is min0
    // itself, already rotated. Without the mixed corners, a unit square turned by 45 degrees in
    // its plane about its corner (0, 0) would have no width instead of reaching from about -0.707
    // to 0.707.
    for (std::uint64_t mask = 1; mask < corners; ++mask) {
        GEO_Point* W = GEO_Point::New(*min0);
        for (std::uint32_t i = 0; i < k; ++i)
            if (mask & (std::uint64_t(1) << i))
                W->setValue(i, max0->getValue(i));
        W->rotate(*c, *a, angle);
        mMinPoint->min(*W);
        mMaxPoint->max(*W);
        W->Delete();
    }

    min0->Delete();
    max0->Delete();
    c->Delete();
    a->Delete();
}

// Scales the box about its own middle: 2 to 6 with f = 0.5 gives c = 2 and then 3 to 5. A negative
// f would put lo above hi.
void GEO_Box::zoom(double f) {
    const std::uint32_t k = std::min(mMinPoint->getDimension(), mMaxPoint->getDimension());
    double* lo = mMinPoint->getValues();
    double* hi = mMaxPoint->getValues();
    for (std::uint32_t i = 0; i < k; ++i) {
        const double a = lo[i];
        const double b = hi[i];
        const double c = f * std::fabs(a - b);
        lo[i] = (a + b - c) * 0.5;
        hi[i] = c + lo[i];
    }
}

// A divisor of zero or less leaves its coordinate as it is, which also rules out a division by
// zero. The third coordinate is not touched.
void GEO_Box::adimensionize(double xdim, double ydim) {
    if (xdim > 0) {
        mMinPoint->setValue(0, mMinPoint->getValue(0) / xdim);
        mMaxPoint->setValue(0, mMaxPoint->getValue(0) / xdim);
    }
    if (ydim > 0) {
        mMinPoint->setValue(1, mMinPoint->getValue(1) / ydim);
        mMaxPoint->setValue(1, mMaxPoint->getValue(1) / ydim);
    }
}

// Both sides move, so a width of 4 with offX = 1 becomes 6. Negative amounts shrink the box, and
// beyond half its size the corners would cross, since no reorder follows.
void GEO_Box::offset(double offX, double offY, double offZ) {
    mMinPoint->setLocation(mMinPoint->getValue(0) - offX, mMinPoint->getValue(1) - offY,
                           mMinPoint->getValue(2) - offZ);
    mMaxPoint->setLocation(mMaxPoint->getValue(0) + offX, mMaxPoint->getValue(1) + offY,
                           mMaxPoint->getValue(2) + offZ);
}

std::string GEO_Box::toString() const {
    return COM_Object::toString() + " Min:" + mMinPoint->toString() +
           " Max:" + mMaxPoint->toString() + "\n";
}

// loadFromMetaClass asks for these same names; if one side changes alone, readCorner falls back to
// its default point.
void GEO_Box::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAssociationToMetaFields("mMinPoint", mMinPoint);
    mclass.addAssociationToMetaFields("mMaxPoint", mMaxPoint);
}

namespace {
/// The point the association names, holding the reference the reader handed over, or a new
/// two-coordinate origin when the document gives no point there: a box always has corners.
GEO_Point* readCorner(const MM_Class& mclass, const std::string& name) {
    MM_Object* object = mclass.getAssociationFromMetaFields(name);
    GEO_Point* point = dynamic_cast<GEO_Point*>(object);
    if (point != nullptr)
        return point;
    if (object != nullptr)
        object->Delete();
    return GEO_Point::New();
}
} // namespace

void GEO_Box::loadFromMetaClass(const MM_Class& mclass) {
    mMinPoint->subReference(this);
    mMinPoint = nullptr;
    mMaxPoint->subReference(this);
    mMaxPoint = nullptr;
    // readCorner does not return null, so the other methods can use both corners without a test.
    mMinPoint = readCorner(mclass, "mMinPoint");
    mMaxPoint = readCorner(mclass, "mMaxPoint");
    if (mMaxPoint == mMinPoint) {
        // A document naming one point for both corners: the box keeps corners of its own.
        mMaxPoint = GEO_Point::New(*mMinPoint);
        // Both reads handed over a reference on the shared point. The copy now serves as maximum,
        // so one reference is dropped and mMinPoint keeps the other.
        mMinPoint->subReference(this);
    }
}
