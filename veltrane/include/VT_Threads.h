// VT_Threads: how many threads the engine's loops over vertices share. A count the program set
// decides, then OMP_NUM_THREADS when it is set; else each run takes what the machine can give it
// (its idle cores, one thread on a grid too small for threads to pay), and fewer when its steps
// slow down under other work.
#pragma once

class VT_Threads {
public:
    /// A grid gives each thread this many vertices at least before a run takes a second thread.
    static constexpr unsigned long MIN_VERTICES_PER_THREAD = 2048;

    /// The number of threads a loop over vertices may use now (at least 1).
    static int count();
    /// Sets that number (at least 1) for the loops and runs that follow, in this process: it
    /// decides, over OMP_NUM_THREADS too (as the OpenMP runtime's own setting does), until
    /// useDefault.
    static void setCount(int threads);
    /// Back to the default: each run chooses its count (chooseForRun) and may lower it.
    static void useDefault();
    /// True when the count is fixed (setCount or OMP_NUM_THREADS): no run changes it.
    static bool isFixed();

    /// The cores this process may run on.
    static int cores();
    /// How many of cores are idle (0 ... cores, a fraction allowed); the default reader samples
    /// the machine's idle time in /proc/stat over a short interval, the load average when that
    /// cannot be read.
    using IdleReader = double (*)(int cores);
    /// Replaces the reader of idle cores (null: the default one); for the tests.
    static void setIdleReader(IdleReader reader);
    /// The value of OMP_NUM_THREADS (its first number), or 0 when it is not set to a positive
    /// whole number.
    static int environmentCount();

    /// The count for a run over a grid of vertices: the count of setCount, else
    /// OMP_NUM_THREADS, else one thread per MIN_VERTICES_PER_THREAD vertices at most, no more than
    /// the idle cores (at least 1).
    static int chooseForRun(unsigned long vertices);
    /// The count of a run that starts over a grid of vertices: chooseForRun, put in force.
    static int startRun(unsigned long vertices);
    /// Lowers the count in force while a run goes on (between two steps): nothing when the
    /// count is fixed. The next run chooses again.
    static void lowerTo(int threads);
    /// While a copy of the process works beside a run (it writes the run's snapshot), the
    /// run's loops leave it a core: a count that would take every core gives one thread fewer
    /// than the cores, fixed or not, until leaveCore(false). Between two steps only.
    static void leaveCore(bool leave);

    /// Seconds the calling thread spent in loops over vertices (on the threads or not) since it
    /// started: the rest of a run's time on its thread is the part that no thread shares.
    static double loopSeconds();
};
