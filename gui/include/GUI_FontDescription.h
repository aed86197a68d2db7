// GUI_FontDescription: font descriptions as preferences files store them, brought to a form the
// toolkit reads. Files written by older versions of the program hold older descriptions.
#pragma once

#include <string>

class GUI_FontDescription {
public:
    GUI_FontDescription() = delete;

    /// The description in a form the toolkit reads. A description of nine fields (family,
    /// point size, pixel size, style hint, weight, italic, underline, strike-out, fixed pitch),
    /// which older toolkits wrote and the current one refuses, gets the raw-mode field 0 that
    /// the ten-field form adds; the toolkit still reads ten fields and their 0-99 weights. Any
    /// other text is kept as written.
    static std::string upgrade(const std::string& description);
};
