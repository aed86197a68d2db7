// Creation of the persistent geometric classes by the class names stored in documents.
#include "GEO_ClassFactory.h"

#include "GEO_Box.h"
#include "GEO_Point.h"

MM_Object* GEO_ClassFactory::NewInstance(const std::string& name,
                                         const COM_Array<MM_Object>& newParameters) const {
    // Documents store the length-prefixed type names ("9GEO_Point"), hence the containment tests.
    if (name.find("GEO_ClassFactory") != std::string::npos)
        return GEO_ClassFactory::New();
    if (name.find("GEO_Box") != std::string::npos)
        return GEO_Box::New();
    if (name.find("GEO_Point") != std::string::npos)
        return GEO_Point::New();
    return LA_ClassFactory::NewInstance(name, newParameters);
}
