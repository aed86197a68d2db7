// GEO_Object: the common base of every geometric object. It carries the change
// notification that runs up the geometry graph (vertex, curve, edge, polygon, volume).
#pragma once

#include "MM_Object.h"

class MM_Class;

class GEO_Object : public virtual MM_Object {
public:
    /// Called by an object on itself after its shape changed; overriders pass it on to the
    /// objects built on this one. The base ends the chain.
    virtual void stateChanged() {}

    // Only points and boxes persist; every other geometric object is written without fields.
    void loadFromMetaClass(const MM_Class&) override {}
    void saveToMetaClass(MM_Class&) const override {}

protected:
    GEO_Object() { setType("GEO_Object"); }
    GEO_Object(const GEO_Object&) : GEO_Object() {}
    ~GEO_Object() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
};
