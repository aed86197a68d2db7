// The team of the engine's threads: every chunk of every loop runs once, on the member that
// the chunk's number gives, loop after loop with counts that change (members that sat out a
// loop take the next ones), a loop started from a chunk runs on its own thread, and a failure
// of the caller's chunk comes back to it once the others are done. A led loop runs each chunk of
// its job after the lead's chunk of the same number, on its thread, and waits for the others
// that it asks for.
#include "VT_Team.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

namespace {

struct Loop {
    std::vector<std::atomic<unsigned>> runs;
    std::vector<unsigned> member;
    explicit Loop(unsigned chunks) : runs(chunks), member(chunks, ~0u) {}
};

void countChunk(void* context, unsigned c) {
    auto& loop = *static_cast<Loop*>(context);
    loop.runs[c].fetch_add(1);
    loop.member[c] = VT_Team::memberIndex();
}

TEST(Team, EveryChunkRunsOnceOnItsMemberWhateverTheCountsBefore) {
    const unsigned counts[] = {4, 1, 8, 2, 3, 8, 5, 64, 7, 2, 100, 4};
    for (unsigned round = 0; round < 200; ++round)
        for (const unsigned chunks : counts) {
            Loop loop(chunks);
            VT_Team::run(chunks, &countChunk, &loop);
            const unsigned members = std::min(chunks, VT_Team::MAX_MEMBERS);
            for (unsigned c = 0; c < chunks; ++c) {
                ASSERT_EQ(loop.runs[c].load(), 1u) << chunks << " chunks, chunk " << c;
                // The system may give fewer threads; a chunk then shares a member.
                ASSERT_LT(loop.member[c], members);
                if (chunks > 1 && c < members && loop.member[c] != c % members)
                    ADD_FAILURE() << "chunk " << c << " on member " << loop.member[c];
            }
        }
    EXPECT_EQ(VT_Team::memberIndex(), 0u) << "the caller is member 0 outside a loop";
}

void nestedChunk(void* context, unsigned) {
    auto& inner = *static_cast<std::atomic<unsigned>*>(context);
    const unsigned member = VT_Team::memberIndex();
    Loop loop(3);
    VT_Team::run(3, &countChunk, &loop);
    for (unsigned c = 0; c < 3; ++c)
        if (loop.runs[c].load() == 1 && loop.member[c] == member)
            inner.fetch_add(1);
}

TEST(Team, ALoopStartedFromAChunkRunsOnItsThread) {
    std::atomic<unsigned> inner{0};
    VT_Team::run(4, &nestedChunk, &inner);
    EXPECT_EQ(inner.load(), 12u);
}

void failingChunk(void* context, unsigned c) {
    static_cast<std::atomic<unsigned>*>(context)->fetch_add(1);
    if (c == 0)
        throw std::bad_alloc();
}

TEST(Team, AFailureOfTheCallersChunkComesBackOnceTheOthersAreDone) {
    std::atomic<unsigned> ran{0};
    EXPECT_THROW(VT_Team::run(4, &failingChunk, &ran), std::bad_alloc);
    EXPECT_EQ(ran.load(), 4u);
    // The team takes the next loop.
    Loop loop(4);
    VT_Team::run(4, &countChunk, &loop);
    for (unsigned c = 0; c < 4; ++c)
        EXPECT_EQ(loop.runs[c].load(), 1u);
}

// Counts of a led loop's chunks, and what each chunk of its job found of the lead's when it
// began and when it had waited for the whole lead.
struct LedLoop {
    std::vector<std::atomic<unsigned>> leadRuns;
    std::vector<std::atomic<unsigned>> jobRuns;
    std::vector<unsigned> member;
    std::vector<char> neighboursDone;
    std::vector<char> allDone;
    explicit LedLoop(unsigned chunks)
        : leadRuns(chunks), jobRuns(chunks), member(chunks, ~0u), neighboursDone(chunks, 0),
          allDone(chunks, 0) {}
    bool leadRan(unsigned c) const { return leadRuns[c].load() == 1; }
};

void leadChunk(void* context, unsigned c) {
    auto& loop = *static_cast<LedLoop*>(context);
    // Chunks of different lengths finish in any order.
    volatile unsigned spin = 0;
    for (unsigned k = 0; k < (c * 7919u) % 3000u; ++k)
        spin = spin + 1;
    loop.leadRuns[c].fetch_add(1);
}

void jobChunk(void* context, unsigned c) {
    auto& loop = *static_cast<LedLoop*>(context);
    if (c > 0)
        VT_Team::waitForLead(c - 1);
    loop.neighboursDone[c] = loop.leadRan(c) && (c == 0 || loop.leadRan(c - 1));
    VT_Team::waitForLead();
    bool all = true;
    for (unsigned k = 0; k < loop.leadRuns.size(); ++k)
        all = all && loop.leadRan(k);
    loop.allDone[c] = all;
    loop.member[c] = VT_Team::memberIndex();
    loop.jobRuns[c].fetch_add(1);
}

void expectLed(const LedLoop& loop, bool onOwnMembers) {
    const auto chunks = static_cast<unsigned>(loop.leadRuns.size());
    for (unsigned c = 0; c < chunks; ++c) {
        ASSERT_EQ(loop.leadRuns[c].load(), 1u) << chunks << " chunks, lead " << c;
        ASSERT_EQ(loop.jobRuns[c].load(), 1u) << chunks << " chunks, job " << c;
        ASSERT_TRUE(loop.neighboursDone[c]) << chunks << " chunks: job " << c << " ran early";
        ASSERT_TRUE(loop.allDone[c]) << chunks << " chunks: job " << c << " did not wait";
        if (onOwnMembers) {
            ASSERT_EQ(loop.member[c], c) << chunks << " chunks";
        }
    }
}

TEST(Team, ALedLoopsJobTakesEachChunkAfterItsLeadAndWaitsForTheChunksItAsksFor) {
    for (unsigned round = 0; round < 100; ++round)
        for (const unsigned chunks : {4u, 1u, 8u, 2u, 3u, 8u}) {
            LedLoop loop(chunks);
            VT_Team::runLed(chunks, &leadChunk, &loop, &jobChunk, &loop);
            expectLed(loop, true);
            // An ordinary loop between led ones.
            Loop plain(chunks);
            VT_Team::run(chunks, &countChunk, &plain);
            for (unsigned c = 0; c < chunks; ++c)
                ASSERT_EQ(plain.runs[c].load(), 1u);
        }
}

void nestedLed(void* context, unsigned) {
    auto& good = *static_cast<std::atomic<unsigned>*>(context);
    LedLoop loop(3);
    VT_Team::runLed(3, &leadChunk, &loop, &jobChunk, &loop);
    bool all = true;
    for (unsigned c = 0; c < 3; ++c)
        all = all && loop.leadRan(c) && loop.jobRuns[c].load() == 1 && loop.allDone[c] &&
              loop.member[c] == VT_Team::memberIndex();
    if (all)
        good.fetch_add(1);
}

TEST(Team, ALedLoopStartedFromAChunkRunsItsLeadWholeThenItsJobOnItsThread) {
    std::atomic<unsigned> good{0};
    VT_Team::run(4, &nestedLed, &good);
    EXPECT_EQ(good.load(), 4u);
}

void failingLead(void* context, unsigned c) {
    leadChunk(context, c);
    if (c == 0)
        throw std::bad_alloc();
}

TEST(Team, AFailedChunkOfTheLeadHoldsNoOtherChunk) {
    LedLoop loop(4);
    EXPECT_THROW(VT_Team::runLed(4, &failingLead, &loop, &jobChunk, &loop), std::bad_alloc);
    for (unsigned c = 1; c < 4; ++c)
        EXPECT_EQ(loop.jobRuns[c].load(), 1u) << c;
    LedLoop next(4);
    VT_Team::runLed(4, &leadChunk, &next, &jobChunk, &next);
    expectLed(next, true);
}

} // namespace
