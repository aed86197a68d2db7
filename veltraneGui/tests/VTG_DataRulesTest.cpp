// Tests of what the data panels store for a typed value: limits, angular frequency and
// time-step counts, each against the value worked out by hand.
#include "VTG_DataRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

TEST(DataRules, LimitsKeepValuesInsideTheirRangeAndSendNotANumberToTheLowerBound) {
    const struct {
        double (*rule)(double);
        double typed, stored;
    } cases[] = {
        {VTG_DataRules::percent, 150, 100},           {VTG_DataRules::percent, -3, 0},
        {VTG_DataRules::percent, 42.5, 42.5},         {VTG_DataRules::percent, NaN, 0},
        {VTG_DataRules::percent, Inf, 100},           {VTG_DataRules::nonNegative, -5, 0},
        {VTG_DataRules::nonNegative, 8e-7, 8e-7},     {VTG_DataRules::nonNegative, NaN, 0},
        {VTG_DataRules::nonNegative, Inf, Inf},       {VTG_DataRules::courantNumber, 2, 1},
        {VTG_DataRules::courantNumber, -0.5, 0},      {VTG_DataRules::courantNumber, 0.8, 0.8},
        {VTG_DataRules::convergenceRate, 1, 0.1},     {VTG_DataRules::convergenceRate, 0, 1e-24},
        {VTG_DataRules::convergenceRate, -1, 1e-24},  {VTG_DataRules::convergenceRate, 1e-6, 1e-6},
        {VTG_DataRules::convergenceRate, NaN, 1e-24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rule(c.typed), c.stored) << "typed " << c.typed;
}

TEST(DataRules, TheAngularFrequencyIsTwoPiCOverTheWaveLengthAndZeroWithoutOne) {
    const double c = 2.997e8;
    EXPECT_NEAR(VTG_DataRules::angularFrequency(8e-7), 2 * M_PI * c / 8e-7, 1e3);
    EXPECT_NEAR(VTG_DataRules::angularFrequency(1.5e-6), 1255380424374481.2, 1.0);
    for (double none : {0.0, -1.0, NaN}) {
        const double omega = VTG_DataRules::angularFrequency(none);
        EXPECT_TRUE(std::isfinite(omega));
        EXPECT_EQ(omega, 0.0);
    }
}

TEST(DataRules, OnlyAPositiveIntegerIsATimeStepCount) {
    const struct {
        const char* typed;
        bool accepted;
        unsigned long count;
    } cases[] = {{"2500", true, 2500}, {"  12abc", true, 12}, {"+7", true, 7},
                 {"1", true, 1},       {"0", false, 2000},    {"-5", false, 2000},
                 {"abc", false, 2000}, {"", false, 2000},     {"3000000000", false, 2000}};
    for (const auto& c : cases) {
        unsigned long count = 2000;
        EXPECT_EQ(VTG_DataRules::timeStepsNumber(c.typed, count), c.accepted) << c.typed;
        EXPECT_EQ(count, c.count) << c.typed;
    }
}
} // namespace
