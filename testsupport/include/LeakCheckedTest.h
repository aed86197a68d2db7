// Test fixture that fails a test when a counted object made during it is still alive at its end.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>

class LeakCheckedTest : public ::testing::Test {
protected:
    // The count is taken at construction, before a derived fixture's members are made.
    LeakCheckedTest();
    void TearDown() override;

    /// Objects alive now that were not alive when the test began.
    std::int64_t liveObjectsSinceStart() const;

private:
    std::uint32_t mLiveAtStart = 0;
};
