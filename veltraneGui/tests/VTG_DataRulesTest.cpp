// Tests of how the data panels read a typed time-step count, against the value worked out by
// hand.
#include "VTG_DataRules.h"

#include <gtest/gtest.h>

namespace {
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
