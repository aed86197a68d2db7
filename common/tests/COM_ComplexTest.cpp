// Text form "(re,im)" of COM_Complex and its lenient reading back.
#include "COM_Complex.h"
#include "LeakCheckedTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// Checks that complex numbers are written as "(re,im)" and that reading accepts much looser texts.
// Most tests use the static conversions; the last one goes through objects, which it releases
// itself.
class ComplexTest : public LeakCheckedTest {};

TEST_F(ComplexTest, WritesBothPartsInParentheses) {
    EXPECT_EQ(COM_Complex::toString({1.0, -2.0}), "(1.000000e+00,-2.000000e+00)");
    EXPECT_EQ(COM_Complex::toString(COM_Complex::C_I), "(0.000000e+00,1.000000e+00)");
    // Width 12 applies to each part separately: "5.00e-01" has 8 characters, so 4 spaces go in
    // front of it.
    EXPECT_EQ(COM_Complex::toString({0.5, 0.25}, 12, 2), "(    5.00e-01,    2.50e-01)");
    EXPECT_EQ(COM_Complex::C_I * COM_Complex::C_I, std::complex<double>(-1.0, 0.0));
}

// Parentheses and spaces are optional, and D or d works as an exponent letter like e, so "-2d1" is
// -20. A part without a readable number becomes 0 rather than an error.
TEST_F(ComplexTest, ParsesPartsBetweenTheDelimiters) {
    const struct {
        const char* text;
        double re, im;
    } cases[] = {
        {"(1.5,2)", 1.5, 2.0},
        {"(1.000000e+00,-2.000000e+00)", 1.0, -2.0},
        {"(1.5)", 1.5, 0.0}, // the imaginary text is "(1.5", which starts with no number
        {"3,4", 3.0, 4.0},
        {" ( 1.5D0 , -2d1 ) ", 1.5, -20.0},
        {"", 0.0, 0.0},
        {"()", 0.0, 0.0},
        {"(,)", 0.0, 0.0},
        {")1,(", 0.0, 0.0}, // delimiters in the wrong order read nothing and crash nothing
    };
    for (const auto& c : cases) {
        const std::complex<double> value = COM_Complex::parseComplex(c.text);
        EXPECT_EQ(value.real(), c.re) << '"' << c.text << '"';
        EXPECT_EQ(value.imag(), c.im) << '"' << c.text << '"';
    }
}

TEST_F(ComplexTest, WrittenTextsReadBackToSevenSignificantDigits) {
    std::mt19937_64 generator(13);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-200, 200);
    for (int i = 0; i < 500; ++i) {
        const std::complex<double> z(mantissa(generator) * std::pow(10.0, exponent(generator)),
                                     mantissa(generator) * std::pow(10.0, exponent(generator)));
        const std::string text = COM_Complex::toString(z);
        const std::complex<double> back = COM_Complex::parseComplex(text);
        // Six decimals after the leading digit leave a rounding error of at most 5e-7 relative to
        // the value; the slightly larger factor leaves room for floating-point error in the check
        // itself.
        EXPECT_LE(std::fabs(back.real() - z.real()), 5.0000001e-7 * std::fabs(z.real())) << text;
        EXPECT_LE(std::fabs(back.imag() - z.imag()), 5.0000001e-7 * std::fabs(z.imag())) << text;
        // Writing the value read back must give the same text, so repeated saving and loading does
        // not drift.
        EXPECT_EQ(COM_Complex::toString(back), text);
    }
}

TEST_F(ComplexTest, ObjectWritesWidthSeven) {
    COM_Complex* zero = COM_Complex::New();
    COM_Complex* z = COM_Complex::New({1e10, -0.5});
    EXPECT_EQ(zero->getComplex(), std::complex<double>());
    // Each part already takes 12 characters, more than the width of seven, so no padding appears.
    EXPECT_EQ(z->toString(), "(1.000000e+10,-5.000000e-01)");
    z->setComplex(COM_Complex::C_I);
    EXPECT_EQ(z->getComplex(), COM_Complex::C_I);
    EXPECT_TRUE(z->instanceOf("COM_Complex"));
    zero->Delete();
    z->Delete();
}

} // namespace
