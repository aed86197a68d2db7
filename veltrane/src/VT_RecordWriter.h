// VT_RecordWriter: a thread of a run's own that formats and writes its result records, one job
// after the other in the order they were posted, so that the time loop only copies the values
// of a step and goes on.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class VT_RecordWriter {
public:
    VT_RecordWriter() = default;
    /// Runs what was posted, then ends the thread.
    ~VT_RecordWriter();
    VT_RecordWriter(const VT_RecordWriter&) = delete;
    VT_RecordWriter& operator=(const VT_RecordWriter&) = delete;

    /// Runs job on the writer's thread after every job posted before it.
    void post(std::function<void()> job);
    /// Waits until every job posted has run. False when one of them could not complete (its
    /// memory could not be allocated): its records are missing.
    bool drain();

private:
    void work();
    /// job(); false when it ran out of memory.
    static bool run(const std::function<void()>& job);

    std::mutex mMutex;
    std::condition_variable mPosted;
    std::condition_variable mDone;
    std::deque<std::function<void()>> mJobs;
    bool mRunning = false;
    bool mStop = false;
    bool mFailed = false;
    std::thread mThread;
};
