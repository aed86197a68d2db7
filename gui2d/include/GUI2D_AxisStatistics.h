// GUI2D_AxisStatistics: the statistics of one axis of a curve's values (extrema, largest
// absolute value, smallest, largest and mean signed step) and their division by a factor.
// The curve keeps one per axis in its members; the plotter combines them over its curves.
#pragma once

#include <cstddef>

struct GUI2D_AxisStatistics {
    double min = 1.0;
    double max = -1.0;
    double absMax = -1.0;
    double minDelta = 0.0;
    double maxDelta = 0.0;
    double meanDelta = 0.0;

    /// Recomputes from n values. With n = 0 the extrema keep their values; the largest
    /// absolute value becomes 1 when it is not positive; the mean step is
    /// (v[n-1] - v[0]) / (n - 1) summed step by step.
    void compute(const double* v, std::size_t n);
    /// Divides every statistic by d; d = 0 changes nothing. A negative d swaps the extrema and
    /// the smallest and largest steps back so that min <= max still holds.
    void divide(double d);
};
