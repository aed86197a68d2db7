// VT_ClassFactory: the class factory of the engine's documents. It recreates the engine's classes
// by the names that model parameter files record and hands every other name down its chain.
#pragma once

#include "COM_Array.h"
#include "LA_ClassFactory.h"

#include <string>

class VT_ClassFactory : public LA_ClassFactory {
public:
    /// A new factory; the caller holds its one reference.
    static VT_ClassFactory* New() { return new VT_ClassFactory(); }

    /// A new object of the first engine class whose name occurs in className (recorded names
    /// carry a length prefix, as "12VT_1DProblem"); vectors, matrices and the meta-model's own
    /// classes go to LA_ClassFactory. The caller holds the one reference on the result; null
    /// when no factory of the chain knows the name.
    MM_Object* NewInstance(const std::string& className,
                           const COM_Array<MM_Object>& newParameters) const override;

protected:
    VT_ClassFactory() { setType("VT_ClassFactory"); }
    ~VT_ClassFactory() override = default;
};
