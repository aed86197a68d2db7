// GUI2D_AxisStatistics: one pass over an axis's values, and the division by a factor.
#include "GUI2D_AxisStatistics.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Gathers an axis's range, largest magnitude and steps between neighbours, and rescales them
// without rereading the values. For 1, 3, 2 the steps are 2 and -1, so meanDelta is 0.5.
void GUI2D_AxisStatistics::compute(const double* v, std::size_t n) {
    absMax = -1.0;
    minDelta = maxDelta = meanDelta = 0.0;
    if (n > 0) {
        max = min = v[0];
        absMax = std::fabs(v[0]);
    }
    for (std::size_t i = 1; i < n; ++i) {
        absMax = std::max(absMax, std::fabs(v[i]));
        max = std::max(max, v[i]);
        min = std::min(min, v[i]);
        const double d = v[i] - v[i - 1];
        if (i == 1) {
            minDelta = maxDelta = d;
        } else {
            minDelta = std::min(minDelta, d);
            maxDelta = std::max(maxDelta, d);
        }
        meanDelta += d;
    }
    // The negated test also catches NaN, so absMax ends up positive and usable as a divisor.
    if (!(absMax > 0.0))
        absMax = 1.0;
    if (n > 1)
        meanDelta /= static_cast<double>(n - 1);
}

void GUI2D_AxisStatistics::divide(double d) {
    if (d == 0.0)
        return;
    max /= d;
    min /= d;
    absMax /= d;
    minDelta /= d;
    maxDelta /= d;
    meanDelta /= d;
    // A negative divisor reverses order: 2 and 6 divided by -2 give -1 and -3.
    if (d < 0.0) {
        std::swap(min, max);
        std::swap(minDelta, maxDelta);
        // The largest absolute value stays a magnitude.
        absMax = -absMax;
    }
}
