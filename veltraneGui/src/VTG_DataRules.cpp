// VTG_DataRules: limits written so that a value that is not a number fails every comparison
// and lands on the lower bound.
#include "VTG_DataRules.h"

#include "COM_Integer.h"

double VTG_DataRules::limited(double value, double lower, double upper) {
    if (!(value >= lower))
        return lower;
    if (value > upper)
        return upper;
    return value;
}

double VTG_DataRules::nonNegative(double value) {
    return value >= 0 ? value : 0.0;
}

double VTG_DataRules::percent(double value) {
    return limited(value, 0.0, 100.0);
}

double VTG_DataRules::courantNumber(double value) {
    return limited(value, 0.0, 1.0);
}

double VTG_DataRules::convergenceRate(double value) {
    return limited(value, MIN_CONVERGENCE_RATE, MAX_CONVERGENCE_RATE);
}

double VTG_DataRules::angularFrequency(double waveLength) {
    return waveLength > 0 ? TWO_PI_C / waveLength : 0.0;
}

bool VTG_DataRules::timeStepsNumber(const std::string& text, unsigned long& count) {
    const long value = COM_Integer::parseInt(text);
    if (value <= 0)
        return false;
    count = static_cast<unsigned long>(value);
    return true;
}
