// GEO_Shell: the abstract boundary that volumes are made of. It keeps the volumes it belongs
// to (linked both ways), passes the change notification on to them, and turns every simple
// transform into the composite form that shares one map of the objects already moved.
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "GEO_Object.h"

class GEO_Box;
class GEO_Point;
class GEO_Volume;

class GEO_Shell : public GEO_Object {
public:
    /// A new copy of the same kind, one reference for the caller.
    virtual GEO_Shell* NewShellInstance() const = 0;

    // Two-way links with the volumes: each side's operation calls the other's.
    void addToVolumes(GEO_Volume* v);
    void addToVolumes(GEO_Volume& v) { addToVolumes(&v); }
    void removeFromVolumes(GEO_Volume* v);
    void removeFromVolumes(GEO_Volume& v) { removeFromVolumes(&v); }
    void resetVolumes();
    COM_Array<GEO_Volume>& getVolumes() const { return *mVolumes; }
    unsigned long getNumberOfVolumes() const { return mVolumes->size(); }

    /// Tells every volume of the shell.
    void stateChanged() override;

    // The simple transforms make a fresh movedObjects map and call the composite form, so that
    // a point or curve shared by several parts moves once. Angles in radians.
    virtual void rotate(const GEO_Point& O, const GEO_Point& axe, double theta);
    virtual void rotate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                        const GEO_Point& axe, double theta) = 0;
    /// A null O turns about the origin; a null axe does nothing.
    virtual void rotate(const GEO_Point* O, const GEO_Point* axe, double theta);
    virtual void rotate(const GEO_Point* axe, double theta);
    /// Rotation about the axis through the origin.
    virtual void rotate(const GEO_Point& axe, double theta);
    virtual void translate(const GEO_Point& u);
    virtual void translate(COM_Map<unsigned long, GEO_Object>& movedObjects,
                           const GEO_Point& u) = 0;
    virtual void translate(const GEO_Point* u);
    virtual void homothetize(const GEO_Point& O, double f);
    virtual void homothetize(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                             double f) = 0;
    virtual void homothetize(const GEO_Point* O, double f);
    virtual void offset(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& axe,
                        double width) = 0;
    virtual void offset(const GEO_Point& axe, double width);
    virtual void computeBoundingBox(GEO_Box& box) const = 0;

protected:
    GEO_Shell();
    /// A copied shell belongs to no volume.
    GEO_Shell(const GEO_Shell&);
    ~GEO_Shell() override;

private:
    COM_Array<GEO_Volume>* mVolumes;
};
