// The engine's class factory: creation of the engine's classes by recorded class name.
#include "VT_ClassFactory.h"

#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_Field.h"
#include "VT_IncidentFields.h"

MM_Object* VT_ClassFactory::NewInstance(const std::string& className,
                                        const COM_Array<MM_Object>& newParameters) const {
    // A containment test, so the length prefix of recorded names does not matter; the order
    // decides for names that contain several of these.
    auto contains = [&className](const char* name) {
        return className.find(name) != std::string::npos;
    };
    if (contains("VT_ClassFactory"))
        return VT_ClassFactory::New();
    if (contains("VT_1DProblem"))
        return VT_1DProblem::New();
    if (contains("VT_Bloch"))
        return VT_Bloch::New();
    if (contains("VT_1DMilieu"))
        return VT_1DMilieu::New();
    if (contains("VT_1DMaxwell"))
        return VT_1DMaxwell::New();
    if (contains("VT_IncidentFields"))
        return VT_IncidentFields::New();
    if (contains("VT_Field"))
        return VT_Field::New(0, 0);
    return LA_ClassFactory::NewInstance(className, newParameters);
}
