// GUI2D_StatusText: the text the plot window's status bar shows for the pointer's position.
#pragma once

#include <string>

class GUI2D_StatusText {
public:
    /// Whether the screen point lies strictly inside the graphics area at (left, top) of
    /// width x height pixels; its edges count as outside.
    static bool isInside(int x, int y, int left, int top, int width, int height);
    /// prefix, ":(", x, ",", y, ")" with both numbers in the C exponent form of width
    /// digits + 4 and digits + 3 after the point; prefix comes already translated.
    static std::string pointText(const std::string& prefix, double x, double y, unsigned digits);
    /// What the status bar shows outside the graphics area: one blank.
    static std::string outsideText() { return " "; }
};
