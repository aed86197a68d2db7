// VTG_DataRules: how the data panels read a typed text that the engine's own rules do not cover
// (the limits of each quantity and what derives from it are the engine's), and which methods
// they offer for the field (read from the engine's table of methods). Pure functions, so that a
// table of cases checks them without a window.
#pragma once

#include <string>

class VTG_DataRules {
public:
    /// The number of time steps read from text: false, count untouched, when the text does not
    /// start with a positive integer (a count of 0 or less would make no run, and a negative
    /// one would turn into a huge unsigned count).
    static bool timeStepsNumber(const std::string& text, unsigned long& count);

    /// The method a field of `dimension` components is solved with: method itself when the
    /// engine's table of methods says it treats such a field, else the first row of the table
    /// that does (method, unchanged, when none does).
    static unsigned char methodForField(unsigned char method, unsigned long dimension);
    /// The number of rows of the engine's table of methods that treat a field of `dimension`
    /// components: the method list offers a choice only when there are several.
    static unsigned long methodsForField(unsigned long dimension);

    VTG_DataRules() = delete;
};
