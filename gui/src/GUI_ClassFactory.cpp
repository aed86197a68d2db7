// GUI_ClassFactory: creation by class name for the GUI module.
#include "GUI_ClassFactory.h"

MM_Object* GUI_ClassFactory::NewInstance(const std::string& className,
                                         const COM_Array<MM_Object>& parameters) const {
    if (className.find("GUI_ClassFactory") != std::string::npos)
        return GUI_ClassFactory::New();
    return MM_ClassFactory::NewInstance(className, parameters);
}
