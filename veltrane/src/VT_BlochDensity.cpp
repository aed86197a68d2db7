// The density-only methods CN_dtP and Relax: Crank-Nicolson densities (CN_dtP) or coherences and
// populations in two halves (Relax), in the field as it stands; the field system advances the
// field.
#include "VT_BlochSolver.h"
#include "VT_Parallel.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

using namespace vt_bloch;

namespace {
/// One iteration of the first half of Relax at one vertex: the coherences by Crank-Nicolson,
/// and on the diagonal the change of the populations that the field makes,
///   cur(j, k) = b(j, k) + f X(j, k) - h R(j, k) (old(j, k) + b(j, k)),  X = [P, Y],
/// b = rho below the diagonal and 0 on it, Y the midpoint density: (old + rho) / 2 off the
/// diagonal, Re rho(k, k) + old(k, k) / 2 on it. Returns the residual of densityRows.
template <int N>
[[gnu::always_inline]] inline double coherenceRows(unsigned long runtimeL, const cplx* rho,
                                                   const cplx* old, cplx* cur, const double* P,
                                                   const cplx* R, cplx f, double h, cplx* scratch) {
    const unsigned long L = N > 0 ? N : runtimeL;
    Local<N> local;
    cplx* Y = local.get(scratch);
    for (unsigned long j = 0; j < L; ++j)
        for (unsigned long k = 0; k < L; ++k)
            Y[j * L + k] = j == k ? rho[j * L + j].real() + 0.5 * old[j * L + j]
                                  : 0.5 * (old[j * L + k] + rho[j * L + k]);
    for (unsigned long j = 0; j < L; ++j) {
        for (unsigned long k = 0; k <= j; ++k) {
            cplx X = 0.0;
            for (unsigned long l = 0; l < L; ++l)
                X += mul(Y[l * L + k], P[j * L + l]) - mul(Y[j * L + l], P[l * L + k]);
            const cplx base = k < j ? rho[j * L + k] : cplx(0.0);
            cur[j * L + k] = base + mul(f, X) - mul(mul(R[j * L + k], old[j * L + k] + base), h);
        }
    }
    for (unsigned long j = 0; j < L; ++j)
        for (unsigned long k = 0; k < j; ++k)
            cur[k * L + j] = std::conj(cur[j * L + k]);
    return residual(L, old, cur);
}

template <>
[[gnu::always_inline]] inline double coherenceRows<2>(unsigned long, const cplx* rho,
                                                      const cplx* old, cplx* cur, const double* P,
                                                      const cplx* R, cplx f, double h, cplx*) {
    const cplx Y00 = rho[0].real() + 0.5 * old[0];
    const cplx Y01 = 0.5 * (old[1] + rho[1]);
    const cplx Y10 = 0.5 * (old[2] + rho[2]);
    const cplx Y11 = rho[3].real() + 0.5 * old[3];
    const double p00 = P[0];
    const double p01 = P[1];
    const double p10 = P[2];
    const double p11 = P[3];
    const cplx X00 = mul(Y10, p01) - mul(Y01, p10);
    const cplx X10 = mul(Y00 - Y11, p10) + mul(Y10, p11 - p00);
    const cplx X11 = mul(Y01, p10) - mul(Y10, p01);
    const cplx v00 = mul(f, X00) - mul(mul(R[0], old[0]), h);
    const cplx v10 = rho[2] + mul(f, X10) - mul(mul(R[2], old[2] + rho[2]), h);
    const cplx v11 = mul(f, X11) - mul(mul(R[3], old[3]), h);
    return storeTwoLevels(old, cur, v00, v10, v11);
}

/// The fixed point of the two-level coherence iteration (coherenceRows<2>) in closed form, with
/// the diagonal of R zero. With phi = dt E, z = 2 Y(1, 0) = rho(1, 0) + the new coherence, and
/// s the change of the first population (the second changes by -s):
///   s = i phi (P(0, 1) z - P(1, 0) (conj z + beta)) / 2,  beta = rho(0, 1) - conj rho(1, 0),
///   alpha z - gamma conj z = g,
///   alpha = 1 + h R(1, 0) + phi^2 P(1, 0) P(0, 1) / 2 - i phi (P(1, 1) - P(0, 0)) / 2,
///   gamma = phi^2 P(1, 0)^2 / 2,  g = 2 rho(1, 0) + i phi n P(1, 0) + gamma beta,
/// n = Re rho(0, 0) - Re rho(1, 1); hence z = (conj(alpha) g + gamma conj g) / (|alpha|^2 -
/// gamma^2). The parts that hold for the whole step are taken once.
struct TwoLevelCoherences {
    cplx damping;  // 1 + h R(1, 0)
    double cross;  // P(1, 0) P(0, 1) / 2
    double square; // P(1, 0)^2 / 2
    double turn;   // (P(1, 1) - P(0, 0)) / 2
    double p01;
    double p10;

    /// False when the closed form does not hold (a diagonal of R that is not zero).
    bool set(const double* P, const cplx* R, double h) {
        if (R[0] != cplx(0.0) || R[3] != cplx(0.0))
            return false;
        damping = 1.0 + mul(R[2], h);
        p01 = P[1];
        p10 = P[2];
        cross = 0.5 * p10 * p01;
        square = 0.5 * p10 * p10;
        turn = 0.5 * (P[3] - P[0]);
        return true;
    }

    /// The coherence half at one vertex in the field phi = dt E. False, with rho untouched,
    /// when the system is singular.
    [[gnu::always_inline]] bool solve(cplx* rho, double phi) const {
        const double phi2 = phi * phi;
        const cplx a = rho[2];
        const cplx beta = rho[1] - std::conj(a);
        const double n = rho[0].real() - rho[3].real();
        const double gamma = phi2 * square;
        const cplx alpha(damping.real() + phi2 * cross, damping.imag() - phi * turn);
        const cplx g(2.0 * a.real() + gamma * beta.real(),
                     2.0 * a.imag() + phi * n * p10 + gamma * beta.imag());
        const double det = std::norm(alpha) - gamma * gamma;
        if (!(det > 0.0) || !std::isfinite(det))
            return false;
        const cplx z = (mul(std::conj(alpha), g) + gamma * std::conj(g)) * (1.0 / det);
        const cplx w = mul(z, p01) - mul(std::conj(z) + beta, p10);
        const cplx s(-0.5 * phi * w.imag(), 0.5 * phi * w.real());
        const cplx u = z - a;
        rho[0] += s;
        rho[1] = std::conj(u);
        rho[2] = u;
        rho[3] -= s;
        return true;
    }
};

// Two vertices side by side, one in each lane of an SSE2 register: an operation on the lanes
// is, lane by lane, the same IEEE operation as on one vertex alone.
using Lanes = double __attribute__((vector_size(16)));
using LaneMask = long long __attribute__((vector_size(16)));

Lanes both(double v) {
    return Lanes{v, v};
}
std::uint64_t bitsOf(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

/// CN_dtP for a class of two levels, two vertices in lockstep: the iteration of crankChunk<2>
/// (densityRows<2> with G = D, the populations' imaginary parts as computed) written out for
/// the densities every step of the method leaves, with the same results bit for bit (for
/// finite values, and in a build without fused multiply-adds).
///
/// Where it holds. The class: P(0, 1) and P(1, 0) are the same bits, p. A vertex (form()):
/// the populations' imaginary parts are +0, Re rho(0, 0) is not -0, and rho(0, 1) is the
/// conjugate of rho(1, 0), bit for bit. Every step keeps that form, which the initial density
/// has (a sum whose first term is not -0 is not -0). In every iterate, with s = old + rho,
/// a = Re s(0, 0), b = Re s(1, 1), x + i y = s(1, 0):
/// - s(0, 1) and s(1, 0) have the same real part x, so C(0, 0) and C(1, 1) have the real part
///   x p - x p = +0 and the populations' imaginary parts come out as +0 plus zeros, that is
///   +0; the residual's population terms are the squares of the real parts' changes, and the
///   iterate stays of the form;
/// - Im s(0, 1), summed as (-Im old(1, 0)) + Im rho(0, 1), is -y but for the sign of a zero,
///   so Im C(0, 0) = -Im C(1, 1) = 2 y p but for such a sign; those two enter only as
///   0 - phi Im C (phi = h E), where a zero's sign is lost: with q = phi 2 y p, the new
///   populations start from Re rho(0, 0) + (0 - q), which is Re rho(0, 0) - q since
///   Re rho(0, 0) is not -0, and from Re rho(1, 1) + (0 + q);
/// - the coherence's term in the residual, 2 Re((v(0, 1) - old(0, 1)) (v(1, 0) - old(1, 0))),
///   is 2 (dx^2 + dy^2) (dx + i dy the change of the coherence): the two differ at most in a
///   zero's sign in the product subtracted from dx^2, which does not change the difference.
/// The commutator's terms in pd = P(1, 1) - P(0, 0) are left out (Full false) when pd is +0
/// and p > 1/2, as for the usual dipole with a zero diagonal (whose p is 1, the dipole
/// scale): C(1, 0) = (a - b) p + x pd has a first term that is never -0 (a, whose second term
/// is not -0, is not -0, nor is a - b; a nonzero a - b, a multiple of the least subnormal,
/// times more than 1/2 does not round to zero), so adding the zero x pd changes no bit; its
/// imaginary part (+0) p + y pd is +0.
struct TwoLevelCrank {
    // The step's constants, the same in both lanes.
    Lanes p;   // P(1, 0) = P(0, 1)
    Lanes pd;  // P(1, 1) - P(0, 0)
    Lanes z10; // (+0) p: the imaginary part of C(1, 0) before its term in pd
    Lanes R2r;
    Lanes R2i;
    Lanes G0;
    Lanes G1;
    Lanes G2;
    Lanes G3;
    Lanes h;
    Lanes dz2;
    Lanes rate;
    unsigned long limit;
    bool full;

    /// The step's constants; false when the kernel does not hold for the class (or no
    /// iteration is allowed).
    bool set(const double* P, const cplx* R, const double* G, double dt, double dz,
             unsigned long iterations, double convergence) {
        if (bitsOf(P[1]) != bitsOf(P[2]) || iterations == 0)
            return false;
        p = both(P[2]);
        pd = both(P[3] - P[0]);
        z10 = 0.0 * p;
        R2r = both(R[2].real());
        R2i = both(R[2].imag());
        G0 = both(G[0]);
        G1 = both(G[1]);
        G2 = both(G[2]);
        G3 = both(G[3]);
        h = both(dt / 2.0);
        dz2 = both(dz * dz);
        rate = both(convergence);
        limit = iterations;
        full = !(bitsOf(pd[0]) == 0 && p[0] > 0.5);
        return true;
    }

    /// The form of a density that the kernel takes (see above).
    static bool form(const cplx* rho) {
        constexpr std::uint64_t NEGATIVE_ZERO = std::uint64_t{1} << 63;
        return bitsOf(rho[0].imag()) == 0 && bitsOf(rho[3].imag()) == 0 &&
               bitsOf(rho[0].real()) != NEGATIVE_ZERO &&
               bitsOf(rho[1].real()) == bitsOf(rho[2].real()) &&
               bitsOf(rho[1].imag()) == bitsOf(-rho[2].imag());
    }

    /// Two vertices' populations a, b and coherence rho(1, 0) = x + i y at the step's start
    /// (r...) and in the current iterate (o...), and phi = h E.
    struct Pair {
        Lanes ra, rb, rx, ry;
        Lanes oa, ob, ox, oy;
        Lanes phi;
        /// Each lane's iteration count, and all ones where it converged.
        LaneMask count;
        LaneMask converged;

        /// Lane 0 takes the density rho0 in the field e0, lane 1 rho1 in e1.
        [[gnu::always_inline]] void load(const cplx* rho0, const cplx* rho1, double e0, double e1,
                                         Lanes h) {
            // Each complex value as a pair of lanes (real, imaginary).
            auto value = [](const cplx* rho, unsigned e) {
                return Lanes{rho[e].real(), rho[e].imag()};
            };
            const Lanes d0 = value(rho0, 0);
            const Lanes d1 = value(rho1, 0);
            const Lanes c0 = value(rho0, 2);
            const Lanes c1 = value(rho1, 2);
            const Lanes e3 = value(rho0, 3);
            const Lanes f3 = value(rho1, 3);
            ra = __builtin_shufflevector(d0, d1, 0, 2);
            rb = __builtin_shufflevector(e3, f3, 0, 2);
            rx = __builtin_shufflevector(c0, c1, 0, 2);
            ry = __builtin_shufflevector(c0, c1, 1, 3);
            phi = h * Lanes{e0, e1};
            oa = ra;
            ob = rb;
            ox = rx;
            oy = ry;
        }

        /// The density of lane Lane into rho.
        template <int Lane> [[gnu::always_inline]] void store(cplx* rho) const {
            const Lanes zero = {};
            const Lanes pop0 = __builtin_shufflevector(oa, zero, Lane, Lane + 2);
            const Lanes pop1 = __builtin_shufflevector(ob, zero, Lane, Lane + 2);
            const Lanes c10 = __builtin_shufflevector(ox, oy, Lane, Lane + 2);
            const Lanes c01 = __builtin_shufflevector(ox, -oy, Lane, Lane + 2);
            rho[0] = cplx(pop0[0], pop0[1]);
            rho[1] = cplx(c01[0], c01[1]);
            rho[2] = cplx(c10[0], c10[1]);
            rho[3] = cplx(pop1[0], pop1[1]);
        }
    };

    /// The next iterate of both lanes (na ... ny) and its residual times dz^2: densityRows<2>
    /// with f = i phi, term by term in its order, as shown above.
    template <bool Full>
    [[gnu::always_inline]] Lanes next(const Pair& v, Lanes& na, Lanes& nb, Lanes& nx,
                                      Lanes& ny) const {
        const Lanes a = v.oa + v.ra;
        const Lanes b = v.ob + v.rb;
        const Lanes x = v.ox + v.rx;
        const Lanes y = v.oy + v.ry;
        // phi Im C(0, 0) = -phi Im C(1, 1) and C(1, 0).
        const Lanes yp = y * p;
        const Lanes q = v.phi * (yp + yp);
        Lanes C10r = (a - b) * p;
        Lanes C10i = Lanes{} + 0.0;
        if constexpr (Full) {
            C10r += x * pd;
            C10i = z10 + y * pd;
        }
        na = (v.ra - q) + h * (G0 * a + G1 * b);
        nb = (v.rb + (0.0 + q)) + h * (G2 * a + G3 * b);
        nx = (v.rx + (0.0 * C10r - v.phi * C10i)) - (R2r * x - R2i * y) * h;
        ny = (v.ry + (0.0 * C10i + v.phi * C10r)) - (R2r * y + R2i * x) * h;
        const Lanes da = na - v.oa;
        const Lanes db = nb - v.ob;
        const Lanes dx = nx - v.ox;
        const Lanes dy = ny - v.oy;
        return ((da * da + db * db) + 2.0 * (dx * dx + dy * dy)) * dz2;
    }

    /// The fixed-point iteration of both lanes, each stopping as iterate() would: a lane that
    /// has converged keeps its iterate while the other goes on.
    template <bool Full> [[gnu::always_inline]] void iterate(Pair& v) const {
        Lanes na;
        Lanes nb;
        Lanes nx;
        Lanes ny;
        // The first iterate, which both lanes take.
        const Lanes norme0 = next<Full>(v, na, nb, nx, ny);
        v.oa = na;
        v.ob = nb;
        v.ox = nx;
        v.oy = ny;
        const Lanes bound = rate * norme0;
        LaneMask settled = norme0 <= bound;
        v.count = LaneMask{} + 1;
        if (settled[0] & settled[1]) {
            v.converged = settled;
            return;
        }
        LaneMask active = ~settled;
        for (long long n = 2; static_cast<unsigned long>(n) <= limit; ++n) {
            const Lanes norme = next<Full>(v, na, nb, nx, ny);
            auto take = [&](Lanes next, Lanes current) {
                return reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(next) & active) |
                                               (reinterpret_cast<LaneMask>(current) & ~active));
            };
            v.oa = take(na, v.oa);
            v.ob = take(nb, v.ob);
            v.ox = take(nx, v.ox);
            v.oy = take(ny, v.oy);
            v.count -= active;
            const LaneMask done = (norme <= bound) & active;
            settled |= done;
            active &= ~done;
            if ((active[0] | active[1]) == 0)
                break;
        }
        v.converged = settled;
    }
};

struct DensityOnly {};
} // namespace

template <> struct VT_Bloch::Family<DensityOnly> {
    /// What a density-only step does: CN_dtP, or one of the two halves of Relax.
    enum DensityStep { CRANK, RELAX_EXTRA_DIAG, RELAX_DIAG };

    /// After the iteration of vertex i: the chunk's largest iteration count, and the lines of
    /// a vertex that did not converge.
    static void account(vt_parallel::ChunkReport& report, const Iteration& it, double t, double dt,
                        unsigned long i) {
        report.iterMax = std::max(report.iterMax, it.count);
        if (!it.converged)
            report.lines.push_back(
                notConvergedLines(it.count, mIterationsMaxNumber, t, dt, static_cast<long>(i)));
    }

    /// The medium's vertices of bloch on the engine's threads: chunk(from, to, report) for each
    /// chunk, then the reports in vertex order into the class's iteration count and the
    /// lines.
    template <class Chunk> static void eachChunk(VT_Bloch& bloch, Chunk&& chunk) {
        const auto first = static_cast<unsigned long>(bloch.mIFirst);
        const auto last = static_cast<unsigned long>(bloch.mILast);
        const unsigned chunks = vt_parallel::chunksFor(last - first + 1);
        vt_parallel::ChunkReport reports[vt_parallel::MAX_CHUNKS];
        vt_parallel::forChunks(
            first, last, chunks,
            [&](unsigned long from, unsigned long to, unsigned c) { chunk(from, to, reports[c]); });
        vt_parallel::gather(reports, chunks, bloch.mIterMax,
                            [](const std::string& line) { print(line); });
    }

    /// Working arrays of count complex values: on the stack for a level count known at compile
    /// time, else on the heap.
    template <int N, unsigned long Blocks> struct Buffers {
        cplx local[N > 0 ? Blocks* N* N : 1];
        std::vector<cplx> heap;
        cplx* get(unsigned long L) {
            if constexpr (N > 0)
                return local;
            heap.resize(Blocks * L * L);
            return heap.data();
        }
    };

    /// CN_dtP: Crank-Nicolson densities in the field as it stands.
    template <int N>
    static void crankChunk(VT_Bloch& bloch, const double* E, double t, double dt,
                           unsigned long from, unsigned long to, vt_parallel::ChunkReport& report) {
        const unsigned long L = N > 0 ? N : mLevelsNumber;
        const unsigned long block = L * L;
        Buffers<N, 3> buffers;
        cplx* cur = buffers.get(L);
        cplx* old = cur + block;
        cplx* s = old + block;
        const double* P = bloch.mPsAdim->get(0)->getValues();
        const cplx* R = bloch.mRelaxNut->getValues();
        const double* D = bloch.mRelaxDiag->getValues();
        const double h = dt / 2.0;
        const double dz2 = bloch.mDz * bloch.mDz;
        const unsigned long limit = mIterationsMaxNumber;
        const double rate = mConvergenceRate;
        cplx* densities = bloch.mDensities.data();
        for (unsigned long i = from; i <= to; ++i) {
            cplx* rho = densities + i * block;
            std::copy_n(rho, block, cur);
            const cplx f(0.0, h * E[i]);
            const Iteration it = iterate(
                limit, rate, [&]() __attribute__((always_inline)) {
                    std::swap(cur, old);
                    return densityRows<N>(L, rho, old, cur, P, R, D, f, h, false, s) * dz2;
                });
            std::copy_n(cur, block, rho);
            account(report, it, t, dt, i);
        }
    }

    /// CN_dtP for two levels: the vertices of the kernel's form two at a time in lockstep
    /// (TwoLevelCrank), the others one at a time by crankChunk<2>. A vertex gets the same
    /// arithmetic whichever its partner: a vertex without one takes both lanes.
    template <bool Full>
    static void crankTwoLevelsChunk(VT_Bloch& bloch, const TwoLevelCrank& c, const double* E,
                                    double t, double dt, unsigned long from, unsigned long to,
                                    vt_parallel::ChunkReport& report) {
        // A copy, which no store into the densities can alias.
        const TwoLevelCrank k = c;
        cplx* densities = bloch.mDensities.data();
        unsigned long iterMax = report.iterMax;
        unsigned long i = from;
        while (i <= to) {
            cplx* rho = densities + 4 * i;
            if (!TwoLevelCrank::form(rho)) {
                report.iterMax = iterMax;
                crankChunk<2>(bloch, E, t, dt, i, i, report);
                iterMax = report.iterMax;
                ++i;
                continue;
            }
            const bool paired = i < to && TwoLevelCrank::form(rho + 4);
            const unsigned long j = paired ? i + 1 : i;
            TwoLevelCrank::Pair v;
            v.load(rho, densities + 4 * j, E[i], E[j], k.h);
            k.iterate<Full>(v);
            v.store<0>(rho);
            if (paired)
                v.store<1>(rho + 4);
            iterMax =
                std::max(iterMax, static_cast<unsigned long>(std::max(v.count[0], v.count[1])));
            if ((v.converged[0] & v.converged[1]) == 0) [[unlikely]]
                for (unsigned lane = 0; lane < (paired ? 2u : 1u); ++lane)
                    if (v.converged[lane] == 0)
                        report.lines.push_back(
                            notConvergedLines(static_cast<unsigned long>(v.count[lane]), k.limit, t,
                                              dt, static_cast<long>(i + lane)));
            i = j + 1;
        }
        report.iterMax = iterMax;
    }

    template <int N>
    static bool crankVertices(VT_Bloch& bloch, const double* E, double t, double dt) {
        if constexpr (N == 2) {
            TwoLevelCrank c;
            if (c.set(bloch.mPsAdim->get(0)->getValues(), bloch.mRelaxNut->getValues(),
                      bloch.mRelaxDiag->getValues(), dt, bloch.mDz, mIterationsMaxNumber,
                      mConvergenceRate)) {
                eachChunk(bloch, [&](unsigned long from, unsigned long to,
                                     vt_parallel::ChunkReport& report) {
                    if (c.full)
                        crankTwoLevelsChunk<true>(bloch, c, E, t, dt, from, to, report);
                    else
                        crankTwoLevelsChunk<false>(bloch, c, E, t, dt, from, to, report);
                });
                return true;
            }
        }
        eachChunk(bloch,
                  [&](unsigned long from, unsigned long to, vt_parallel::ChunkReport& report) {
                      crankChunk<N>(bloch, E, t, dt, from, to, report);
                  });
        return true;
    }

    /// Relax, first half: the coherences, populations held at their midpoint estimate.
    template <int N>
    static void relaxCoherencesChunk(VT_Bloch& bloch, const double* E, double t, double dt,
                                     unsigned long from, unsigned long to,
                                     vt_parallel::ChunkReport& report) {
        const unsigned long L = N > 0 ? N : mLevelsNumber;
        const unsigned long block = L * L;
        Buffers<N, 3> buffers;
        cplx* cur = buffers.get(L);
        cplx* old = cur + block;
        cplx* Y = old + block;
        const double* P = bloch.mPsAdim->get(0)->getValues();
        const cplx* R = bloch.mRelaxNut->getValues();
        const double h = dt / 2.0;
        const unsigned long limit = mIterationsMaxNumber;
        const double rate = mConvergenceRate;
        cplx* densities = bloch.mDensities.data();
        for (unsigned long i = from; i <= to; ++i) {
            cplx* rho = densities + i * block;
            // The diagonal of the iterate carries the change of the populations.
            std::copy_n(rho, block, cur);
            for (unsigned long j = 0; j < L; ++j)
                cur[j * L + j] = 0.0;
            const cplx f(0.0, dt * E[i]);
            const Iteration it = iterate(
                limit, rate, [&]() __attribute__((always_inline)) {
                    std::swap(cur, old);
                    return coherenceRows<N>(L, rho, old, cur, P, R, f, h, Y);
                });
            for (unsigned long j = 0; j < L; ++j)
                for (unsigned long k = 0; k < L; ++k) {
                    if (j == k)
                        rho[j * L + j] += cur[j * L + j];
                    else
                        rho[j * L + k] = cur[j * L + k];
                }
            account(report, it, t, dt, i);
        }
    }

    template <int N>
    static bool relaxCoherences(VT_Bloch& bloch, const double* E, double t, double dt) {
        eachChunk(bloch,
                  [&](unsigned long from, unsigned long to, vt_parallel::ChunkReport& report) {
                      relaxCoherencesChunk<N>(bloch, E, t, dt, from, to, report);
                  });
        return true;
    }

    /// The populations' Crank-Nicolson propagator over one step, Q = (I - h D)^-1 (I + h D): the
    /// fixed point of d = rho_d + h D (d + rho_d), rho_d the populations before the step, h
    /// = dt / 2. Q (L x L) by Gauss-Jordan elimination; false when I - h D is singular.
    static bool populationPropagator(unsigned long L, const double* D, double h, double* Q) {
        std::vector<double> left(L * L);
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long l = 0; l < L; ++l) {
                const double unit = j == l ? 1.0 : 0.0;
                left[j * L + l] = unit - h * D[j * L + l];
                Q[j * L + l] = unit + h * D[j * L + l];
            }
        for (unsigned long c = 0; c < L; ++c) {
            unsigned long pivot = c;
            for (unsigned long r = c + 1; r < L; ++r)
                if (std::abs(left[r * L + c]) > std::abs(left[pivot * L + c]))
                    pivot = r;
            if (!(std::abs(left[pivot * L + c]) > 0.0))
                return false;
            for (unsigned long k = 0; k < L; ++k) {
                std::swap(left[c * L + k], left[pivot * L + k]);
                std::swap(Q[c * L + k], Q[pivot * L + k]);
            }
            const double inverse = 1.0 / left[c * L + c];
            for (unsigned long k = 0; k < L; ++k) {
                left[c * L + k] *= inverse;
                Q[c * L + k] *= inverse;
            }
            for (unsigned long r = 0; r < L; ++r) {
                const double m = left[r * L + c];
                if (r == c || m == 0.0)
                    continue;
                for (unsigned long k = 0; k < L; ++k) {
                    left[r * L + k] -= m * left[c * L + k];
                    Q[r * L + k] -= m * Q[c * L + k];
                }
            }
        }
        return true;
    }

    /// The populations of one vertex through Q.
    template <int N>
    [[gnu::always_inline]] static void propagatePopulations(unsigned long runtimeL, cplx* rho,
                                                            const double* Q) {
        const unsigned long L = N > 0 ? N : runtimeL;
        cplx d[N > 0 ? N : 1];
        std::vector<cplx> heap(N > 0 ? 0 : L);
        cplx* out = N > 0 ? d : heap.data();
        for (unsigned long j = 0; j < L; ++j) {
            cplx v = 0.0;
            for (unsigned long l = 0; l < L; ++l)
                v += Q[j * L + l] * rho[l * L + l];
            out[j] = v;
        }
        for (unsigned long j = 0; j < L; ++j)
            rho[j * L + j] = out[j];
    }

    /// Relax, second half: the relaxation of the populations, in one application of their
    /// Crank-Nicolson propagator (an iteration count of 1). The field's share of their change
    /// over the step was taken with the coherences in the first half; counting it here again
    /// would turn them at twice the Rabi frequency. Without iterations allowed, or with a
    /// singular propagator, the fixed-point iteration as it stands.
    template <int N> static bool relaxPopulations(VT_Bloch& bloch, double t, double dt) {
        const unsigned long L = N > 0 ? N : mLevelsNumber;
        const unsigned long block = L * L;
        const double* D = bloch.mRelaxDiag->getValues();
        const double h = dt / 2.0;
        const unsigned long limit = mIterationsMaxNumber;
        std::vector<double> Q(block);
        cplx* densities = bloch.mDensities.data();
        if (limit > 0 && populationPropagator(L, D, h, Q.data())) {
            const double* q = Q.data();
            vt_parallel::forVertices(static_cast<unsigned long>(bloch.mIFirst),
                                     static_cast<unsigned long>(bloch.mILast),
                                     [&](unsigned long from, unsigned long to, unsigned) {
                                         for (unsigned long i = from; i <= to; ++i)
                                             propagatePopulations<N>(L, densities + i * block, q);
                                     });
            bloch.mIterMax = std::max<unsigned long>(bloch.mIterMax, 1);
            return true;
        }
        const double rate = mConvergenceRate;
        eachChunk(bloch,
                  [&](unsigned long from, unsigned long to, vt_parallel::ChunkReport& report) {
                      std::vector<cplx> scratch(2 * L);
                      cplx* d = scratch.data();
                      cplx* dOld = d + L;
                      for (unsigned long i = from; i <= to; ++i) {
                          cplx* rho = densities + i * block;
                          for (unsigned long j = 0; j < L; ++j)
                              d[j] = rho[j * L + j];
                          const Iteration it = iterate(
                              limit, rate, [&]() __attribute__((always_inline)) {
                                  std::swap(d, dOld);
                                  double norme = 0.0;
                                  for (unsigned long j = 0; j < L; ++j) {
                                      cplx g = 0.0;
                                      for (unsigned long l = 0; l < L; ++l)
                                          g += D[j * L + l] * (dOld[l] + rho[l * L + l]);
                                      d[j] = rho[j * L + j] + h * g;
                                      const cplx change = d[j] - dOld[j];
                                      norme += reMul(change, change);
                                  }
                                  return norme;
                              });
                          for (unsigned long l = 0; l < L; ++l)
                              rho[l * L + l] = d[l];
                          account(report, it, t, dt, i);
                      }
                  });
        return true;
    }

    /// Both halves of Relax in one pass over the two-level vertices from ... to: the
    /// coherences, the class's polarization term (times weight, into S as addPolarizationTerms
    /// does) from the density they leave, then the populations through Q. The coherences are the
    /// fixed point of their iteration, solved directly (TwoLevelCoherences); where that does not
    /// hold, iterated.
    static void relaxTwoLevelsChunk(VT_Bloch& bloch, const double* E, const double* Q, double t,
                                    double dt, double weight, double* S, bool first,
                                    unsigned long from, unsigned long to,
                                    vt_parallel::ChunkReport& report) {
        constexpr unsigned long L = 2;
        cplx buffers[2 * L * L];
        cplx* cur = buffers;
        cplx* old = cur + L * L;
        const double* P = bloch.mPsAdim->get(0)->getValues();
        const cplx* R = bloch.mRelaxNut->getValues();
        const double* D = bloch.mRelaxDiag->getValues();
        const double zeta = bloch.mDzeta;
        const double h = dt / 2.0;
        const unsigned long limit = mIterationsMaxNumber;
        const double rate = mConvergenceRate;
        TwoLevelCoherences closed;
        const bool direct = closed.set(P, R, h);
        cplx* densities = bloch.mDensities.data();
        for (unsigned long i = from; i <= to; ++i) {
            cplx* rho = densities + i * L * L;
            if (direct && closed.solve(rho, dt * E[i])) {
                S[i] = (first ? 0.0 : S[i]) + weight * twoLevelPolarizationTerm(rho, P, R, D, zeta);
                propagatePopulations<2>(L, rho, Q);
                continue;
            }
            cur[0] = 0.0;
            cur[1] = rho[1];
            cur[2] = rho[2];
            cur[3] = 0.0;
            const cplx f(0.0, dt * E[i]);
            const Iteration it = iterate(
                limit, rate, [&]() __attribute__((always_inline)) {
                    std::swap(cur, old);
                    return coherenceRows<2>(L, rho, old, cur, P, R, f, h, nullptr);
                });
            rho[0] += cur[0];
            rho[1] = cur[1];
            rho[2] = cur[2];
            rho[3] += cur[3];
            if (!it.converged)
                report.lines.push_back(
                    notConvergedLines(it.count, limit, t, dt, static_cast<long>(i)));
            S[i] = (first ? 0.0 : S[i]) + weight * twoLevelPolarizationTerm(rho, P, R, D, zeta);
            propagatePopulations<2>(L, rho, Q);
        }
    }

    static void relaxTwoLevels(VT_Bloch& bloch, const double* E, const double* Q, double t,
                               double dt, double weight, double* S, bool first) {
        eachChunk(bloch,
                  [&](unsigned long from, unsigned long to, vt_parallel::ChunkReport& report) {
                      relaxTwoLevelsChunk(bloch, E, Q, t, dt, weight, S, first, from, to, report);
                  });
        // The iteration count of the population half, which the record states.
        bloch.mIterMax = 1;
    }

    /// The common set-up of CN_dtP and the Relax halves, then their vertex loop.
    static bool densityStep(VT_Bloch& bloch, DensityStep method, double t, double dt) {
        bloch.mIterMax = 0;
        const VT_Field* E = Solver::field(bloch, VT_Maxwell::E_FIELD);
        if (E == nullptr)
            return false;
        if (!Solver::oneComponent(*E, method == CRANK ? VT_Problem::CN_dtP_METHOD
                                                      : VT_Problem::RELAX_METHOD))
            return false;
        if (!Solver::ready(bloch, method == CRANK, *E, nullptr))
            return false;
        const double* e = E->getValues();
        switch (method) {
        case CRANK:
            return Solver::dispatch(mLevelsNumber,
                                    [&]<int N>() { return crankVertices<N>(bloch, e, t, dt); });
        case RELAX_EXTRA_DIAG:
            return Solver::dispatch(mLevelsNumber,
                                    [&]<int N>() { return relaxCoherences<N>(bloch, e, t, dt); });
        default:
            return Solver::dispatch(mLevelsNumber,
                                    [&]<int N>() { return relaxPopulations<N>(bloch, t, dt); });
        }
    }
};

bool VT_Bloch::solveBlochCrank(double t, double dt) {
    return Family<DensityOnly>::densityStep(*this, Family<DensityOnly>::CRANK, t, dt);
}

bool VT_Bloch::solveBlochRelaxExtraDiag(double t, double dt) {
    return Family<DensityOnly>::densityStep(*this, Family<DensityOnly>::RELAX_EXTRA_DIAG, t, dt);
}

bool VT_Bloch::solveBlochRelaxDiag(double t, double dt, const VT_Field&) {
    return Family<DensityOnly>::densityStep(*this, Family<DensityOnly>::RELAX_DIAG, t, dt);
}

bool VT_Bloch::relaxStep(const VT_Field& E, double t, double dt, double weight, double* S,
                         bool first) {
    using Relax = Family<DensityOnly>;
    const unsigned long L = mLevelsNumber;
    mIterMax = 0;
    if (!Solver::oneComponent(E, VT_Problem::RELAX_METHOD) ||
        !Solver::ready(*this, false, E, nullptr))
        return false;
    double Q[4];
    if (L == 2 && isSquare(mPsAdim->get(0), 2) && mIterationsMaxNumber > 0 &&
        Relax::populationPropagator(L, mRelaxDiag->getValues(), dt / 2.0, Q)) {
        Relax::relaxTwoLevels(*this, E.getValues(), Q, t, dt, weight, S, first);
        return true;
    }
    // The two halves one after the other, the term taken between them.
    if (!solveBlochRelaxExtraDiag(t, dt))
        return false;
    addPolarizationTerms(weight, S, 1, first);
    return solveBlochRelaxDiag(t, dt, E);
}
