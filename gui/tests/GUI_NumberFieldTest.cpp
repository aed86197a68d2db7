// Tests of reading a typed number: only a text that is one whole number is taken, in every locale.
#include "GUI_NumberField.h"

#include "LocaleGuard.h"

#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <string>

namespace {
// value counts only where read is true; for a refused text checkReals expects the caller's
// variable to keep what it held.
struct RealCase {
    const char* text;
    bool read;
    double value;
};

// Blanks and tabs around the number and a leading sign are taken, and d or D works as an exponent
// letter: 2d-4 is 0.0002 and 1.5D1 is 15. The text 1e999 is well formed but lies beyond the
// largest double, about 1.8e308, so it is refused like inf and nan.
const RealCase REAL_CASES[] = {
    {"12", true, 12.0},   {"  -0.5\t", true, -0.5}, {"+2", true, 2.0},   {"1.5e3", true, 1500.0},
    {"2d-4", true, 2e-4}, {"1.5D1", true, 15.0},    {".25", true, 0.25}, {"abc", false, 0},
    {"1e", false, 0},     {"", false, 0},           {"   ", false, 0},   {"12abc", false, 0},
    {"1,5", false, 0},    {"1 2", false, 0},        {"+", false, 0},     {"+-1", false, 0},
    {"0x10", false, 0},   {"inf", false, 0},        {"nan", false, 0},   {"1e999", false, 0},
};

void checkReals() {
    for (const RealCase& c : REAL_CASES) {
        // No row reads as -7, so a reader that wrote anything before refusing the text, even a 0,
        // is caught by the second check.
        double value = -7.0;
        EXPECT_EQ(GUI_NumberField::readReal(c.text, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : -7.0) << '"' << c.text << '"';
    }
}

TEST(NumberField, ARealIsTakenOnlyWhenTheWholeTextIsOneFiniteNumber) {
    checkReals();
}

TEST(NumberField, ARealIsReadTheSameUnderADecimalCommaLocale) {
    LocaleGuard guard(LocaleGuard::COMMA_LOCALE);
    if (!guard.ok())
        GTEST_SKIP() << LocaleGuard::COMMA_LOCALE << " is not installed";
    // Same table as before: with a comma as the decimal sign, -0.5 must still be read whole and
    // 1,5 must still be refused.
    checkReals();
}

TEST(NumberField, AnIntegerIsTakenOnlyWhenTheWholeTextIsOneInteger) {
    // The text 2e3 is refused although its value is whole, since an exponent is no part of an
    // integer. The row of twenty nines exceeds a 64-bit long, which ends near 9.2e18, and must be
    // refused rather than cut to the nearest limit.
    const struct {
        const char* text;
        bool read;
        long value;
    } cases[] = {
        {"2000", true, 2000},
        {" -3 ", true, -3},
        {"+7", true, 7},
        {"12abc", false, 0},
        {"2.5", false, 0},
        {"2e3", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"- 3", false, 0},
        {"+", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        long value = -7;
        EXPECT_EQ(GUI_NumberField::readInteger(c.text, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : -7) << '"' << c.text << '"';
    }
}

// The text a complex cell shows reads back; so does a real alone, whose imaginary part is 0.
TEST(NumberField, AComplexIsTakenOnlyWhenTheWholeTextIsOneComplexOrRealNumber) {
    using Complex = std::complex<double>;
    // Parentheses may hold one number or two, so (7) gives 7 with imaginary part 0, while a pair
    // without them, such as 1,2, is refused.
    const struct {
        const char* text;
        bool read;
        Complex value;
    } cases[] = {
        {"(1.000000e+00,-2.500000e-01)", true, {1.0, -0.25}},
        {" ( 3 , 4 ) ", true, {3.0, 4.0}},
        {"(2d-4,1.5D1)", true, {2e-4, 15.0}},
        {"(7)", true, {7.0, 0.0}},
        {"-0.5", true, {-0.5, 0.0}},
        {"abc", false, {}},
        {"(abc,1)", false, {}},
        {"(1,abc)", false, {}},
        {"(1,2", false, {}},
        {"1,2", false, {}},
        {"(1,2,3)", false, {}},
        {"(1,)", false, {}},
        {"()", false, {}},
        {"", false, {}},
        {"(1,2)x", false, {}},
        {"(inf,0)", false, {}},
    };
    for (const auto& c : cases) {
        // Both parts start at -7: in (1,abc) the first part is readable, yet the 1 must not reach
        // the caller when the second part fails.
        Complex value(-7.0, -7.0);
        EXPECT_EQ(GUI_NumberField::readComplex(c.text, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : Complex(-7.0, -7.0)) << '"' << c.text << '"';
    }
}
} // namespace
