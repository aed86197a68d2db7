// GUI2D_ClassFactory: the class factory of plot files. It makes plotters and curves by the class
// names stored in a document and hands every other name down to the geometry factory.
#pragma once

#include "GEO_ClassFactory.h"

#include <string>

class GUI2D_ClassFactory : public GEO_ClassFactory {
public:
    static GUI2D_ClassFactory* New() { return new GUI2D_ClassFactory(); }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return MM_Package::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { MM_Package::resetInverseAgregatedObjects(); }

    /// A new object for the first of "GUI2D_ClassFactory", "GUI2D_Plotter" (without parent
    /// panel) and "GUI2D_Curve" that name contains, with one reference for the caller; any other
    /// name goes to GEO_ClassFactory.
    MM_Object* NewInstance(const std::string& name,
                           const COM_Array<MM_Object>& newParameters) const override;

protected:
    GUI2D_ClassFactory() { setType("GUI2D_ClassFactory"); }
    ~GUI2D_ClassFactory() override = default;
};
