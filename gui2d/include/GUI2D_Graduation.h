// GUI2D_Graduation: the pure rules of the draw panel's scales: the decimal exponent of the
// graduation step of a view extent, the graduation values of a view, the dimension exponent
// of a content extent, and the texts of scale labels and of the "x10" factor.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class GUI2D_Graduation {
public:
    /// Values painted per axis at most; the step rule gives 21 at most on a sound view, the
    /// bound also holds on views too narrow for their position to be told apart in a double.
    static constexpr std::size_t MAX_VALUES = 22;

    /// The exponent e of the step 10^e for which extent holds more than 2 and at most 20 steps;
    /// 0 for an extent that is not positive or not finite.
    static int unitExponent(double extent);
    /// The multiples of 10^exponent in [min, max], ascending, bounds included; at most
    /// MAX_VALUES of them, and the sequence ends where the next value no longer advances.
    /// Empty when a bound is not finite or the step is not a positive finite number.
    static std::vector<double> values(double min, double max, int exponent);
    /// Fills values (cleared first) as above without a new allocation once it has capacity.
    static void values(double min, double max, int exponent, std::vector<double>& out);

    /// floor(log10(extent)) for a positive finite extent, else 0: the exponent of the factor
    /// that brings a content extent into [1, 10).
    static int dimensionExponent(double extent);
    /// 10^exponent, exact for the exponents a double can hold.
    static double powerOfTen(int exponent);

    /// A scale label: with isInteger false the value in the C exponent form with width
    /// digits + 1 and digits after the point; with isInteger true the value truncated toward
    /// zero in decimal.
    static std::string label(double value, bool isInteger, unsigned digits);
    /// value truncated toward zero in decimal, whatever its size ("-2" for -2.7).
    static std::string truncatedInteger(double value);
};
