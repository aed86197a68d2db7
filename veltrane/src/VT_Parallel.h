// The engine's loops over vertices on several threads: the vertices are cut into contiguous
// chunks, one per thread, taken in vertex order. Every vertex is computed by the same arithmetic
// whatever the chunk that holds it, and what the chunks report (iteration counts, lines) is put
// back together in chunk order, so no result depends on the number of threads.
#pragma once

#include "VT_Threads.h"

#include <algorithm>
#include <string>
#include <vector>

#ifdef _OPENMP
#include <omp.h>
#endif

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

/// body(from, to, chunk) on each of chunks contiguous chunks of the vertices first ... last
/// (both included; chunk c lies before chunk c + 1), the chunks in parallel.
template <class Body>
void forChunks(unsigned long first, unsigned long last, unsigned chunks, Body&& body) {
    if (last < first)
        return;
    const unsigned long count = last - first + 1;
    chunks = std::max(1u, chunks);
    auto run = [&](unsigned c) {
        const unsigned long from = first + count * c / chunks;
        const unsigned long to = first + count * (c + 1) / chunks;
        if (from < to)
            body(from, to - 1, c);
    };
    if (chunks == 1) {
        run(0);
        return;
    }
#ifdef _OPENMP
#pragma omp parallel num_threads(chunks)
    {
        // A runtime that gives fewer threads than asked: each takes several chunks.
        const auto threads = static_cast<unsigned>(omp_get_num_threads());
        for (auto c = static_cast<unsigned>(omp_get_thread_num()); c < chunks; c += threads)
            run(c);
    }
#else
    for (unsigned c = 0; c < chunks; ++c)
        run(c);
#endif
}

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
