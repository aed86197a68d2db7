// Creation of vectors and matrices by recorded class name. Longer names that contain a
// shorter one are tested first.
#include "LA_ClassFactory.h"

#include "LA_ComplexMatrix.h"
#include "LA_ComplexVector.h"
#include "LA_IntegerMatrix.h"
#include "LA_IntegerVector.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"

// Creates the empty object that a saved vector or matrix is then loaded into. The recorded name is
// searched for each class name as a substring, and the first match decides the kind. Sizes are
// minimal, 1 x 1 or 1, because a vector's loadFromMetaClass replaces the dimension with that of
// the stored values.
MM_Object* LA_ClassFactory::NewInstance(const std::string& name,
                                        const COM_Array<MM_Object>& newParameters) const {
    const auto contains = [&name](const char* className) {
        return name.find(className) != std::string::npos;
    };
    if (contains("LA_ClassFactory"))
        return LA_ClassFactory::New();
    if (contains("LA_RealMatrix"))
        return LA_RealMatrix::New(1, 1);
    if (contains("LA_ComplexMatrix"))
        return LA_ComplexMatrix::New(1, 1);
    if (contains("LA_IntegerMatrix"))
        return LA_IntegerMatrix::New(1, 1);
    if (contains("LA_IntegerVector"))
        return LA_IntegerVector::New(1);
    if (contains("LA_ComplexVector"))
        return LA_ComplexVector::New(1);
    if (contains("LA_RealVector"))
        return LA_RealVector::New(1);
    // A name that matched nothing above goes to the base factory, the one place where
    // newParameters is used.
    return MM_ClassFactory::NewInstance(name, newParameters);
}
