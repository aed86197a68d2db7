// VTG_ClassFactory: the application's class factory; the project file is written and read
// through it, with the main window as its one object.
#pragma once

#include "MM_ClassFactory.h"

class VTG_ClassFactory : public MM_ClassFactory {
public:
    static VTG_ClassFactory* New() { return new VTG_ClassFactory(); }

    /// A new factory for a name containing "VTG_ClassFactory"; other names go to the base.
    MM_Object* NewInstance(const std::string& className,
                           const COM_Array<MM_Object>& parameters) const override;

    unsigned long getInverseAgregatedObjectsCount() const override {
        return MM_ClassFactory::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        MM_ClassFactory::resetInverseAgregatedObjects();
    }

protected:
    VTG_ClassFactory() { setType("VTG_ClassFactory"); }
    ~VTG_ClassFactory() override = default;
};
