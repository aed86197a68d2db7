// GEO_Point: a point of any number of coordinates, at once a real vector and a geometric
// object, with its location, vector, rotation, translation and homothety operations.
#pragma once

#include "GEO_Object.h"
#include "LA_RealVector.h"

#include <cstdint>
#include <string>

class GEO_Point : public LA_RealVector, public GEO_Object {
public:
    /// (0, 0): two coordinates.
    static GEO_Point* New();
    static GEO_Point* New(double x, double y);
    static GEO_Point* New(double x, double y, double z);
    /// A copy: same dimension, same coordinates.
    static GEO_Point* New(const GEO_Point& p);
    /// A copy of *p; a null p gives New().
    static GEO_Point* New(const GEO_Point* p);

    /// The point becomes two-dimensional (x, y), whatever its dimension was.
    virtual void setLocation(double x, double y);
    /// The point becomes three-dimensional (x, y, z).
    virtual void setLocation(double x, double y, double z);
    /// The point takes pt's dimension and coordinates.
    virtual void setLocation(const GEO_Point& pt);
    virtual void setLocation(const GEO_Point* pt);
    /// The point becomes pt - this, missing coordinates counting as 0.
    virtual void vector(const GEO_Point& pt);
    virtual void vector(const GEO_Point* pt);
    /// Rotation by theta radians about the axis through O with direction axe (taken as a unit
    /// vector, not normalised). The result has the largest dimension among O, axe and this.
    virtual void rotate(const GEO_Point& O, const GEO_Point& axe, double theta);
    /// A null O turns about the origin; a null axe does nothing.
    virtual void rotate(const GEO_Point* O, const GEO_Point* axe, double theta);
    /// Rotation about the axis through the origin (0, 0, 0).
    virtual void rotate(const GEO_Point& axe, double theta);
    virtual void rotate(const GEO_Point* axe, double theta);
    /// this + u; the result has the larger dimension, a missing coordinate counting as 0.
    virtual void translate(const GEO_Point& u);
    virtual void translate(const GEO_Point* u);
    /// C + f * (this - C).
    virtual void homothetize(const GEO_Point& C, double f);
    virtual void homothetize(const GEO_Point* C, double f);

    std::string toString() const override { return LA_RealVector::toString(); }
    std::string toString(double eps) const override { return LA_RealVector::toString(eps); }

    /// A point is saved and loaded as its vector ("mDimension", "mValues").
    void loadFromMetaClass(const MM_Class& mclass) override {
        LA_RealVector::loadFromMetaClass(mclass);
    }
    void saveToMetaClass(MM_Class& mclass) const override {
        LA_RealVector::saveToMetaClass(mclass);
    }

protected:
    explicit GEO_Point(std::uint32_t n);
    ~GEO_Point() override = default;

    // A point holds no back-links.
    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
};
