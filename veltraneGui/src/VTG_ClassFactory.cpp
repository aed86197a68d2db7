// VTG_ClassFactory: makes its own kind and hands every other name to the meta-model's factory.
#include "VTG_ClassFactory.h"

MM_Object* VTG_ClassFactory::NewInstance(const std::string& className,
                                         const COM_Array<MM_Object>& parameters) const {
    if (className.find("VTG_ClassFactory") != std::string::npos)
        return new VTG_ClassFactory();
    return MM_ClassFactory::NewInstance(className, parameters);
}
