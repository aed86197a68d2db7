// VTG_DataRules: reading the typed texts of the data panels, and the methods for the field.
#include "VTG_DataRules.h"

#include "COM_Integer.h"
#include "VT_Problem.h"

bool VTG_DataRules::timeStepsNumber(const std::string& text, unsigned long& count) {
    const long value = COM_Integer::parseInt(text);
    if (value <= 0)
        return false;
    count = static_cast<unsigned long>(value);
    return true;
}

namespace {
bool treats(unsigned char method, unsigned long dimension) {
    return method < VT_Problem::mMethodsNameLength &&
           (dimension <= 1 || !VT_Problem::mMethods[method].oneComponent);
}
} // namespace

unsigned char VTG_DataRules::methodForField(unsigned char method, unsigned long dimension) {
    // A field of one component keeps any method, also a number the table does not hold (the
    // run refuses it, naming it).
    if (dimension <= 1 || treats(method, dimension))
        return method;
    for (unsigned char m = 0; m < VT_Problem::mMethodsNameLength; ++m)
        if (treats(m, dimension))
            return m;
    return method;
}

unsigned long VTG_DataRules::methodsForField(unsigned long dimension) {
    unsigned long count = 0;
    for (unsigned char m = 0; m < VT_Problem::mMethodsNameLength; ++m)
        count += treats(m, dimension) ? 1 : 0;
    return count;
}
