// The team's threads, the hand-over of a loop's chunks and the wait for their end: one slot per
// member, on a cache line of its own, with the number of the loop posted to it and of the last
// loop it finished.
#include "VT_Team.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {
thread_local unsigned memberOfThread = 0;
// In a led loop's chunk of job: the loop's number and its count of chunks (0 elsewhere).
thread_local std::uint32_t ledLoopOfThread = 0;
thread_local unsigned ledChunksOfThread = 0;
// The loops of the calling thread: how deep it is in them, and the time they took.
thread_local unsigned loopDepth = 0;
thread_local std::chrono::steady_clock::duration loopTime{};

// How long a waiting thread spins before it yields its core, then how many times it yields
// before it sleeps: a loop of a step follows the one before it within microseconds.
constexpr auto SPIN = std::chrono::microseconds(40);
constexpr unsigned YIELDS = 16;

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// Waits until done(value), then returns the value. sleeping counts the threads that sleep on
// value, so that the thread that changes value knows to wake them.
template <class Done>
std::uint32_t waitFor(const std::atomic<std::uint32_t>& value, Done&& done,
                      std::atomic<std::uint32_t>& sleeping) {
    const auto start = std::chrono::steady_clock::now();
    for (unsigned k = 0;; ++k) {
        if (const std::uint32_t now = value.load(std::memory_order_acquire); done(now))
            return now;
        relax();
        if (k % 64 == 63 && std::chrono::steady_clock::now() - start > SPIN)
            break;
    }
    for (unsigned k = 0; k < YIELDS; ++k) {
        if (const std::uint32_t now = value.load(std::memory_order_acquire); done(now))
            return now;
        std::this_thread::yield();
    }
    for (;;) {
        sleeping.fetch_add(1, std::memory_order_seq_cst);
        const std::uint32_t now = value.load(std::memory_order_seq_cst);
        if (done(now)) {
            sleeping.fetch_sub(1, std::memory_order_relaxed);
            return now;
        }
        value.wait(now, std::memory_order_seq_cst);
        sleeping.fetch_sub(1, std::memory_order_relaxed);
    }
}

// Sets value and wakes the threads that sleep on it, if any.
void post(std::atomic<std::uint32_t>& value, std::uint32_t now,
          std::atomic<std::uint32_t>& sleeping) {
    value.store(now, std::memory_order_seq_cst);
    if (sleeping.load(std::memory_order_seq_cst) != 0)
        value.notify_all();
}

struct alignas(64) Slot {
    /// The number of the last loop posted to the member, and whether it sleeps waiting for it.
    std::atomic<std::uint32_t> posted{0};
    std::atomic<std::uint32_t> memberSleeps{0};
    /// The number of the last loop the member finished, and whether the caller sleeps waiting.
    std::atomic<std::uint32_t> finished{0};
    std::atomic<std::uint32_t> callerSleeps{0};
};

// Whether a led loop's chunk of lead has run: the number of the last loop in which it ran.
struct alignas(64) LedSlot {
    std::atomic<std::uint32_t> ran{0};
    std::atomic<std::uint32_t> waitersSleep{0};
};

class Team {
public:
    ~Team() {
        mStop.store(true);
        postLoop(++mLoop, static_cast<unsigned>(mThreads.size() + 1));
        for (std::thread& thread : mThreads)
            thread.join();
    }

    void run(unsigned chunks, void (*job)(void*, unsigned), void* context) {
        if (chunks <= 1 || mBusy.exchange(true, std::memory_order_acquire)) {
            for (unsigned c = 0; c < chunks; ++c)
                job(context, c);
            return;
        }
        const unsigned members = grow(std::min(chunks, VT_Team::MAX_MEMBERS));
        mJob = job;
        mContext = context;
        mChunks = chunks;
        mMembers = members;
        runPosted(members, [&](std::uint32_t) {
            for (unsigned c = 0; c < chunks; c += members)
                job(context, c);
        });
    }

    void runLed(unsigned chunks, void (*lead)(void*, unsigned), void* leadContext,
                void (*job)(void*, unsigned), void* context) {
        if (chunks > 1 && chunks <= VT_Team::MAX_MEMBERS &&
            !mBusy.exchange(true, std::memory_order_acquire)) {
            if (grow(chunks) == chunks) {
                runLedOnMembers(chunks, lead, leadContext, job, context);
                return;
            }
            mBusy.store(false, std::memory_order_release);
        }
        // Without a member for each chunk, a member would wait for a chunk of lead that it
        // runs itself later: lead runs whole first.
        run(chunks, lead, leadContext);
        run(chunks, job, context);
    }

    void waitForLead(unsigned chunk) {
        const std::uint32_t loop = ledLoopOfThread;
        waitFor(
            mLed[chunk].ran, [loop](std::uint32_t now) { return now == loop; },
            mLed[chunk].waitersSleep);
    }

private:
    // A led loop on chunks members, the team taken.
    void runLedOnMembers(unsigned chunks, void (*lead)(void*, unsigned), void* leadContext,
                         void (*job)(void*, unsigned), void* context) {
        mJob = job;
        mContext = context;
        mChunks = chunks;
        mMembers = chunks;
        mLead = lead;
        mLeadContext = leadContext;
        runPosted(chunks, [this](std::uint32_t loop) { ledChunk(0, loop); });
    }

    // The loop set up in the members' fields, the team taken: posted to members 1 ...
    // members - 1, own(loop) run as member 0, then the wait for the others; a failure of own
    // comes back once they are done.
    template <class Own> void runPosted(unsigned members, Own&& own) {
        const std::uint32_t loop = ++mLoop;
        postLoop(loop, members);
        std::exception_ptr failure;
        try {
            own(loop);
        } catch (...) {
            failure = std::current_exception();
        }
        for (unsigned m = 1; m < members; ++m)
            waitFor(
                mSlots[m].finished, [loop](std::uint32_t now) { return now == loop; },
                mSlots[m].callerSleeps);
        mLead = nullptr;
        mBusy.store(false, std::memory_order_release);
        if (failure)
            std::rethrow_exception(failure);
    }

    // Chunk c of a led loop: lead's chunk, the word that it ran (given even when it failed, so
    // that no other chunk waits for ever), then job's chunk.
    void ledChunk(unsigned c, std::uint32_t loop) {
        {
            struct Ran {
                LedSlot& slot;
                std::uint32_t loop;
                ~Ran() { post(slot.ran, loop, slot.waitersSleep); }
            } ran{mLed[c], loop};
            mLead(mLeadContext, c);
        }
        struct Led {
            Led(std::uint32_t loop, unsigned chunks) {
                ledLoopOfThread = loop;
                ledChunksOfThread = chunks;
            }
            ~Led() { ledChunksOfThread = 0; }
        } led(loop, mChunks);
        mJob(mContext, c);
    }

    // Posts loop to members 1 ... members - 1.
    void postLoop(std::uint32_t loop, unsigned members) {
        for (unsigned m = 1; m < members; ++m)
            post(mSlots[m].posted, loop, mSlots[m].memberSleeps);
    }

    // Members 1 ... wanted - 1 started where they are missing: the number of members there are.
    unsigned grow(unsigned wanted) {
        while (mThreads.size() + 1 < wanted) {
            const auto member = static_cast<unsigned>(mThreads.size() + 1);
            // A member waits for loops after the last one: those before it are not its own.
            const std::uint32_t before = mLoop;
            mSlots[member].posted.store(before);
            mSlots[member].finished.store(before);
            try {
                mThreads.emplace_back([this, member, before] { work(member, before); });
            } catch (const std::system_error&) {
                break;
            }
        }
        return std::min<unsigned>(wanted, static_cast<unsigned>(mThreads.size() + 1));
    }

    // The member's loop, from the loop before its first one on.
    void work(unsigned member, std::uint32_t seen) {
        memberOfThread = member;
        Slot& slot = mSlots[member];
        for (;;) {
            seen = waitFor(
                slot.posted, [seen](std::uint32_t now) { return now != seen; }, slot.memberSleeps);
            if (mStop.load())
                return;
            // A loop of fewer members than this one's index posts nothing to it.
            if (mLead != nullptr)
                ledChunk(member, seen);
            else
                for (unsigned c = member; c < mChunks; c += mMembers)
                    mJob(mContext, c);
            post(slot.finished, seen, slot.callerSleeps);
        }
    }

    Slot mSlots[VT_Team::MAX_MEMBERS];
    LedSlot mLed[VT_Team::MAX_MEMBERS];
    std::vector<std::thread> mThreads;
    std::atomic<bool> mBusy{false};
    std::atomic<bool> mStop{false};
    // The loop being run, written before it is posted to the members.
    std::uint32_t mLoop = 0;
    void (*mJob)(void*, unsigned) = nullptr;
    void* mContext = nullptr;
    unsigned mChunks = 0;
    unsigned mMembers = 1;
    // The lead of a led loop, null in the others.
    void (*mLead)(void*, unsigned) = nullptr;
    void* mLeadContext = nullptr;
};

Team& team() {
    static Team instance;
    return instance;
}
} // namespace

namespace {
// f() timed when it is the outermost loop of the thread; a failure leaves its time uncounted.
template <class F> void timedLoop(F&& f) {
    if (loopDepth > 0) {
        f();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    ++loopDepth;
    try {
        f();
    } catch (...) {
        --loopDepth;
        throw;
    }
    --loopDepth;
    loopTime += std::chrono::steady_clock::now() - start;
}
} // namespace

void VT_Team::run(unsigned chunks, void (*job)(void*, unsigned), void* context) {
    timedLoop([&] { team().run(chunks, job, context); });
}

void VT_Team::runLed(unsigned chunks, void (*lead)(void*, unsigned), void* leadContext,
                     void (*job)(void*, unsigned), void* context) {
    timedLoop([&] { team().runLed(chunks, lead, leadContext, job, context); });
}

void VT_Team::waitForLead(unsigned chunk) {
    if (chunk < ledChunksOfThread)
        team().waitForLead(chunk);
}

void VT_Team::waitForLead() {
    for (unsigned c = 0; c < ledChunksOfThread; ++c)
        team().waitForLead(c);
}

double VT_Team::loopSeconds() {
    return std::chrono::duration<double>(loopTime).count();
}

unsigned VT_Team::memberIndex() {
    return memberOfThread;
}
