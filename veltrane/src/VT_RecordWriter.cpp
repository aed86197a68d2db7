// The writer thread of a run's result records: its queue of jobs and their end.
#include "VT_RecordWriter.h"

#include <new>
#include <system_error>

// Jobs wait in a queue under one mutex, and a single thread, started by the first post, takes them
// from the front and runs them with the mutex released, so post does not wait for a job being
// written. drain waits for an empty queue with no job running, then returns and resets the shared
// failure flag. The destructor sets the stop flag, but the thread ends only once the queue is
// empty.
VT_RecordWriter::~VT_RecordWriter() {
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mPosted.notify_one();
    if (mThread.joinable())
        mThread.join();
}

void VT_RecordWriter::post(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(mMutex);
    if (!mThread.joinable()) {
        try {
            mThread = std::thread([this] { work(); });
        } catch (const std::system_error&) {
            // No thread to be had: the job runs here, as the records were written before.
            lock.unlock();
            const bool done = run(job);
            lock.lock();
            mFailed = mFailed || !done;
            return;
        }
    }
    mJobs.push_back(std::move(job));
    lock.unlock();
    mPosted.notify_one();
}

bool VT_RecordWriter::run(const std::function<void()>& job) {
    try {
        job();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool VT_RecordWriter::drain() {
    std::unique_lock<std::mutex> lock(mMutex);
    mDone.wait(lock, [this] { return mJobs.empty() && !mRunning; });
    const bool done = !mFailed;
    mFailed = false;
    return done;
}

void VT_RecordWriter::work() {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mPosted.wait(lock, [this] { return mStop || !mJobs.empty(); });
        if (mJobs.empty())
            return;
        std::function<void()> job = std::move(mJobs.front());
        mJobs.pop_front();
        // Set before the mutex is released: the queue may already be empty while this job runs,
        // and drain must still wait.
        mRunning = true;
        lock.unlock();
        const bool done = run(job);
        // Releases what the job captured before drain can return.
        job = nullptr;
        lock.lock();
        mRunning = false;
        mFailed = mFailed || !done;
        if (mJobs.empty())
            mDone.notify_all();
    }
}
