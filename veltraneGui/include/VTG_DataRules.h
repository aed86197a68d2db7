// VTG_DataRules: how the data panels read a typed text that the engine's own rules do not cover
// (the limits of each quantity and what derives from it are the engine's). Pure functions, so
// that a table of cases checks them without a window.
#pragma once

#include <string>

class VTG_DataRules {
public:
    /// The number of time steps read from text: false, count untouched, when the text does not
    /// start with a positive integer (a count of 0 or less would make no run, and a negative
    /// one would turn into a huge unsigned count).
    static bool timeStepsNumber(const std::string& text, unsigned long& count);

    VTG_DataRules() = delete;
};
