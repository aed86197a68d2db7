// VTG_DataRules: what the data panels store for a typed value: the limits of each quantity, the
// angular frequency of a wave length and the accepted time-step counts. Pure functions, so that
// a table of cases checks them without a window.
#pragma once

#include <string>

class VTG_DataRules {
public:
    /// 2 pi c / wave length, with c = 2.997e8 m/s, in rad.m/s.
    static constexpr double TWO_PI_C = 1883070636.561722;
    static constexpr double MIN_CONVERGENCE_RATE = 1e-24;
    static constexpr double MAX_CONVERGENCE_RATE = 0.1;

    /// value limited to lower .. upper; a value that is not a number gives lower.
    static double limited(double value, double lower, double upper);
    /// A physical quantity that cannot be negative: below 0 (or not a number) gives 0.
    static double nonNegative(double value);
    /// A place in percent of the domain: 0 to 100.
    static double percent(double value);
    /// The Courant number: 0 to 1.
    static double courantNumber(double value);
    /// The convergence criterion of the iterative Bloch solvers: 1e-24 to 0.1.
    static double convergenceRate(double value);
    /// Angular frequency (rad/s) of a wave length in metres: TWO_PI_C / waveLength; 0 for a
    /// wave length that is not positive, which has no finite frequency.
    static double angularFrequency(double waveLength);
    /// The number of time steps read from text: false, count untouched, when the text does not
    /// start with a positive integer (a count of 0 or less would make no run, and a negative
    /// one would turn into a huge unsigned count).
    static bool timeStepsNumber(const std::string& text, unsigned long& count);

    VTG_DataRules() = delete;
};
