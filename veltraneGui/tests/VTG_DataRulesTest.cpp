// Tests of how the data panels read a typed time-step count, against the value worked out by
// hand, and of the method they keep for a field of one or two components.
#include "VTG_DataRules.h"
#include "VT_Problem.h"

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

namespace {
TEST(DataRules, AFieldOfTwoComponentsTakesAMethodTheTableSaysTreatsIt) {
    using P = VT_Problem;
    const struct {
        unsigned char method;
        unsigned long dimension;
        unsigned char taken;
    } cases[] = {
        // One component: every method, and a number the table does not hold, as it is.
        {P::CN_Z_METHOD, 1, P::CN_Z_METHOD},
        {P::PRED_CORR_METHOD, 1, P::PRED_CORR_METHOD},
        {9, 1, 9},
        // Two components: the methods of one component give way to the split method.
        {P::CN_Z_METHOD, 2, P::SPLIT_METHOD},
        {P::CN_dtP_METHOD, 2, P::SPLIT_METHOD},
        {P::PRED_CORR_METHOD, 2, P::SPLIT_METHOD},
        {P::SPLIT_METHOD, 2, P::SPLIT_METHOD},
        {9, 2, P::SPLIT_METHOD},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VTG_DataRules::methodForField(c.method, c.dimension), c.taken)
            << int(c.method) << " with " << c.dimension;
    EXPECT_EQ(VTG_DataRules::methodsForField(1), P::mMethodsNameLength);
    EXPECT_EQ(VTG_DataRules::methodsForField(2), 1u);
}
} // namespace
