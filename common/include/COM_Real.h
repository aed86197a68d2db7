// COM_Real: a counted double, the static real <-> text conversions in the C exponent form
// used by every document and table, and a few numeric routines (sorting, low-degree roots).
#pragma once

#include "COM_Object.h"

#include <cstdint>
#include <optional>
#include <string>

class COM_Real : public COM_Object {
public:
    static COM_Real* New() { return new COM_Real(); }
    static COM_Real* New(double value) { return new COM_Real(value); }

    void setReal(double value) { mReal = value; }
    double getReal() const { return mReal; }

    std::string toString() const override { return toString(mReal, 8, 6); }

    /// r as the C conversion "%n.me": one digit, the point, m digits, "e", the exponent's sign
    /// and at least two digits, right-aligned in n characters. The same bytes in every locale.
    /// Widths above 99 and precisions above 91 are capped so the text stays within 99 characters.
    static std::string toString(double r, std::uint32_t n, std::uint32_t m);
    static std::string toString(double r) { return toString(r, 8, 6); }
    /// x rounded down (toward minus infinity) to a multiple of eps, written with width 8,
    /// precision 6.
    static std::string toString(double x, double eps);

    /// The leading real number of num as the C library reads it in the "C" locale, after every
    /// "D" became "E" and every "d" became "e" (Fortran exponents); 0 when none starts the text.
    static double parseReal(const std::string& num);
    /// The whole of text as one real number in the C form, whatever the locale: blanks around
    /// it and a leading '+' allowed, "D" and "d" exponents read as "e", "nan" and "inf" numbers.
    /// Nothing when only a part of text is a number (20abc, 1,5) or it lies beyond the range
    /// of a double (1e999).
    static std::optional<double> parseWholeReal(const std::string& text);

    /// Sorts a[0] to a[N-1] ascending in place (Shell sort, gaps 1, 4, 13, 40, ...).
    static void shellSort(double* a, int N);
    /// Real roots of a*x^2 + b*x + c = 0 in x[0..n-1] (x holds 2): a double root (|disc| < 1e-12)
    /// is given once, (-b + sqrt(disc)) / 2a first. With a = 0 the linear root, if any.
    static void solveEq2(double a, double b, double c, double* x, std::uint32_t& n);
    /// Real roots of a*x^3 + b*x^2 + c*x + d = 0 in x[0..n-1] (x holds 3), unsorted; three
    /// real roots come with a double root listed twice. |a| < 1e-12 solves the quadratic.
    static void solveEq3(double a, double b, double c, double d, double* x, std::uint32_t& n);
    /// 1 for x > 0, 0 for x == 0 (either sign), -1 otherwise (NaN included).
    static int sgn(double x);
    /// x rounded to the nearest multiple of 1e-12, halves away from zero.
    static double surround(double x);

protected:
    COM_Real() : COM_Real(0.0) {}
    explicit COM_Real(double value) : mReal(value) { setType("COM_Real"); }
    ~COM_Real() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    double mReal;
};
