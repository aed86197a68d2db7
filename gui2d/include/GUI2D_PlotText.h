// GUI2D_PlotText: the text forms of the plot file that need more than the document layer
// gives: labels as Latin-1 bytes (characters beyond Latin-1 as numeric character references,
// so that they survive), and the checked reading of a curve colour.
#pragma once

#include <QString>

#include <string>

class GUI2D_PlotText {
public:
    /// The label's Latin-1 bytes. A character beyond Latin-1 becomes "&#N;" (N decimal), and an
    /// "&" that would read back as such a reference becomes "&#38;"; a label of Latin-1 text
    /// without such an "&" keeps its plain Latin-1 bytes.
    static std::string labelToFile(const QString& label);
    /// The inverse of labelToFile: bytes read as Latin-1, references "&#N;" of a code point
    /// (1 to 0x10FFFF) turned back into their character.
    static QString labelFromFile(const std::string& text);

    /// Reads "Color[r,g,b]" (anything before the "["; blanks around the numbers allowed); false
    /// when the text lacks the "[", three comma-separated whole numbers or a component lies
    /// outside 0 to 255.
    static bool parseCurveColor(const std::string& text, int& red, int& green, int& blue);
};
