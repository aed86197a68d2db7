// Tests of what the system says of the machine's memory and of the limits set on the process.
#include "COM_Memory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(Memory, TheMachineHasAFinitePhysicalMemory) {
    const double bytes = COM_Memory::physicalBytes();
    EXPECT_TRUE(std::isfinite(bytes));
    EXPECT_GT(bytes, 1e6);
}

// A limit set on the process is its limit; the child that sets it answers by its exit status.
TEST(Memory, AProcessLimitSetIsTheLimitRead) {
    constexpr rlim_t LIMIT = rlim_t(3) << 30;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit limit {};
        getrlimit(RLIMIT_DATA, &limit);
        if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < LIMIT)
            _exit(2);
        limit.rlim_cur = LIMIT;
        if (setrlimit(RLIMIT_DATA, &limit) != 0)
            _exit(2);
        _exit(COM_Memory::processLimitBytes() <= static_cast<double>(LIMIT) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "the data limit can not be raised to 3 GiB here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Memory, TheBudgetIsThreeQuartersOfTheSmallestLimitUnlessOneIsSet) {
    const double smallest =
        std::min({COM_Memory::physicalBytes(), COM_Memory::controlGroupLimitBytes(),
                  COM_Memory::processLimitBytes()});
    EXPECT_DOUBLE_EQ(COM_Memory::budgetBytes(), 0.75 * smallest);
    COM_Memory::setBudgetBytes(1e6);
    EXPECT_DOUBLE_EQ(COM_Memory::budgetBytes(), 1e6);
    COM_Memory::setBudgetBytes(0.0);
    EXPECT_DOUBLE_EQ(COM_Memory::budgetBytes(), 0.75 * smallest);
}

} // namespace
