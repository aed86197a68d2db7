// The engine's loops over vertices on several threads: the vertices are cut into contiguous
// chunks, one per thread, taken in vertex order. Every vertex is computed by the same arithmetic
// whatever the chunk that holds it, and what the chunks report (iteration counts, lines) is put
// back together in chunk order, so no result depends on the number of threads.
#pragma once

#include "VT_Team.h"
#include "VT_Threads.h"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include <algorithm>
#include <chrono>
#include <string>
#include <type_traits>
#include <vector>

namespace vt_parallel {
/// Fewer vertices than this are not worth a thread of their own.
constexpr unsigned long MIN_CHUNK = 256;
/// The most chunks of one loop.
constexpr unsigned MAX_CHUNKS = 64;

/// The number of chunks for a loop over count vertices.
inline unsigned chunksFor(unsigned long count) {
    const auto threads = static_cast<unsigned long>(std::max(1, VT_Threads::count()));
    const unsigned long useful = std::max<unsigned long>(1, count / MIN_CHUNK);
    return static_cast<unsigned>(
        std::min<unsigned long>(std::min<unsigned long>(threads, useful), MAX_CHUNKS));
}

/// The index of the calling thread in the loop's team (0 outside a loop): the slot of its own
/// scratch storage, below VT_Threads::count().
inline unsigned threadIndex() {
    return VT_Team::memberIndex();
}

/// A loop handed over to run with the next loop of the same thread: each member runs its
/// chunks of it, then its chunks of the next loop, without waiting for the others between
/// them. Only a loop that shares no data with the loops that may come next is handed over so,
/// and only inside a DeferScope, which runs it on its own if no loop took it.
struct Deferred {
    unsigned chunks = 0;
    void (*job)(void* context, unsigned chunk) = nullptr;
    void* context = nullptr;
};

namespace detail {
inline thread_local bool deferring = false;
inline thread_local Deferred pending;

inline Deferred takePending() {
    const Deferred taken = pending;
    pending = Deferred{};
    return taken;
}

/// A loop handed over and not taken, run on its own (nothing when there is none).
inline void runAlone(const Deferred& loop) {
    if (loop.job != nullptr)
        VT_Team::run(std::max(1u, loop.chunks), loop.job, loop.context);
}
} // namespace detail

/// A loop over the field's lines that leads the medium's next loop of the same thread: the
/// bounds of its chunks (chunks + 1 values) are where that loop cuts the vertices, line j in
/// the chunk of vertex j. The medium's vertex j reads lines j - 1 and j and writes what they
/// read, so the medium's chunk c needs its own lines and the last line before them only.
struct Lead {
    Deferred loop;
    const unsigned long* bounds = nullptr;
};

namespace detail {
inline thread_local bool leading = false;
inline thread_local Lead lead;

inline Lead takeLead() {
    const Lead taken = lead;
    lead = Lead{};
    return taken;
}

/// The pending lead, run on its own.
inline void runLead() {
    runAlone(takeLead().loop);
}
} // namespace detail

/// True when a loop may lead the next one now (a LeadScope is open and nothing leads yet).
inline bool mayLead() {
    return detail::leading && detail::lead.loop.job == nullptr;
}

/// Hands loop over to lead the next loop of this thread (mayLead must be true); its context
/// and bounds must live until the scope ends. The next loop runs it first, its chunk c on the
/// member of its own chunk c when it cuts the vertices at the same bounds, whole otherwise.
inline void lead(const Lead& loop) {
    detail::lead = loop;
}

/// While it is open, a loop may lead the next one; at its end a lead still pending runs on its
/// own.
class LeadScope {
public:
    LeadScope() { detail::leading = true; }
    ~LeadScope() {
        detail::leading = false;
        detail::runLead();
    }
    LeadScope(const LeadScope&) = delete;
    LeadScope& operator=(const LeadScope&) = delete;
};

/// True when a loop may be handed over now (a DeferScope is open and nothing is pending).
inline bool mayDefer() {
    return detail::deferring && detail::pending.job == nullptr;
}

/// Hands loop over to the next loop of this thread (mayDefer must be true); its context must
/// live until the scope ends.
inline void defer(const Deferred& loop) {
    detail::pending = loop;
}

/// While it is open, loops that mayDefer allows may be handed over to the next one; at its
/// end a loop still pending runs on its own.
class DeferScope {
public:
    DeferScope() { detail::deferring = true; }
    ~DeferScope() {
        detail::deferring = false;
        if (const Deferred loop = detail::takePending(); loop.job != nullptr) {
            detail::runLead();
            detail::runAlone(loop);
        }
    }
    DeferScope(const DeferScope&) = delete;
    DeferScope& operator=(const DeferScope&) = delete;
};

/// run(c) for c = 0 ... chunks - 1, chunk c on member c of the team: from one loop to the next,
/// a thread keeps the same vertices, and their values stay in its core's cache. A loop handed
/// over before it runs with it, its chunk c on member c too. A lead runs first: chunk by chunk
/// when bounds (those of run's chunks over the vertices) are the lead's, whole otherwise.
template <class Run>
void eachChunk(unsigned chunks, Run&& run, const unsigned long* bounds = nullptr) {
    using Job = std::remove_reference_t<Run>;
    chunks = std::max(1u, chunks);
    Job* own = &run;
    const Lead lead = detail::takeLead();
    const Deferred before = detail::takePending();
    bool chained = lead.loop.job != nullptr && chunks > 1 && lead.loop.chunks == chunks &&
                   bounds != nullptr && lead.bounds != nullptr;
    for (unsigned c = 1; chained && c < chunks; ++c)
        chained = lead.bounds[c] == bounds[c];
    if (chained) {
        // A loop handed over beside this one reads and writes outside its chunks' vertices,
        // where any chunk of the lead may have lines: it waits for the whole lead.
        struct Chain {
            Deferred before;
            Job* own;
            unsigned chunks;
            const unsigned long* bounds;
        } chain{before, own, chunks, lead.bounds};
        VT_Team::runLed(
            chunks, lead.loop.job, lead.loop.context,
            [](void* context, unsigned c) {
                const Chain& loops = *static_cast<const Chain*>(context);
                // The line before the chunk's vertices is the last of the nearest chunk before
                // it that has lines: a cut may leave chunks empty.
                const unsigned long* bounds = loops.bounds;
                if (bounds[c] < bounds[c + 1])
                    for (unsigned k = c; k-- > 0;)
                        if (bounds[k] < bounds[k + 1]) {
                            VT_Team::waitForLead(k);
                            break;
                        }
                (*loops.own)(c);
                if (loops.before.job == nullptr)
                    return;
                VT_Team::waitForLead();
                for (unsigned k = c; k < loops.before.chunks; k += loops.chunks)
                    loops.before.job(loops.before.context, k);
            },
            &chain);
        return;
    }
    detail::runAlone(lead.loop);
    if (before.job == nullptr) {
        VT_Team::run(
            chunks, [](void* context, unsigned c) { (*static_cast<Job*>(context))(c); },
            const_cast<void*>(static_cast<const void*>(own)));
        return;
    }
    struct Both {
        Deferred before;
        Job* own;
        unsigned chunks;
    } both{before, own, chunks};
    VT_Team::run(
        std::max(chunks, before.chunks),
        [](void* context, unsigned c) {
            const Both& loops = *static_cast<const Both*>(context);
            if (c < loops.before.chunks)
                loops.before.job(loops.before.context, c);
            if (c < loops.chunks)
                (*loops.own)(c);
        },
        &both);
}

/// Where chunk c of chunks (c = chunks: the end) starts when count items from first are cut
/// into equal counts.
inline unsigned long equalBound(unsigned long first, unsigned long count, unsigned chunks,
                                unsigned c) {
    return first + count * c / chunks;
}

/// body(from, to, chunk) on each of chunks contiguous chunks of the vertices first ... last
/// (both included; chunk c lies before chunk c + 1), the chunks in parallel.
template <class Body>
void forChunks(unsigned long first, unsigned long last, unsigned chunks, Body&& body) {
    if (last < first)
        return;
    const unsigned long count = last - first + 1;
    chunks = std::max(1u, chunks);
    eachChunk(chunks, [&](unsigned c) {
        const unsigned long from = equalBound(first, count, chunks, c);
        const unsigned long to = equalBound(first, count, chunks, c + 1);
        if (from < to)
            body(from, to - 1, c);
    });
}

/// A clock for costs measured within a step: processor ticks where the processor counts them.
inline unsigned long ticks() {
#if defined(__x86_64__) || defined(__i386__)
    return static_cast<unsigned long>(__rdtsc());
#else
    return static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

class Balance;

namespace detail {
/// The last balanced loop of this thread: its Balance and its vertices.
struct LastBalanced {
    Balance* balance = nullptr;
    unsigned long first = 0;
    unsigned long last = 0;
};
inline thread_local LastBalanced lastBalanced;
/// What the loops over the whole grid follow: nothing, the next balanced loop, or equal
/// counts of the medium's vertices first ... last.
struct Following {
    enum Kind { NONE, BALANCED, EQUAL } kind = NONE;
    unsigned long first = 0;
    unsigned long last = 0;
};
inline thread_local Following following;
} // namespace detail

/// The cost of an iterative solver's loop, block by block of BLOCK vertices, as the loop
/// measured it at the last step: the vertices where the pulse is iterate many times, and
/// chunks of equal vertex counts would leave the threads of the others waiting. The next step
/// cuts its chunks at block bounds into equal costs; the pulse moves little from one step to
/// the next, so a thread keeps most of its vertices.
class Balance {
public:
    static constexpr unsigned long BLOCK = 128;

    Balance() = default;
    Balance(const Balance&) = delete;
    Balance& operator=(const Balance&) = delete;
    ~Balance() {
        if (detail::lastBalanced.balance == this)
            detail::lastBalanced = {};
    }

    /// The bounds of at most chunks chunks over first ... last (last >= first): chunk c takes
    /// from[c] ... from[c + 1] - 1. Equal vertex counts until costs of this range were
    /// measured. Returns the number of chunks, one a block at the most.
    unsigned cut(unsigned long first, unsigned long last, unsigned chunks, unsigned long* from) {
        const unsigned long count = last - first + 1;
        const unsigned long blocks = (count + BLOCK - 1) / BLOCK;
        chunks = static_cast<unsigned>(std::clamp<unsigned long>(chunks, 1, blocks));
        if (mFirst != first || mCosts.size() != blocks) {
            mFirst = first;
            mCosts.assign(blocks, BLOCK);
            mHead = 0;
            mTail = 0;
        }
        // The first chunk's share starts with the head's cost, the last one's ends with the
        // tail's.
        unsigned long total = mHead + mTail;
        for (const unsigned long cost : mCosts)
            total += cost;
        from[0] = first;
        unsigned c = 1;
        unsigned long sum = mHead;
        for (unsigned long b = 0; b < blocks && c < chunks; ++b) {
            sum += mCosts[b];
            // Chunk c starts after the block where the costs reach c / chunks of the total,
            // leaving a block at least to each chunk after it.
            while (c < chunks && sum * chunks >= total * c && blocks - (b + 1) >= chunks - c) {
                from[c] = first + (b + 1) * BLOCK;
                ++c;
            }
        }
        for (; c < chunks; ++c)
            from[c] = std::min(last + 1, first + (blocks - (chunks - c)) * BLOCK);
        from[chunks] = last + 1;
        return chunks;
    }

    /// Where a chunk adds the cost of its vertices: block b holds vertices first + b BLOCK on.
    /// Chunks start at block bounds, so each block is written by one thread.
    unsigned long* costs() { return mCosts.data(); }
    unsigned long first() const { return mFirst; }
    /// What the first and the last chunk's threads spend at a step, in the costs' unit, on work
    /// of a loop cut with them that lies before and after the balanced vertices: a loop over
    /// the whole grid that follows the cut gives its ends to those chunks. Each is written by
    /// one chunk, and read by the next step's cut.
    void setHead(unsigned long cost) { mHead = smoothed(mHead, cost); }
    void setTail(unsigned long cost) { mTail = smoothed(mTail, cost); }
    /// A time measured anew, weighed into its mean over the last steps: the same work takes
    /// longer at a step where an interrupt or another thread of the machine took the core, and
    /// a cut made from that one step would load the other chunks at the next. A quarter of the
    /// weight on the newest time follows a pulse, which takes hundreds of steps to cross a block;
    /// a step of one unit at least reaches a time that stays the same.
    static unsigned long smoothed(unsigned long mean, unsigned long latest) {
        return latest >= mean ? mean + (latest - mean + 3) / 4 : mean - (mean - latest + 3) / 4;
    }

private:
    unsigned long mFirst = 0;
    std::vector<unsigned long> mCosts;
    unsigned long mHead = 0;
    unsigned long mTail = 0;
};

/// body(from, to, chunk) on chunks chunks cut by balance, the chunks in parallel.
template <class Body>
void forBalancedChunks(Balance& balance, unsigned long first, unsigned long last, unsigned chunks,
                       Body&& body) {
    if (last < first)
        return;
    chunks = std::max(1u, std::min(chunks, MAX_CHUNKS));
    unsigned long from[MAX_CHUNKS + 1];
    chunks = balance.cut(first, last, chunks, from);
    detail::lastBalanced = {&balance, first, last};
    eachChunk(
        chunks,
        [&](unsigned c) {
            if (from[c] < from[c + 1])
                body(from[c], from[c + 1] - 1, c);
        },
        from);
}

/// While it is open, a loop of this thread over the whole grid may cut its chunks where the
/// medium's loops of the step cut theirs (followedCut): the thread of a chunk then writes in
/// the one loop the values it reads in the next, and finds them in its core's cache instead of
/// another's.
class FollowMedium {
public:
    /// The medium's loop is the next balanced loop of this thread.
    FollowMedium() : mOuter(detail::following) {
        detail::following = {detail::Following::BALANCED, 0, 0};
    }
    /// The medium's loops cut first ... last into equal counts, as forVertices does.
    FollowMedium(unsigned long first, unsigned long last) : mOuter(detail::following) {
        detail::following = {detail::Following::EQUAL, first, last};
    }
    ~FollowMedium() { detail::following = mOuter; }
    FollowMedium(const FollowMedium&) = delete;
    FollowMedium& operator=(const FollowMedium&) = delete;

private:
    detail::Following mOuter;
};

/// bounds[0 .. chunks] for a loop of chunks chunks over 0 ... n - 1 inside a FollowMedium:
/// chunk c takes bounds[c] ... bounds[c + 1] - 1, the first from 0 and the last up to n - 1,
/// the others where the medium's loop cuts its chunks (a balanced loop as the costs of its last
/// step give them). False, bounds unchanged, outside a FollowMedium, before any balanced loop,
/// or when the medium's loop does not take chunks chunks.
inline bool followedCut(unsigned long n, unsigned chunks, unsigned long* bounds) {
    const detail::Following& follow = detail::following;
    if (follow.kind == detail::Following::NONE || chunks < 2)
        return false;
    unsigned long from[MAX_CHUNKS + 1];
    if (follow.kind == detail::Following::BALANCED) {
        const detail::LastBalanced& next = detail::lastBalanced;
        if (next.balance == nullptr || next.last < next.first)
            return false;
        // The count forBalancedChunks takes for a loop of chunksFor chunks, now.
        const unsigned wanted =
            std::max(1u, std::min(chunksFor(next.last - next.first + 1), MAX_CHUNKS));
        if (next.balance->cut(next.first, next.last, wanted, from) != chunks)
            return false;
    } else {
        if (follow.last < follow.first)
            return false;
        const unsigned long count = follow.last - follow.first + 1;
        if (chunksFor(count) != chunks)
            return false;
        for (unsigned c = 0; c <= chunks; ++c)
            from[c] = equalBound(follow.first, count, chunks, c);
    }
    // Any cut gives the same values: a grid changed since only cuts elsewhere.
    bounds[0] = 0;
    for (unsigned c = 1; c < chunks; ++c)
        bounds[c] = std::min(from[c], n);
    bounds[chunks] = n;
    return true;
}

/// The Balance that followedCut follows and the vertices first ... last that it balances; null,
/// first and last unchanged, where followedCut follows no balanced loop.
inline Balance* followedBalance(unsigned long& first, unsigned long& last) {
    const detail::LastBalanced& next = detail::lastBalanced;
    if (detail::following.kind != detail::Following::BALANCED || next.balance == nullptr ||
        next.last < next.first)
        return nullptr;
    first = next.first;
    last = next.last;
    return next.balance;
}

/// What one chunk's vertices cost, written block by block into its Balance for the next step.
/// The chunk gives its vertices in order. A timed meter takes as cost the time the chunk spent
/// on each block (in processor ticks), whatever cost the loop gives: a vertex's time depends on
/// more than its iteration count (its loads, its pairing with a neighbour in lockstep).
class CostMeter {
public:
    explicit CostMeter(Balance& balance, bool timed = false)
        : mCosts(balance.costs()), mFirst(balance.first()), mTimed(timed),
          mStart(timed ? ticks() : 0) {}
    CostMeter(const CostMeter&) = delete;
    CostMeter& operator=(const CostMeter&) = delete;
    ~CostMeter() { flush(); }

    void add(unsigned long vertex, unsigned long cost) {
        const unsigned long block = (vertex - mFirst) / Balance::BLOCK;
        if (block != mBlock) {
            flush();
            mBlock = block;
        }
        mCost += cost;
    }

private:
    void flush() {
        if (mTimed) {
            // The block's time, up to the first vertex of the next one.
            const unsigned long now = ticks();
            if (mBlock != NONE)
                mCosts[mBlock] = Balance::smoothed(mCosts[mBlock], std::max(1ul, now - mStart));
            mStart = now;
        } else if (mBlock != NONE) {
            mCosts[mBlock] = mCost;
        }
        mCost = 0;
    }

    static constexpr unsigned long NONE = ~0ul;
    unsigned long* mCosts;
    unsigned long mFirst;
    bool mTimed;
    unsigned long mStart;
    unsigned long mBlock = NONE;
    unsigned long mCost = 0;
};

/// forChunks with the chunk count of chunksFor.
template <class Body> void forVertices(unsigned long first, unsigned long last, Body&& body) {
    if (last >= first)
        forChunks(first, last, chunksFor(last - first + 1), body);
}

/// What the vertex loop of an iterative solver reports from one chunk: its largest iteration
/// count, the lines of its vertices that did not converge (in vertex order) and, for a solver
/// that stops there, the first such vertex. Each report has a cache line of its own: a chunk
/// writes its count at every vertex, and reports side by side would make the threads share lines.
struct alignas(64) ChunkReport {
    unsigned long iterMax = 0;
    bool stopped = false;
    std::vector<std::string> lines;
};

/// What the chunks of a loop over vertices in order found first: the first of found[0 ...
/// chunks - 1] below none, each chunk having written none where it found nothing; else none.
inline unsigned long firstFound(const unsigned long* found, unsigned chunks, unsigned long none) {
    for (unsigned c = 0; c < chunks; ++c)
        if (found[c] < none)
            return found[c];
    return none;
}

/// The chunks' reports in vertex order: their lines printed through print, one call per vertex
/// as one thread would print them, up to the first chunk that stopped; the largest iteration
/// count of the chunks up to there into iterMax. False when a chunk stopped.
template <class Print>
bool gather(const ChunkReport* reports, unsigned chunks, unsigned long& iterMax, Print&& print) {
    for (unsigned c = 0; c < chunks; ++c) {
        iterMax = std::max(iterMax, reports[c].iterMax);
        for (const std::string& line : reports[c].lines)
            print(line);
        if (reports[c].stopped)
            return false;
    }
    return true;
}
} // namespace vt_parallel
