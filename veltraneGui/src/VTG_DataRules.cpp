// VTG_DataRules: reading the typed texts of the data panels.
#include "VTG_DataRules.h"

#include "COM_Integer.h"

bool VTG_DataRules::timeStepsNumber(const std::string& text, unsigned long& count) {
    const long value = COM_Integer::parseInt(text);
    if (value <= 0)
        return false;
    count = static_cast<unsigned long>(value);
    return true;
}
