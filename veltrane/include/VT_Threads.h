// VT_Threads: how many threads the engine's loops over vertices share. The count is the OpenMP
// setting of the process: OMP_NUM_THREADS when it is set, else every core.
#pragma once

class VT_Threads {
public:
    /// The number of threads a loop over vertices may use (1 in a build without OpenMP).
    static int count();
    /// Sets that number (at least 1) for the loops that follow, in this process.
    static void setCount(int threads);
};
