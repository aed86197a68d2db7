// Leak check over the live-object count of COM_Object.
#include "LeakCheckedTest.h"

#include "COM_Object.h"

// Compares the live-object count at construction with that at TearDown. Members of a derived
// fixture outlive TearDown, so it must release their counted objects before then.
LeakCheckedTest::LeakCheckedTest() : mLiveAtStart(COM_Object::getLiveObjectsCount()) {}

void LeakCheckedTest::TearDown() {
    EXPECT_EQ(liveObjectsSinceStart(), 0) << "counted objects made in this test are still alive";
}

std::int64_t LeakCheckedTest::liveObjectsSinceStart() const {
    // Widening to signed first lets 5 now against 7 at the start give -2 instead of wrapping.
    return static_cast<std::int64_t>(COM_Object::getLiveObjectsCount()) -
           static_cast<std::int64_t>(mLiveAtStart);
}
