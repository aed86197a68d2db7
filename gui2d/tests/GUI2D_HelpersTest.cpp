// Tables of cases for the plotter's pure helpers: graduation step and values, dimension
// exponent, scale labels, segment clipping and whole pixels, axis statistics, status text and
// the image format chosen from a file name.
#include "GUI2D_AxisStatistics.h"
#include "GUI2D_Clipping.h"
#include "GUI2D_Graduation.h"
#include "GUI2D_ImageFormat.h"
#include "GUI2D_StatusText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
const double inf = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();
} // namespace

// The exponent is that of the graduation step, chosen to give more than 2 and at most 20 steps: 20
// keeps step 1 and has 20 of them, 25 moves to step 10 and has 2.5. Zero, negative and non-finite
// extents fall back to 0.
TEST(GUI2D_Graduation, UnitExponentOfTheExtent) {
    struct Case {
        double extent;
        int exponent;
    };
    const Case cases[] = {{1.0, -1}, {3.0, 0},  {20.0, 0},      {25.0, 1},    {2.0, -1},
                          {5.0, 0},  {0.5, -1}, {1e-24, -25},   {1e300, 299}, {0.0, 0},
                          {-3.0, 0}, {inf, 0},  {notANumber, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GUI2D_Graduation::unitExponent(c.extent), c.exponent) << c.extent;
}

// Sweeps sixty decades in logarithmic steps that do not divide a decade evenly, so the leading
// digits vary from one decade to the next. The small relative margins absorb the rounding of pow
// at the two limits.
TEST(GUI2D_Graduation, StepGivesMoreThanTwoAndAtMostTwentySteps) {
    // Independent of the rule's arithmetic: count the steps of the chosen power of ten.
    for (double l = -30.0; l < 30.0; l += 0.0137) {
        const double extent = std::pow(10.0, l);
        const double steps = extent / std::pow(10.0, GUI2D_Graduation::unitExponent(extent));
        EXPECT_GT(steps, 2.0 * (1 - 1e-12)) << extent;
        EXPECT_LE(steps, 20.0 * (1 + 1e-12)) << extent;
    }
}

// The values are the multiples of the step that lie in the view, ends included: -0.05 to 0.25 by
// 0.1 holds 0, 0.1 and 0.2, while 0.05 to 0.09 holds none. A non-finite bound gives an empty list.
TEST(GUI2D_Graduation, ValuesOfAView) {
    struct Case {
        double min, max;
        int exponent;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {0.0, 1.0, -1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
        {-0.05, 0.25, -1, {0.0, 0.1, 0.2}},
        {-3.0, 17.0, 0, {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {0.05, 0.09, -1, {}},
        {0.0, inf, -1, {}},
        {notANumber, 1.0, -1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> v = GUI2D_Graduation::values(c.min, c.max, c.exponent);
        // Has to stop the test on a mismatch, since the loop below uses the index of one list to
        // read the other.
        ASSERT_EQ(v.size(), c.expected.size()) << c.min << " " << c.max;
        for (std::size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], c.expected[i], 1e-12);
    }
}

// Checks what must hold however badly the step fits the position: a bounded count, values inside
// the view and no repeats. Near 1e10 neighbouring doubles are about 2e-6 apart, so a step of 1e-6
// cannot give a distinct value each time.
TEST(GUI2D_Graduation, ValuesStayBoundedAndAscendingOnViewsTooNarrowForTheirPosition) {
    struct Case {
        double min, width;
    };
    // 1e-24 wide at x = 5: the multiples of 1e-25 near 5 cannot be told apart in a double.
    const Case cases[] = {{5.0, 1e-24}, {1e10, 1e-5}, {-7e15, 1e-3}, {1e300, 1e280}, {0.0, 1e-24}};
    for (const Case& c : cases) {
        const double max = c.min + c.width;
        // The exponent comes from the width itself, because max - min may have lost it: 5 + 1e-24
        // rounds back to 5.
        const std::vector<double> v =
            GUI2D_Graduation::values(c.min, max, GUI2D_Graduation::unitExponent(c.width));
        EXPECT_LE(v.size(), GUI2D_Graduation::MAX_VALUES) << c.min;
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_GE(v[i], c.min);
            EXPECT_LE(v[i], max);
            if (i > 0) {
                EXPECT_GT(v[i], v[i - 1]);
            }
        }
    }
    // Near the origin a deep view is still graduated: 0, 1e-25, ..., 1e-24.
    EXPECT_EQ(GUI2D_Graduation::values(0.0, 1e-24, -25).size(), 11u);
}

// Dividing by this power of ten leaves a number from 1 up to but not including 10: 250 gives 2 and
// becomes 2.5, and 10 already gives 1. Extents that cannot be scaled give 0, which is a factor of
// 1.
TEST(GUI2D_Graduation, DimensionExponentBringsTheExtentIntoOneToTen) {
    struct Case {
        double extent;
        int exponent;
    };
    const Case cases[] = {{250.0, 2}, {8e-6, -6}, {1.0, 0}, {9.99, 0},      {10.0, 1},
                          {0.0, 0},   {-5.0, 0},  {inf, 0}, {notANumber, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GUI2D_Graduation::dimensionExponent(c.extent), c.exponent) << c.extent;
    EXPECT_EQ(GUI2D_Graduation::powerOfTen(2), 100.0);
    EXPECT_EQ(GUI2D_Graduation::powerOfTen(-6), 1e-6);
    EXPECT_EQ(GUI2D_Graduation::powerOfTen(0), 1.0);
}

// Integer labels cut towards zero and ignore the digit count, so 2.9 reads 2 and -2.9 reads -2;
// they must also hold values beyond 32 bits, such as 1e12. Other labels are in scientific form
// with that many decimals.
TEST(GUI2D_Graduation, ScaleLabels) {
    struct Case {
        double value;
        bool isInteger;
        unsigned digits;
        std::string text;
    };
    const Case cases[] = {
        {0.5, false, 6, "5.000000e-01"},
        {-250.0, false, 6, "-2.500000e+02"},
        {0.0, false, 2, "0.00e+00"},
        {1e-30, false, 0, "1e-30"},
        {2.9, true, 6, "2"},
        {-2.9, true, 6, "-2"},
        {0.4, true, 6, "0"},
        {1e12, true, 6, "1000000000000"},
        {-3e9, true, 6, "-3000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUI2D_Graduation::label(c.value, c.isInteger, c.digits), c.text) << c.value;
    EXPECT_EQ(GUI2D_Graduation::truncatedInteger(3.0), "3");
    EXPECT_EQ(GUI2D_Graduation::truncatedInteger(-2.7), "-2");
}

// t0 and t1 are the fractions of the segment where its visible piece begins and ends. From x = -1
// to 2 the window's sides at 0 and 1 are met at 1/3 and 2/3. The two flags tell whether the
// segment's own ends lie in the window.
TEST(GUI2D_Clipping, PiecesOfSegmentsInTheUnitWindow) {
    const GUI2D_Clipping::Window w{0.0, 1.0, 0.0, 1.0};
    struct Case {
        const char* what;
        double xi, yi, xf, yf;
        bool visible;
        double t0, t1;
        bool startInside, endInside;
    };
    // The border belongs to the window: a segment along the bottom edge is inside, and one that
    // touches a corner is visible with t0 equal to t1. Segments with a NaN or infinite coordinate
    // are not visible.
    const Case cases[] = {
        {"inside", 0.2, 0.2, 0.8, 0.6, true, 0.0, 1.0, true, true},
        {"crossing", -1.0, 0.5, 2.0, 0.5, true, 1.0 / 3, 2.0 / 3, false, false},
        {"entering", -1.0, 0.5, 0.5, 0.5, true, 2.0 / 3, 1.0, false, true},
        {"leaving", 0.5, 0.5, 2.0, 0.5, true, 0.0, 1.0 / 3, true, false},
        {"diagonal", -1.0, -1.0, 2.0, 2.0, true, 1.0 / 3, 2.0 / 3, false, false},
        {"vertical crossing", 0.5, -1.0, 0.5, 3.0, true, 0.25, 0.5, false, false},
        {"through a corner and out", -1.0, -2.0, 1.0, 2.0, true, 0.5, 0.75, false, false},
        {"touching a corner", -1.0, 0.0, 1.0, 2.0, true, 0.5, 0.5, false, false},
        {"along the bottom edge", 0.0, 0.0, 1.0, 0.0, true, 0.0, 1.0, true, true},
        {"above", -1.0, 2.0, 2.0, 3.0, false, 0, 0, false, false},
        {"below", -1.0, -2.0, 2.0, -0.5, false, 0, 0, false, false},
        {"left", -3.0, 0.5, -2.0, 0.6, false, 0, 0, false, false},
        {"right", 2.0, 0.5, 3.0, 0.6, false, 0, 0, false, false},
        {"missing the corner", -1.0, 0.5, 0.5, 2.5, false, 0, 0, false, false},
        {"not finite", 0.5, notANumber, 0.6, 0.6, false, 0, 0, false, false},
        {"infinite end", 0.5, 0.5, inf, 0.5, false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const GUI2D_Clipping::Piece p = GUI2D_Clipping::clip(w, c.xi, c.yi, c.xf, c.yf);
        EXPECT_EQ(p.visible, c.visible) << c.what;
        // For an invisible segment the table's fractions and flags are mere fillers and are not
        // compared.
        if (!c.visible || !p.visible)
            continue;
        EXPECT_NEAR(p.t0, c.t0, 1e-12) << c.what;
        EXPECT_NEAR(p.t1, c.t1, 1e-12) << c.what;
        EXPECT_EQ(p.startInside, c.startInside) << c.what;
        EXPECT_EQ(p.endInside, c.endInside) << c.what;
    }
}

// Rounds down rather than towards zero, so -0.5 is pixel -1. Values out of range, infinities
// included, stop at the limit of their sign, and NaN gives 0.
TEST(GUI2D_Clipping, WholePixelsStayInASafeRange) {
    struct Case {
        double screen;
        int pixel;
    };
    const int limit = static_cast<int>(GUI2D_Clipping::PIXEL_LIMIT);
    const Case cases[] = {{1.5, 1},       {-0.5, -1},      {0.0, 0},
                          {1e27, limit},  {-1e27, -limit}, {inf, limit},
                          {-inf, -limit}, {notANumber, 0}, {16777215.9, 16777215}};
    for (const Case& c : cases)
        EXPECT_EQ(GUI2D_Clipping::toPixel(c.screen), c.pixel) << c.screen;
}

// Steps keep their sign: 3, 1, 2 has steps -2 and 1, with mean -0.5. One value has no step and
// gives zeros; no value leaves the fresh minimum and maximum. When all values are 0 the largest
// magnitude is 1, not 0.
TEST(GUI2D_AxisStatistics, StepsExtremaAndLargestMagnitude) {
    struct Case {
        std::vector<double> v;
        double min, max, absMax, minDelta, maxDelta, meanDelta;
    };
    // A fresh axis: minimum 1, maximum -1, as a new curve has them.
    const Case cases[] = {
        {{0, 1, 3, 6}, 0, 6, 6, 1, 3, 2}, {{4}, 4, 4, 4, 0, 0, 0},
        {{}, 1, -1, 1, 0, 0, 0},          {{-5, 1}, -5, 1, 5, 6, 6, 6},
        {{0, 0, 0}, 0, 0, 1, 0, 0, 0},    {{3, 1, 2}, 1, 3, 3, -2, 1, -0.5},
    };
    for (const Case& c : cases) {
        GUI2D_AxisStatistics s;
        s.compute(c.v.data(), c.v.size());
        EXPECT_EQ(s.min, c.min);
        EXPECT_EQ(s.max, c.max);
        EXPECT_EQ(s.absMax, c.absMax);
        EXPECT_EQ(s.minDelta, c.minDelta);
        EXPECT_EQ(s.maxDelta, c.maxDelta);
        EXPECT_DOUBLE_EQ(s.meanDelta, c.meanDelta);
    }
}

// The three divisions act on the same object in turn. Zero changes nothing; 2 turns 2 to 7 into 1
// to 3.5; -1 then has to swap the extremes to -3.5 and -1, and likewise the steps, while the
// largest magnitude stays positive.
TEST(GUI2D_AxisStatistics, DivisionKeepsMinimumBelowMaximum) {
    const std::vector<double> v{2, 6, 7};
    GUI2D_AxisStatistics s;
    s.compute(v.data(), v.size());
    s.divide(0.0);
    EXPECT_EQ(s.max, 7);
    s.divide(2.0);
    EXPECT_EQ(s.min, 1);
    EXPECT_EQ(s.max, 3.5);
    EXPECT_EQ(s.minDelta, 0.5);
    EXPECT_EQ(s.maxDelta, 2);
    s.divide(-1.0);
    EXPECT_EQ(s.min, -3.5);
    EXPECT_EQ(s.max, -1);
    EXPECT_EQ(s.minDelta, -2);
    EXPECT_EQ(s.maxDelta, -0.5);
    EXPECT_EQ(s.absMax, 3.5);
    EXPECT_EQ(s.meanDelta, -1.25);
}

// The edges themselves are outside, so x runs from 11 to 109 here, and an area of zero size holds
// no point.
TEST(GUI2D_StatusText, InsideMeansStrictlyInsideTheGraphicsArea) {
    struct Case {
        int x, y;
        bool inside;
    };
    // Area at (10, 20) of 100 x 50: edges at x = 10 and 110, y = 20 and 70.
    const Case cases[] = {{50, 40, true},   {11, 21, true},  {109, 69, true}, {10, 40, false},
                          {110, 40, false}, {50, 20, false}, {50, 70, false}, {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GUI2D_StatusText::isInside(c.x, c.y, 10, 20, 100, 50), c.inside)
            << c.x << "," << c.y;
    EXPECT_FALSE(GUI2D_StatusText::isInside(5, 5, 0, 0, 0, 0));
}

// The text carries three decimals more than the digits asked for: 6 gives nine and 1 gives four.
TEST(GUI2D_StatusText, PointText) {
    EXPECT_EQ(GUI2D_StatusText::pointText("Current Point", 0.5, -2.0, 6),
              "Current Point:(5.000000000e-01,-2.000000000e+00)");
    EXPECT_EQ(GUI2D_StatusText::pointText("Point", 250.0, 1e-6, 1),
              "Point:(2.5000e+02,1.0000e-06)");
    EXPECT_EQ(GUI2D_StatusText::outsideText(), " ");
}

// Just the ending after the last dot counts, written wholly in small or wholly in capital letters:
// Jpg is not recognised. Whatever is not JPEG or GIF becomes BMP, including png, a missing ending
// and a dot that belongs to a directory.
TEST(GUI2D_ImageFormat, FormatFromTheExtension) {
    struct Case {
        const char* name;
        const char* format;
    };
    const Case cases[] = {{"plot.jpg", "JPEG"},    {"plot.JPEG", "JPEG"}, {"plot.jpeg", "JPEG"},
                          {"plot.JPG", "JPEG"},    {"plot.gif", "GIF"},   {"plot.GIF", "GIF"},
                          {"plot.bmp", "BMP"},     {"plot.BMP", "BMP"},   {"plot.png", "BMP"},
                          {"plot.Jpg", "BMP"},     {"plot", "BMP"},       {"dir.gif/plot", "BMP"},
                          {"plot.gif.bmp", "BMP"}, {"plot.", "BMP"}};
    for (const Case& c : cases)
        EXPECT_EQ(GUI2D_ImageFormat::choose(c.name), c.format) << c.name;
}
