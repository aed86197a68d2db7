// GEO_ClassFactory: the meta-model class factory of the geometry module. It makes points,
// boxes and factories of its own kind by class name and hands every other name down the chain.
#pragma once

#include "LA_ClassFactory.h"

#include <string>

class GEO_ClassFactory : public LA_ClassFactory {
public:
    static GEO_ClassFactory* New() { return new GEO_ClassFactory(); }

    /// A new object for the first of "GEO_ClassFactory", "GEO_Box" and "GEO_Point" that name
    /// contains, with one reference for the caller; any other name goes to LA_ClassFactory.
    MM_Object* NewInstance(const std::string& name,
                           const COM_Array<MM_Object>& newParameters) const override;

protected:
    GEO_ClassFactory() { setType("GEO_ClassFactory"); }
    ~GEO_ClassFactory() override = default;
};
