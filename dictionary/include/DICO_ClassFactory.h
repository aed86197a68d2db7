// DICO_ClassFactory: makes the dictionary classes by name and hands every other name on to
// the meta-model's factory.
#pragma once

#include "MM_ClassFactory.h"

#include <string>

class DICO_ClassFactory : public virtual MM_ClassFactory {
public:
    static DICO_ClassFactory* New() { return new DICO_ClassFactory(); }

    /// A new factory, dictionary (in French) or word for a name containing "DICO_ClassFactory",
    /// "DICO_Dictionary" or "DICO_Word"; otherwise the meta-model factory's answer.
    MM_Object* NewInstance(const std::string& name,
                           const COM_Array<MM_Object>& newParameters) const override;

protected:
    DICO_ClassFactory() { setType("DICO_ClassFactory"); }
    ~DICO_ClassFactory() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override {
        return MM_Package::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { MM_Package::resetInverseAgregatedObjects(); }
};
