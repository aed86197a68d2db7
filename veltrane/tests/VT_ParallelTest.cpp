// Tests of the cutting of an iterative solver's vertex loop into chunks of equal cost: bounds at
// block bounds that cover the loop in order, equal vertex counts before any cost is known, the
// work where the pulse is shared among the chunks once the loop has measured it, and a loop over
// the whole grid that follows that cut. Loops handed over to the next one: beside it, or leading
// it chunk by chunk.
#include "VT_Parallel.h"
#include "VT_Threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>
#include <vector>

namespace {
using vt_parallel::Balance;
constexpr unsigned long BLOCK = Balance::BLOCK;

struct Cut {
    unsigned chunks;
    std::vector<unsigned long> from;
};

Cut cutOf(Balance& balance, unsigned long first, unsigned long last, unsigned chunks) {
    std::vector<unsigned long> from(vt_parallel::MAX_CHUNKS + 1);
    const unsigned n = balance.cut(first, last, chunks, from.data());
    from.resize(n + 1);
    return {n, from};
}

/// The chunks cover first ... last in order, each starting at a block bound.
void expectCover(const Cut& cut, unsigned long first, unsigned long last) {
    ASSERT_GE(cut.chunks, 1u);
    EXPECT_EQ(cut.from.front(), first);
    EXPECT_EQ(cut.from.back(), last + 1);
    for (unsigned c = 1; c <= cut.chunks; ++c) {
        EXPECT_LE(cut.from[c - 1], cut.from[c]) << c;
        if (c < cut.chunks) {
            EXPECT_EQ((cut.from[c] - first) % BLOCK, 0u) << c;
        }
    }
}

/// Each block's cost measured as a loop would, vertex by vertex through a meter.
void measure(Balance& balance, unsigned long first, unsigned long last,
             unsigned long (*cost)(unsigned long)) {
    vt_parallel::CostMeter meter(balance);
    for (unsigned long v = first; v <= last; ++v)
        meter.add(v, cost(v));
}

TEST(Balance, CutsEqualCountsUntilCostsAreMeasured) {
    const struct {
        unsigned long first, last;
        unsigned chunks, expected;
    } cases[] = {
        {1, 32 * BLOCK, 4, 4},    // whole blocks
        {7, 7 + 1000, 8, 8},      // a short last block
        {1, 3 * BLOCK + 5, 8, 4}, // fewer blocks than threads: a chunk a block
        {5, 5, 4, 1},             // one vertex
        {1, 20 * BLOCK, 1, 1},    // one thread
    };
    for (const auto& c : cases) {
        Balance balance;
        const Cut cut = cutOf(balance, c.first, c.last, c.chunks);
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " in " << c.chunks);
        EXPECT_EQ(cut.chunks, c.expected);
        expectCover(cut, c.first, c.last);
        // Equal costs: no chunk more than a block longer than another.
        unsigned long shortest = ~0ul, longest = 0;
        for (unsigned k = 0; k < cut.chunks; ++k) {
            const unsigned long size = cut.from[k + 1] - cut.from[k];
            shortest = std::min(shortest, size);
            longest = std::max(longest, size);
        }
        EXPECT_LE(longest - shortest, BLOCK);
    }
}

TEST(Balance, SharesThePulsesIterationsAmongTheChunks) {
    // 64 blocks; the vertices of blocks 4 to 7 iterate 40 times, the others once.
    const unsigned long first = 3, last = first + 64 * BLOCK - 1;
    Balance balance;
    cutOf(balance, first, last, 8);
    measure(balance, first, last, [](unsigned long v) {
        const unsigned long block = (v - 3) / BLOCK;
        return block >= 4 && block < 8 ? 40ul : 1ul;
    });
    const unsigned long* costs = balance.costs();
    EXPECT_EQ(costs[0], BLOCK);
    EXPECT_EQ(costs[5], 40 * BLOCK);
    const unsigned long total = std::accumulate(costs, costs + 64, 0ul);

    const Cut cut = cutOf(balance, first, last, 8);
    expectCover(cut, first, last);
    ASSERT_EQ(cut.chunks, 8u);
    for (unsigned c = 0; c < cut.chunks; ++c) {
        unsigned long cost = 0;
        for (unsigned long v = cut.from[c]; v < cut.from[c + 1]; v += BLOCK)
            cost += costs[(v - first) / BLOCK];
        // A chunk holds its share, give or take one block.
        EXPECT_LE(cost, total / 8 + 40 * BLOCK) << c;
    }
    // The heavy blocks are shared by several chunks, where equal counts gave them to one.
    unsigned sharing = 0;
    for (unsigned c = 0; c < cut.chunks; ++c)
        if (cut.from[c] < first + 8 * BLOCK && cut.from[c + 1] > first + 4 * BLOCK)
            ++sharing;
    EXPECT_GE(sharing, 3u);

    // Another range: the costs are forgotten and the counts are equal again.
    const Cut other = cutOf(balance, first, last + BLOCK, 8);
    expectCover(other, first, last + BLOCK);
    for (unsigned c = 0; c < other.chunks; ++c) {
        const unsigned long blocks = (other.from[c + 1] - other.from[c] + BLOCK - 1) / BLOCK;
        EXPECT_TRUE(blocks == 8 || blocks == 9) << c << ": " << blocks;
    }
}

// A loop over the whole grid that follows the cut gives the lines before and after the medium
// to the first and last chunks: their costs shorten those chunks' share of the vertices.
TEST(Balance, TheEndsCostsShortenTheFirstAndLastChunks) {
    const unsigned long first = 5, last = first + 16 * BLOCK - 1;
    const struct {
        unsigned long head, tail;
        std::vector<unsigned long> blocks; // per chunk
    } cases[] = {
        {0, 0, {8, 8}},           {4 * BLOCK, 0, {6, 10}},
        {0, 4 * BLOCK, {10, 6}},  {4 * BLOCK, 4 * BLOCK, {8, 8}},
        {40 * BLOCK, 0, {1, 15}}, // a head costlier than all the vertices: a block at least
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "head " << c.head << " tail " << c.tail);
        Balance balance;
        cutOf(balance, first, last, 2);
        measure(balance, first, last, [](unsigned long) { return 1ul; });
        // The same ends at every step.
        for (int step = 0; step < 40; ++step) {
            balance.setHead(c.head);
            balance.setTail(c.tail);
        }
        const Cut cut = cutOf(balance, first, last, 2);
        expectCover(cut, first, last);
        ASSERT_EQ(cut.chunks, 2u);
        for (unsigned k = 0; k < 2; ++k)
            EXPECT_EQ((cut.from[k + 1] - cut.from[k]) / BLOCK, c.blocks[k]) << k;
    }
    // Another range forgets them with the blocks' costs.
    Balance balance;
    cutOf(balance, first, last, 2);
    balance.setHead(8 * BLOCK);
    Balance fresh;
    EXPECT_EQ(cutOf(balance, first, last + BLOCK, 2).from,
              cutOf(fresh, first, last + BLOCK, 2).from);
}

// A loop over the whole grid inside a FollowMedium cuts where the medium's balanced loop will
// cut next, from the grid's first line to its last, so that a thread writes what it reads next.
// Outside the scope, for another chunk count, or once the balance is gone, it keeps its own cut.
TEST(Balance, AWholeGridLoopFollowsTheCutTheMediumsLoopTakesNext) {
    const int threads = VT_Threads::count();
    VT_Threads::setCount(4);
    const unsigned long n = 40 * BLOCK, first = 2 * BLOCK + 3, last = 36 * BLOCK;
    std::vector<unsigned long> bounds(vt_parallel::MAX_CHUNKS + 1, 7);
    {
        Balance balance;
        vt_parallel::forBalancedChunks(balance, first, last, 4,
                                       [](unsigned long, unsigned long, unsigned) {});
        // The pulse in blocks 10 to 13 of the medium.
        measure(balance, first, last, [](unsigned long v) {
            const unsigned long block = (v - (2 * BLOCK + 3)) / BLOCK;
            return block >= 10 && block < 14 ? 30ul : 1ul;
        });
        EXPECT_FALSE(vt_parallel::followedCut(n, 4, bounds.data())) << "only in a FollowMedium";
        const Cut next = cutOf(balance, first, last, 4);
        ASSERT_EQ(next.chunks, 4u);
        unsigned long from = 0, to = 0;
        EXPECT_EQ(vt_parallel::followedBalance(from, to), nullptr) << "only in a FollowMedium";
        const vt_parallel::FollowMedium follow;
        ASSERT_TRUE(vt_parallel::followedCut(n, 4, bounds.data()));
        EXPECT_EQ(bounds[0], 0u);
        for (unsigned c = 1; c < 4; ++c)
            EXPECT_EQ(bounds[c], next.from[c]) << c;
        EXPECT_EQ(bounds[4], n);
        // The balance the loop tells the time of its ends, and the vertices it balances.
        EXPECT_EQ(vt_parallel::followedBalance(from, to), &balance);
        EXPECT_EQ(from, first);
        EXPECT_EQ(to, last);
        EXPECT_FALSE(vt_parallel::followedCut(n, 3, bounds.data())) << "another chunk count";
        // A grid shorter than the one the balance measured: every line still once, in order.
        const unsigned long shorter = first + 8 * BLOCK;
        ASSERT_TRUE(vt_parallel::followedCut(shorter, 4, bounds.data()));
        EXPECT_EQ(bounds[0], 0u);
        EXPECT_EQ(bounds[4], shorter);
        for (unsigned c = 1; c <= 4; ++c)
            EXPECT_LE(bounds[c - 1], bounds[c]) << c;
    }
    {
        const vt_parallel::FollowMedium follow;
        EXPECT_FALSE(vt_parallel::followedCut(n, 4, bounds.data())) << "its balance is gone";
    }
    VT_Threads::setCount(threads);
}

// Medium loops of equal counts (as forVertices cuts them): the grid's loop cuts at the same
// vertices, and at none when the medium's loop takes another number of chunks.
TEST(Balance, AWholeGridLoopFollowsAMediumCutIntoEqualCounts) {
    const int threads = VT_Threads::count();
    VT_Threads::setCount(4);
    const unsigned long n = 10000, first = 1000, last = 8999;
    std::vector<unsigned long> bounds(vt_parallel::MAX_CHUNKS + 1, 7);
    std::vector<unsigned long> medium(5, 0);
    vt_parallel::forVertices(first, last, [&medium](unsigned long from, unsigned long, unsigned c) {
        medium[c] = from;
    });
    {
        const vt_parallel::FollowMedium follow(first, last);
        ASSERT_TRUE(vt_parallel::followedCut(n, 4, bounds.data()));
        EXPECT_EQ(bounds[0], 0u);
        for (unsigned c = 1; c < 4; ++c)
            EXPECT_EQ(bounds[c], medium[c]) << c;
        EXPECT_EQ(bounds[4], n);
        EXPECT_FALSE(vt_parallel::followedCut(n, 2, bounds.data())) << "another chunk count";
    }
    EXPECT_FALSE(vt_parallel::followedCut(n, 4, bounds.data())) << "the scope has ended";
    VT_Threads::setCount(threads);
}

// A timed meter takes the time spent on each block, whatever count the loop gives: blocks where
// the loop works long cost more than every quick block, and the next cut shares them out.
TEST(Balance, ATimedMeterTakesTheTimeOfEachBlock) {
    const unsigned long first = 3, last = first + 64 * BLOCK - 1;
    Balance balance;
    cutOf(balance, first, last, 8);
    {
        vt_parallel::CostMeter meter(balance, true);
        for (unsigned long v = first; v <= last; ++v) {
            const unsigned long block = (v - first) / BLOCK;
            if (block >= 4 && block < 8) {
                // About a millisecond a block, whatever the machine.
                const auto until =
                    std::chrono::steady_clock::now() + std::chrono::microseconds(1000 / BLOCK);
                while (std::chrono::steady_clock::now() < until) {
                }
            }
            meter.add(v, 1);
        }
    }
    const unsigned long* costs = balance.costs();
    unsigned long slowestQuick = 0;
    for (unsigned long b = 0; b < 64; ++b) {
        EXPECT_GE(costs[b], 1u) << b;
        if (b < 4 || b >= 8)
            slowestQuick = std::max(slowestQuick, costs[b]);
    }
    for (unsigned long b = 4; b < 8; ++b)
        EXPECT_GT(costs[b], slowestQuick) << b;

    const Cut cut = cutOf(balance, first, last, 8);
    expectCover(cut, first, last);
    unsigned sharing = 0;
    for (unsigned c = 0; c < cut.chunks; ++c)
        if (cut.from[c] < first + 8 * BLOCK && cut.from[c + 1] > first + 4 * BLOCK)
            ++sharing;
    EXPECT_GE(sharing, 3u);
}
} // namespace

namespace {
// A loop handed over to the next one: its chunks, and the members that ran them.
struct Handed {
    std::vector<unsigned> runs;
    std::vector<unsigned> member;
    explicit Handed(unsigned chunks) : runs(chunks, 0), member(chunks, ~0u) {}
    static void chunk(void* context, unsigned c) {
        auto& loop = *static_cast<Handed*>(context);
        ++loop.runs[c];
        loop.member[c] = vt_parallel::threadIndex();
    }
};

TEST(Deferred, AHandedOverLoopRunsOnceWithTheNextLoopOrAtTheEndOfItsScope) {
    EXPECT_FALSE(vt_parallel::mayDefer()) << "only inside a scope";
    for (const unsigned next : {1u, 3u, 6u}) {
        Handed before(4);
        std::vector<unsigned> own(next, 0);
        {
            const vt_parallel::DeferScope scope;
            ASSERT_TRUE(vt_parallel::mayDefer());
            vt_parallel::defer({4, &Handed::chunk, &before});
            EXPECT_FALSE(vt_parallel::mayDefer()) << "one loop pending at a time";
            vt_parallel::eachChunk(next, [&own](unsigned c) { ++own[c]; });
            EXPECT_TRUE(vt_parallel::mayDefer()) << "taken by the next loop";
        }
        for (unsigned c = 0; c < 4; ++c) {
            EXPECT_EQ(before.runs[c], 1u) << next << " " << c;
            EXPECT_EQ(before.member[c], c) << "chunk " << c << " on its own member";
        }
        for (unsigned c = 0; c < next; ++c)
            EXPECT_EQ(own[c], 1u);
    }
    Handed alone(3);
    {
        const vt_parallel::DeferScope scope;
        vt_parallel::defer({3, &Handed::chunk, &alone});
    }
    EXPECT_EQ(alone.runs, std::vector<unsigned>(3, 1u)) << "run at the end of the scope";
    EXPECT_FALSE(vt_parallel::mayDefer());
}
// A lead's chunks, and what the next loop found of them: its chunk c, the lead's chunks c - 1
// and c (chained) or all of them (run whole first); a loop handed over beside it, all of them.
struct Leading {
    std::vector<std::atomic<unsigned>> runs;
    std::vector<unsigned> member;
    explicit Leading(unsigned chunks) : runs(chunks), member(chunks, ~0u) {}
    static void chunk(void* context, unsigned c) {
        auto& loop = *static_cast<Leading*>(context);
        // The first chunk ends last: a chunk that does not wait for it finds it undone.
        if (c == 0) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            while (std::chrono::steady_clock::now() < until) {
            }
        }
        loop.member[c] = vt_parallel::threadIndex();
        loop.runs[c].fetch_add(1);
    }
    bool ran(unsigned c) const { return runs[c].load() == 1; }
    bool allRan() const {
        for (unsigned c = 0; c < runs.size(); ++c)
            if (!ran(c))
                return false;
        return true;
    }
};

struct AfterLead {
    const Leading* lead = nullptr;
    bool sawAll = true;
    static void chunk(void* context, unsigned) {
        auto& after = *static_cast<AfterLead*>(context);
        if (!after.lead->allRan())
            after.sawAll = false;
    }
};

TEST(Lead, ALeadRunsChunkByChunkBeforeALoopCutAtItsBoundsAndWholeBeforeAnyOther) {
    EXPECT_FALSE(vt_parallel::mayLead()) << "only inside a scope";
    const int before = VT_Threads::count();
    VT_Threads::setCount(4);
    const unsigned long bounds[] = {0, 300, 700, 900, 1200};
    const unsigned long others[] = {0, 300, 650, 900, 1200};
    // Chunk 2's line before its vertices is chunk 0's last: chunk 1 has none.
    const unsigned long empty[] = {0, 300, 300, 900, 1200};
    for (const unsigned long* cut : {bounds, others, empty}) {
        const bool same = cut != others;
        const unsigned long* leadCut = same ? cut : bounds;
        for (unsigned round = 0; round < 50; ++round) {
            Leading lead(4);
            AfterLead beside{&lead};
            std::vector<char> neighbours(4, 0);
            std::vector<char> whole(4, 0);
            std::vector<unsigned> member(4, ~0u);
            {
                const vt_parallel::LeadScope leading;
                ASSERT_TRUE(vt_parallel::mayLead());
                vt_parallel::lead({{4, &Leading::chunk, &lead}, leadCut});
                EXPECT_FALSE(vt_parallel::mayLead()) << "one lead at a time";
                const vt_parallel::DeferScope together;
                vt_parallel::defer({6, &AfterLead::chunk, &beside});
                vt_parallel::eachChunk(
                    4,
                    [&](unsigned c) {
                        // A chunk without vertices needs no line.
                        if (cut[c] == cut[c + 1]) {
                            neighbours[c] = true;
                            whole[c] = true;
                            member[c] = vt_parallel::threadIndex();
                            return;
                        }
                        unsigned before = c;
                        while (before > 0 && leadCut[before - 1] == leadCut[before])
                            --before;
                        neighbours[c] = lead.ran(c) && (before == 0 || lead.ran(before - 1));
                        whole[c] = lead.allRan();
                        member[c] = vt_parallel::threadIndex();
                    },
                    cut);
                EXPECT_TRUE(vt_parallel::mayLead()) << "taken by the next loop";
            }
            for (unsigned c = 0; c < 4; ++c) {
                ASSERT_TRUE(lead.ran(c)) << c;
                ASSERT_TRUE(neighbours[c]) << "chunk " << c << " began before its lines";
                if (!same) {
                    ASSERT_TRUE(whole[c]) << "a loop cut elsewhere waits for the whole lead";
                }
                ASSERT_EQ(member[c], lead.member[c]) << "chunk " << c << " changed threads";
            }
            ASSERT_TRUE(beside.sawAll) << "the loop handed over ran before the whole lead";
        }
    }
    Leading alone(3);
    {
        const vt_parallel::LeadScope leading;
        vt_parallel::lead({{3, &Leading::chunk, &alone}, nullptr});
    }
    EXPECT_TRUE(alone.allRan()) << "run at the end of the scope";
    Leading first(3);
    AfterLead then{&first};
    {
        const vt_parallel::LeadScope leading;
        vt_parallel::lead({{3, &Leading::chunk, &first}, nullptr});
        const vt_parallel::DeferScope together;
        vt_parallel::defer({3, &AfterLead::chunk, &then});
    }
    EXPECT_TRUE(first.allRan());
    EXPECT_TRUE(then.sawAll) << "a loop handed over and left pending runs after the lead";
    EXPECT_FALSE(vt_parallel::mayLead());
    VT_Threads::setCount(before);
}

} // namespace
