// GUI2D_StatusText: the pointer's data coordinates as the status bar shows them.
#include "GUI2D_StatusText.h"

#include "COM_Real.h"

bool GUI2D_StatusText::isInside(int x, int y, int left, int top, int width, int height) {
    // In 64 bits: left + width may exceed an int on a hand-edited border size.
    const long long right = static_cast<long long>(left) + width;
    const long long bottom = static_cast<long long>(top) + height;
    return left < x && x < right && top < y && y < bottom;
}

std::string GUI2D_StatusText::pointText(const std::string& prefix, double x, double y,
                                        unsigned digits) {
    return prefix + ":(" + COM_Real::toString(x, digits + 4, digits + 3) + "," +
           COM_Real::toString(y, digits + 4, digits + 3) + ")";
}
