// GUI_ClassFactory: the GUI module's class factory; the preferences file is read and written
// through it.
#pragma once

#include "MM_ClassFactory.h"

class GUI_ClassFactory : public MM_ClassFactory {
public:
    static GUI_ClassFactory* New() { return new GUI_ClassFactory(); }

    /// A new factory for a name containing "GUI_ClassFactory"; other names go to the base.
    MM_Object* NewInstance(const std::string& className,
                           const COM_Array<MM_Object>& parameters) const override;

    unsigned long getInverseAgregatedObjectsCount() const override {
        return MM_ClassFactory::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        MM_ClassFactory::resetInverseAgregatedObjects();
    }

protected:
    GUI_ClassFactory() { setType("GUI_ClassFactory"); }
    ~GUI_ClassFactory() override = default;
};
