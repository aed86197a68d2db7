// The team of the engine's threads: every chunk of every loop runs once, on the member that
// the chunk's number gives, loop after loop with counts that change (members that sat out a
// loop take the next ones), a loop started from a chunk runs on its own thread, and a failure
// of the caller's chunk comes back to it once the others are done.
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

} // namespace
