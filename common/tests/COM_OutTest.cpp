// The plain output sink writes bare values on standard output; derived sinks replace printInt.
#include "COM_Out.h"
#include "LeakCheckedTest.h"
#include "StdoutCapture.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

class OutTest : public LeakCheckedTest {};

/// A sink that collects the step numbers, as a progress window does.
class StepSink : public COM_Out {
public:
    static StepSink* New() { return new StepSink(); }
    void printInt(int i) override { steps.push_back(i); }
    std::vector<int> steps;

protected:
    StepSink() = default;
};

TEST_F(OutTest, PlainSinkWritesValuesWithNothingBetween) {
    COM_Out* out = COM_Out::New();
    StdoutCapture capture;
    capture.start();
    out->printInt(42);
    out->printReal(0.5);
    out->printString("");
    out->printString(" done\n");
    out->print(std::int32_t{INT32_MIN});
    out->print(std::uint32_t{4294967295u});
    out->print(std::string("|"));
    out->print(-1.0);
    EXPECT_EQ(capture.stop(), "425.000000e-01 done\n-21474836484294967295|-1.000000e+00");
    EXPECT_TRUE(out->instanceOf("COM_Out"));
    out->Delete();
}

TEST_F(OutTest, DerivedSinkReplacesOnlyPrintInt) {
    StepSink* sink = StepSink::New();
    COM_Out& out = *sink;
    StdoutCapture capture;
    capture.start();
    out.printInt(10);
    out.printInt(20);
    out.printReal(1.5);
    EXPECT_EQ(capture.stop(), "1.500000e+00");
    EXPECT_EQ(sink->steps, (std::vector<int>{10, 20}));
    sink->Delete();
}

} // namespace
