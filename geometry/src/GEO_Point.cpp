// Point construction and the point transforms (vector, rotation about an axis, translation,
// homothety), all on the real-vector arithmetic where a missing coordinate counts as 0.
#include "GEO_Point.h"

#include <algorithm>
#include <cmath>

GEO_Point::GEO_Point(std::uint32_t n) : LA_RealVector(n) {
    setType("GEO_Point");
}

GEO_Point* GEO_Point::New() {
    return new GEO_Point(2);
}

GEO_Point* GEO_Point::New(double x, double y) {
    GEO_Point* p = new GEO_Point(2);
    p->setValues(x, y);
    return p;
}

GEO_Point* GEO_Point::New(double x, double y, double z) {
    GEO_Point* p = new GEO_Point(3);
    p->setValues(x, y, z);
    return p;
}

GEO_Point* GEO_Point::New(const GEO_Point& p) {
    GEO_Point* copy = new GEO_Point(p.getDimension());
    copy->setLocation(p);
    return copy;
}

GEO_Point* GEO_Point::New(const GEO_Point* p) {
    return p != nullptr ? New(*p) : New();
}

void GEO_Point::setLocation(double x, double y) {
    setValues(x, y);
}

void GEO_Point::setLocation(double x, double y, double z) {
    setValues(x, y, z);
}

void GEO_Point::setLocation(const GEO_Point& pt) {
    if (&pt == this)
        return;
    setDimension(pt.getDimension());
    std::copy(pt.getValues(), pt.getValues() + pt.getDimension(), getValues());
}

void GEO_Point::setLocation(const GEO_Point* pt) {
    if (pt != nullptr)
        setLocation(*pt);
}

void GEO_Point::vector(const GEO_Point& pt) {
    // pt - this over the larger dimension: the point is first extended with zeros, so the
    // coordinates it lacks read as 0 and those pt lacks give -this[i].
    const std::uint32_t n = pt.getDimension();
    if (n > getDimension())
        setDimension(n);
    for (std::uint32_t i = 0; i < getDimension(); ++i)
        mValues[i] = pt.getValue(i) - mValues[i];
}

void GEO_Point::vector(const GEO_Point* pt) {
    if (pt != nullptr)
        vector(*pt);
}

void GEO_Point::rotate(const GEO_Point& O, const GEO_Point& axe, double theta) {
    if (&O == this || &axe == this) {
        // The point is overwritten below; work from copies of the centre and the axis.
        GEO_Point* centre = New(O);
        GEO_Point* direction = New(axe);
        rotate(*centre, *direction, theta);
        centre->Delete();
        direction->Delete();
        return;
    }
    // OM = M - O, split into its part t * axe along the axis and u across it; the across part
    // turns by theta in the plane spanned by u and axe x u.
    GEO_Point* OM = New(O);
    OM->vector(*this);
    const double t = OM->scalarProduct(axe);
    GEO_Point* u = New(*OM);
    u->add(-t, axe);
    const double r = std::sqrt(u->scalarProduct(*u));
    GEO_Point* v = New(axe);
    v->vectorProduct(*u);
    const double length = std::sqrt(v->norm2());
    if (length != 0)
        v->dividedBy(length);

    setLocation(O);
    add(std::cos(theta), *u);
    add(std::sin(theta) * r, *v);
    add(t, axe);

    OM->Delete();
    u->Delete();
    v->Delete();
}

void GEO_Point::rotate(const GEO_Point* O, const GEO_Point* axe, double theta) {
    if (O == nullptr)
        rotate(axe, theta);
    else if (axe != nullptr)
        rotate(*O, *axe, theta);
}

void GEO_Point::rotate(const GEO_Point& axe, double theta) {
    GEO_Point* origin = New(0.0, 0.0, 0.0);
    rotate(*origin, axe, theta);
    origin->Delete();
}

void GEO_Point::rotate(const GEO_Point* axe, double theta) {
    if (axe != nullptr)
        rotate(*axe, theta);
}

void GEO_Point::translate(const GEO_Point& u) {
    add(1.0, u);
}

void GEO_Point::translate(const GEO_Point* u) {
    if (u != nullptr)
        translate(*u);
}

void GEO_Point::homothetize(const GEO_Point& C, double f) {
    GEO_Point* centre = New(C); // C may be this very point
    add(-1.0, *centre);
    multipliedBy(f);
    add(1.0, *centre);
    centre->Delete();
}

void GEO_Point::homothetize(const GEO_Point* C, double f) {
    if (C != nullptr)
        homothetize(*C, f);
}
