// Exponent texts of COM_Real, their reading back in any locale, and its numeric routines.
#include "COM_Real.h"
#include "COM_Complex.h"
#include "LeakCheckedTest.h"
#include "LocaleGuard.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

// Checks how reals are turned into text and read back, how values are sorted and rounded, and how
// quadratic and cubic equations are solved. Nearly all calls are static and keep nothing between
// them; only the last test makes COM_Real objects. Texts are compared with fixed strings, with the
// C library and with their own reading back, and once more under a locale with a decimal comma.
// The cubic tests all go through sortedRoots and expectRoots, which make the comparison
// independent of the order of the roots.
class RealTest : public LeakCheckedTest {};

constexpr double INF = std::numeric_limits<double>::infinity();
// NaN differs from everything, itself included, so results that are NaN are tested by isnan or by
// their text. It also fills root arrays beforehand, so that a root never written fails its
// comparison.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The width is a minimum and never cuts. 1.500000e+00 has 12 characters, so width 8 adds nothing
// and width 15 adds three blanks. Precision 0 drops the point as well, negative zero keeps its
// sign, and an exponent takes a third digit only when it needs one.
TEST_F(RealTest, WritesTheCExponentForm) {
    const struct {
        double value;
        std::uint32_t width, precision;
        const char* text;
    } cases[] = {
        {1.5, 8, 6, "1.500000e+00"},
        {-0.000123, 8, 6, "-1.230000e-04"},
        {1e100, 8, 6, "1.000000e+100"},
        {0.0, 7, 6, "0.000000e+00"},
        {-0.0, 8, 6, "-0.000000e+00"},
        {9.9999996, 8, 6, "1.000000e+01"}, // rounding carries into the exponent
        {DBL_MAX, 8, 6, "1.797693e+308"},
        {5e-324, 8, 6, "4.940656e-324"},
        {1.5, 15, 6, "   1.500000e+00"},
        {1.5, 0, 2, "1.50e+00"},
        {2.0, 8, 0, "   2e+00"},
        {NaN, 8, 6, "     nan"},
        {INF, 8, 6, "     inf"},
        {-INF, 8, 6, "    -inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COM_Real::toString(c.value, c.width, c.precision), c.text) << c.value;
    // The default width and precision must not pad a value of ordinary size.
    EXPECT_EQ(COM_Real::toString(1.5), "1.500000e+00");
}

TEST_F(RealTest, WritesWhatTheCLibraryWritesForAnyReal) {
    // Reals of every magnitude, halfway cases among them, against "%*.*e" in the "C" locale.
    std::mt19937_64 random(17);
    // The range goes past that of a double on both sides, so infinities, zeros and subnormal
    // values are compared too. The fixed seed makes a failure repeatable.
    std::uniform_int_distribution<int> exponent(-330, 330);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    // Some of these are exact ties in binary: 2.5 at precision 0 and 0.125 at precision 1 lie
    // midway between two texts, where rounding to even gives 2e+00 and 1.2e-01.
    std::vector<double> values = {0.5,       1.5,  2.5,    0.125,    1.0000005, 1.0000015,
                                  2.0000025, 1e-5, 9.5e-7, 123456.5, -7.25e300, 6.1e-310};
    for (int k = 0; k < 20000; ++k)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    char expected[128];
    for (const double x : values)
        for (const std::uint32_t precision : {0u, 1u, 6u, 12u, 17u}) {
            std::snprintf(expected, sizeof expected, "%*.*e", 7, static_cast<int>(precision), x);
            ASSERT_EQ(COM_Real::toString(x, 7, precision), expected) << x;
        }
}

// Four thousand million is also above the largest 32-bit int, so a plain conversion to int could
// not hold it. The wide text keeps its 12 characters at the right end behind 87 blanks. The
// precise one keeps its sign and exponent, which leaves 91 digits after the point.
TEST_F(RealTest, OversizedWidthAndPrecisionStayWithinNinetyNineCharacters) {
    const std::string wide = COM_Real::toString(1.5, 4000000000u, 6);
    EXPECT_EQ(wide.size(), 99u);
    EXPECT_EQ(wide.substr(wide.size() - 12), "1.500000e+00");
    const std::string precise = COM_Real::toString(-1e100, 8, 4000000000u);
    EXPECT_EQ(precise.size(), 99u);
    EXPECT_EQ(precise.substr(0, 5), "-1.00");
    EXPECT_EQ(precise.substr(precise.size() - 5), "e+100");
}

// A real as second argument selects the grid form: the value becomes the largest multiple of eps
// not above it. For -0.37 on 0.1 the quotient -3.7 goes down to -4, giving -0.4, where cutting off
// the fraction would give -0.3.
TEST_F(RealTest, GridFormRoundsTowardMinusInfinity) {
    const struct {
        double x, eps;
        const char* text;
    } cases[] = {{0.37, 0.1, "3.000000e-01"},
                 {-0.37, 0.1, "-4.000000e-01"},
                 {5.0, 2.0, "4.000000e+00"},
                 {-5.0, 2.0, "-6.000000e+00"},
                 {0.5, 0.25, "5.000000e-01"}};
    for (const auto& c : cases)
        EXPECT_EQ(COM_Real::toString(c.x, c.eps), c.text) << c.x << " on " << c.eps;
}

// Reading stops at the first character that cannot continue the number: 1,5 gives 1, and 7d gives
// 7 because no exponent digits follow. A text without a number gives 0, so the result alone does
// not tell abc from a true zero; parseWholeReal does. Overflow gives infinity.
TEST_F(RealTest, ParseRealReadsTheLeadingNumberWithDExponents) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1.5D+02", 150.0},
                 {"1.5d+02", 150.0},
                 {"", 0.0},
                 {"abc", 0.0},
                 {"  -2.5e-3xyz", -2.5e-3},
                 {"1.5E2", 150.0},
                 {"1,5", 1.0},
                 {"255]", 255.0},
                 {"+.5", 0.5},
                 {"1e999", INF},
                 {"-inf", -INF},
                 {"7d", 7.0}};
    for (const auto& c : cases)
        EXPECT_EQ(COM_Real::parseReal(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isnan(COM_Real::parseReal("nan")));
}

// Values of files and typed numbers are read from their whole text: what only starts with a
// number is none.
TEST_F(RealTest, ParseWholeRealReadsTheWholeTextOrNothing) {
    // Blanks and tabs around the number and a single leading plus are accepted. An infinity that
    // is spelled out is a value, but 1e999, which overflows to one, is refused; parseReal accepts
    // both. Hexadecimal, a second sign and a comma make the whole text invalid.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"20", 20.0},           {" +2.5e-3\t", 2.5e-3},
                 {"1.5D-06", 1.5e-6},    {"2.5d+3", 2.5e3},
                 {"1e308", 1e308},       {"-4294967276", -4294967276.0},
                 {"-inf", -INF},         {"20abc", std::nullopt},
                 {"7d", std::nullopt},   {"1e999", std::nullopt},
                 {"1,5", std::nullopt},  {"1.5.2", std::nullopt},
                 {"0x10", std::nullopt}, {"+-3", std::nullopt},
                 {"+", std::nullopt},    {"", std::nullopt},
                 {"  ", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(COM_Real::parseWholeReal(c.text), c.value) << '"' << c.text << '"';
    // NaN can not go in the table because an optional holding it never compares equal. The check
    // for a value must be fatal, as the next line dereferences the result.
    const std::optional<double> nan = COM_Real::parseWholeReal(" NaN ");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST_F(RealTest, WrittenTextsReadBackToSevenSignificantDigits) {
    std::mt19937_64 generator(11);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int i = 0; i < 2000; ++i) {
        const double x = mantissa(generator) * std::pow(10.0, exponent(generator));
        const std::string text = COM_Real::toString(x);
        const double back = COM_Real::parseReal(text);
        // Six decimals after the leading digit leave an error of at most half a unit in the last
        // place. Relative to a mantissa near 1, the worst case, that is 5e-7; the extra digits of
        // the bound allow for rounding in the test itself.
        EXPECT_LE(std::fabs(back - x), 5.0000001e-7 * std::fabs(x)) << text;
        // Writing the value read back must give the same text, so repeated saving and loading does
        // not drift.
        EXPECT_EQ(COM_Real::toString(back), text);
    }
}

TEST_F(RealTest, DecimalCommaLocaleChangesNoByte) {
    LocaleGuard guard(LocaleGuard::COMMA_LOCALE);
    if (!guard.ok())
        GTEST_SKIP() << LocaleGuard::COMMA_LOCALE << " is not installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // This proves that the locale really took effect. Without it the checks below could pass under
    // a decimal point and show nothing.
    ASSERT_STREQ(probe, "1,5") << "the locale under test does not use a decimal comma";

    EXPECT_EQ(COM_Real::toString(1.5), "1.500000e+00");
    EXPECT_EQ(COM_Real::toString(-0.000123, 7, 6), "-1.230000e-04");
    EXPECT_EQ(COM_Real::parseReal("1.500000e+00"), 1.5);
    EXPECT_EQ(COM_Real::parseReal("2.5D-1"), 0.25);
    EXPECT_EQ(COM_Real::parseWholeReal("2.5D-1"), 0.25);
    // The locale's own comma is no more accepted in a number here than it is elsewhere.
    EXPECT_EQ(COM_Real::parseWholeReal("1,5"), std::nullopt);
    EXPECT_EQ(COM_Complex::toString({1.0, -2.0}), "(1.000000e+00,-2.000000e+00)");
    EXPECT_EQ(COM_Complex::parseComplex("(1.500000e+00,-2.500000e+00)"),
              std::complex<double>(1.5, -2.5));

    // The conversions leave the process in the locale they found it in.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
}

TEST_F(RealTest, ShellSortAgreesWithStdSort) {
    std::mt19937 generator(3);
    // The sizes cover the empty and the single case and lie close around 13 and 40, which belong
    // to the common shell sort gap series 1, 4, 13, 40.
    for (int size : {0, 1, 2, 3, 4, 12, 13, 14, 40, 41, 100, 1000}) {
        // Few distinct values, so that repeats are common.
        std::uniform_int_distribution<int> value(-20, 20);
        std::vector<double> a(static_cast<std::size_t>(size));
        for (double& x : a)
            x = value(generator) * 0.5;
        std::vector<double> expected = a;
        std::sort(expected.begin(), expected.end());
        COM_Real::shellSort(a.data(), size);
        EXPECT_EQ(a, expected) << "size " << size;
    }
    double three[] = {3.0, 1.0, 2.0};
    COM_Real::shellSort(three, 3);
    EXPECT_EQ(std::vector<double>(three, three + 3), (std::vector<double>{1.0, 2.0, 3.0}));
    // With a size of zero the pointer must not be read, so null is allowed.
    COM_Real::shellSort(nullptr, 0);
}

// The root with the positive square root comes first when a is positive: for 1, -3, 2 that is (3 +
// 1) / 2 = 2, then (3 - 1) / 2 = 1. A double root is listed once, unlike in the cubic solver,
// which lists it twice.
TEST_F(RealTest, QuadraticRootsInDocumentedOrder) {
    const struct {
        double a, b, c;
        std::vector<double> roots;
    } cases[] = {
        {1, -3, 2, {2, 1}},
        {1, 2, 1, {-1}},
        {1, 0, 1, {}},
        {2, 0, -8, {2, -2}},
        // No quadratic term: the linear root, or none when nothing is left.
        {0, 2, -4, {2}},
        {0, 0, 1, {}},
    };
    for (const auto& c : cases) {
        // Both outputs start with values no case expects, so a count or a root left unset fails.
        // The fatal check on n also keeps the loop within the two elements.
        double x[2] = {NaN, NaN};
        std::uint32_t n = 99;
        COM_Real::solveEq2(c.a, c.b, c.c, x, n);
        ASSERT_EQ(n, c.roots.size()) << c.a << " " << c.b << " " << c.c;
        for (std::uint32_t i = 0; i < n; ++i)
            EXPECT_DOUBLE_EQ(x[i], c.roots[i]);
    }
}

// Solves the cubic and returns its roots in ascending order, so the tests do not depend on the
// order solveEq3 uses. The count is capped at 3 so that a wrong one can not lead to reading past
// the array.
std::vector<double> sortedRoots(double a, double b, double c, double d) {
    double x[3] = {NaN, NaN, NaN};
    std::uint32_t n = 99;
    COM_Real::solveEq3(a, b, c, d, x, n);
    std::vector<double> roots(x, x + std::min<std::uint32_t>(n, 3));
    std::sort(roots.begin(), roots.end());
    return roots;
}

void expectRoots(const std::vector<double>& roots, const std::vector<double>& expected,
                 double tolerance) {
    // A fatal failure returns from this helper only; the calling test goes on with its next
    // equation. It is needed because the loop indexes both lists by the size of one.
    ASSERT_EQ(roots.size(), expected.size());
    for (std::size_t i = 0; i < roots.size(); ++i)
        EXPECT_NEAR(roots[i], expected[i], tolerance) << "root " << i;
}

// The coefficients are expanded products: (x - 1)(x - 2)(x - 3) gives 1, -6, 11, -6. A triple root
// is listed once but a double one twice. The double root has a looser tolerance because a
// coefficient error e moves it by about the square root of e, so 1e-16 becomes some 1e-8.
TEST_F(RealTest, CubicRootsOfKnownFactorisations) {
    expectRoots(sortedRoots(1, -6, 11, -6), {1, 2, 3}, 1e-9);
    expectRoots(sortedRoots(1, 0, 0, -8), {2}, 1e-12);
    expectRoots(sortedRoots(1, -3, 3, -1), {1}, 1e-12);      // triple root
    expectRoots(sortedRoots(0, 1, -3, 2), {1, 2}, 1e-12);    // falls back to the quadratic
    expectRoots(sortedRoots(1, -4, 5, -2), {1, 1, 2}, 1e-6); // double root listed twice
    expectRoots(sortedRoots(0, 0, 3, -6), {2}, 1e-12);       // a straight cubic
}

TEST_F(RealTest, CubicRootsMatchRandomFactorisations) {
    std::mt19937 generator(5);
    std::uniform_real_distribution<double> place(-3.0, 3.0);
    std::uniform_real_distribution<double> scale(0.5, 2.0);
    for (int i = 0; i < 200; ++i) {
        std::vector<double> r = {place(generator), place(generator), place(generator)};
        std::sort(r.begin(), r.end());
        // Roots closer than 0.1 are left out: near a double root the tolerance of 1e-8 used below
        // would be too strict.
        if (r[1] - r[0] < 0.1 || r[2] - r[1] < 0.1)
            continue;
        // The sign of the leading coefficient alternates, so both orientations of the curve are
        // covered.
        const double a = i % 2 == 0 ? scale(generator) : -scale(generator);
        // a (x - r0)(x - r1)(x - r2)
        expectRoots(sortedRoots(a, -a * (r[0] + r[1] + r[2]),
                                a * (r[0] * r[1] + r[0] * r[2] + r[1] * r[2]),
                                -a * r[0] * r[1] * r[2]),
                    r, 1e-8);
        // a (x - r0)(x^2 + 1): one real root
        expectRoots(sortedRoots(a, -a * r[0], a, -a * r[0]), {r[0]}, 1e-8);
    }
}

TEST_F(RealTest, DoubleRootsAreListedTwiceAndNeverNaN) {
    // Rounding puts the cosine of the trigonometric form just outside [-1, 1] for many of
    // these; the roots must still come out.
    std::mt19937 generator(9);
    std::uniform_real_distribution<double> place(-3.0, 3.0);
    for (int i = 0; i < 500; ++i) {
        const double twice = place(generator);
        const double once = place(generator);
        if (std::fabs(twice - once) < 0.1)
            continue;
        // (x - twice)^2 (x - once)
        std::vector<double> expected = {twice, twice, once};
        std::sort(expected.begin(), expected.end());
        // This is the expanded product. With twice = 1 and once = 2 it gives 1, -4, 5, -2, the
        // double root case of the fixed examples.
        expectRoots(sortedRoots(1, -(2 * twice + once), twice * twice + 2 * twice * once,
                                -twice * twice * once),
                    expected, 1e-5);
    }
}

TEST_F(RealTest, CubicWithSmallPositiveLinearTermKeepsItsRealRoot) {
    // x^3 + 1e-4 x - 1e-7: the discriminant is below the tolerance, yet positive by nature.
    const std::vector<double> roots = sortedRoots(1, 0, 1e-4, -1e-7);
    ASSERT_EQ(roots.size(), 1u);
    // The root is checked by putting it back into the equation, which needs no reference value.
    EXPECT_NEAR(roots[0] * roots[0] * roots[0] + 1e-4 * roots[0] - 1e-7, 0.0, 1e-15);
    expectRoots(sortedRoots(1, 0, 1e-4, 0), {0}, 1e-15);
}

TEST_F(RealTest, SignAndGridRounding) {
    EXPECT_EQ(COM_Real::sgn(2.5), 1);
    EXPECT_EQ(COM_Real::sgn(-1e-300), -1);
    EXPECT_EQ(COM_Real::sgn(0.0), 0);
    EXPECT_EQ(COM_Real::sgn(-0.0), 0);
    // NaN is reported as negative, so the sign can not be used to detect it.
    EXPECT_EQ(COM_Real::sgn(NaN), -1);
    // Values go to the nearest multiple of 1e-12: 0.6 of a step becomes one whole step and 0.3
    // becomes none. The grid form of toString differs, as it always goes down.
    EXPECT_EQ(COM_Real::surround(0.3e-12), 0.0);
    EXPECT_DOUBLE_EQ(COM_Real::surround(0.6e-12), 1e-12);
    EXPECT_DOUBLE_EQ(COM_Real::surround(-1.6e-12), -2e-12);
    EXPECT_DOUBLE_EQ(COM_Real::surround(0.1234567890123456), 0.123456789012);
}

TEST_F(RealTest, ObjectWritesWidthEightPrecisionSix) {
    COM_Real* zero = COM_Real::New();
    COM_Real* real = COM_Real::New(2.5);
    EXPECT_EQ(zero->getReal(), 0.0);
    // The object form adds no blanks, since the 12 characters already exceed its width.
    EXPECT_EQ(real->toString(), "2.500000e+00");
    real->setReal(-1.0);
    EXPECT_EQ(real->getReal(), -1.0);
    EXPECT_TRUE(real->instanceOf("COM_Real"));
    zero->Delete();
    real->Delete();
}

} // namespace
