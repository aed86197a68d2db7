// VT_ThreadPace: the watch that a run keeps on the pace of its steps. A run on several threads
// whose steps become much slower than the pace it measured itself (other programs took its
// cores, and its threads wait for each other at every step) halves its thread count.
#pragma once

class VT_ThreadPace {
public:
    /// Steps of one measure: its median is the measure, so that one slow step changes nothing.
    static constexpr unsigned WINDOW = 16;
    /// A measure this many times the pace is slow.
    static constexpr double SLOWDOWN = 2.0;
    /// Slow measures in a row that lower the count, once they have lasted SLOW_SECONDS: other
    /// work that takes the machine's cores lasts longer than that, where a run on a machine
    /// that is otherwise idle can have its steps slow down for a tenth of a second at a time.
    static constexpr unsigned SLOW_MEASURES = 2;
    static constexpr double SLOW_SECONDS = 0.25;

    /// A watch over steps on threads threads.
    explicit VT_ThreadPace(int threads);
    /// After a step that took seconds: the thread count for the steps that follow (the same,
    /// or half of it). The pace starts again at each new count.
    int afterStep(double seconds);
    int threads() const { return mThreads; }

private:
    int mThreads;
    /// The best measure at this count, seconds a step; negative until one was taken.
    double mPace = -1.0;
    double mSteps[WINDOW] = {};
    unsigned mFilled = 0;
    unsigned mSlow = 0;
    /// The time of the slow measures in a row.
    double mSlowSeconds = 0.0;
};
