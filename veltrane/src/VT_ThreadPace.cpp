// The pace of a run's steps, measured a window of steps at a time, and when it lowers the count.
#include "VT_ThreadPace.h"

#include <algorithm>

VT_ThreadPace::VT_ThreadPace(int threads) : mThreads(std::max(1, threads)) {}

int VT_ThreadPace::afterStep(double seconds) {
    if (mThreads <= 1)
        return mThreads;
    mSteps[mFilled++] = seconds;
    if (mFilled < WINDOW)
        return mThreads;
    mFilled = 0;
    double took = 0.0;
    for (const double step : mSteps)
        took += step;
    std::nth_element(mSteps, mSteps + WINDOW / 2, mSteps + WINDOW);
    const double measure = mSteps[WINDOW / 2];
    if (mPace >= 0.0 && measure > SLOWDOWN * mPace) {
        mSlowSeconds += took;
        if (++mSlow >= SLOW_MEASURES && mSlowSeconds >= SLOW_SECONDS) {
            mThreads = std::max(1, mThreads / 2);
            mPace = -1.0;
            mSlow = 0;
            mSlowSeconds = 0.0;
        }
        return mThreads;
    }
    mSlow = 0;
    mSlowSeconds = 0.0;
    mPace = mPace < 0.0 ? measure : std::min(mPace, measure);
    return mThreads;
}
