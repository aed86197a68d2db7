// GUI2D_ClassFactory: creation of the plot classes by the names stored in plot files.
#include "GUI2D_ClassFactory.h"

#include "GUI2D_Curve.h"
#include "GUI2D_Plotter.h"

MM_Object* GUI2D_ClassFactory::NewInstance(const std::string& name,
                                           const COM_Array<MM_Object>& newParameters) const {
    // Documents store length-prefixed names ("11GUI2D_Curve"), hence the containment tests.
    if (name.find("GUI2D_ClassFactory") != std::string::npos)
        return GUI2D_ClassFactory::New();
    if (name.find("GUI2D_Plotter") != std::string::npos)
        return GUI2D_Plotter::New();
    if (name.find("GUI2D_Curve") != std::string::npos)
        return GUI2D_Curve::New();
    return GEO_ClassFactory::NewInstance(name, newParameters);
}
