// LA_ClassFactory: the class factory of the vectors and matrices. It recreates them by the
// class names that documents record and hands every other name to the meta-model's factory.
#pragma once

#include "COM_Array.h"
#include "MM_ClassFactory.h"
#include "MM_Object.h"

#include <string>

class LA_ClassFactory : public MM_ClassFactory {
public:
    /// A new factory; the caller holds its one reference.
    static LA_ClassFactory* New() { return new LA_ClassFactory(); }

    /// A new object of the first class of this module whose name occurs in name (the
    /// recorded names carry a length prefix, as "13LA_RealVector"): a vector of dimension 1
    /// or a 1 x 1 matrix, to be sized by its loading. Other names go to MM_ClassFactory.
    /// The caller holds the one reference on the result.
    MM_Object* NewInstance(const std::string& name,
                           const COM_Array<MM_Object>& newParameters) const override;

protected:
    LA_ClassFactory() { setType("LA_ClassFactory"); }
    ~LA_ClassFactory() override = default;
};
