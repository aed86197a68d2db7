// SilentOut: an output sink that drops the progress a run reports, for the benchmarks that run
// the engine.
#pragma once

#include "COM_Out.h"

class SilentOut : public COM_Out {
public:
    static SilentOut* New() { return new SilentOut(); }
    void printInt(int) override {}

protected:
    SilentOut() = default;
    ~SilentOut() override = default;
};
