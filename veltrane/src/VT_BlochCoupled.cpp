// The coupled methods CN_Z, CN_P and pc: Crank-Nicolson (or predictor-corrector) densities of
// every frequency class iterated together with the field at each vertex of the medium.
#include "VT_BlochSolver.h"
#include "VT_Parallel.h"
#include "VT_RunCheck.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

using namespace vt_bloch;

namespace {
/// The change of Re Tr(P rho) that the field update of CN_Z reads, per unit of dt / 2:
///   sum_k sum_l P(k, l) Re(R(l, k) s(l, k)),  s = old + rho.
template <int N>
[[gnu::always_inline]] inline double ziolkoTerm(unsigned long runtimeL, const cplx* rho,
                                                const cplx* old, const double* P, const cplx* R) {
    const unsigned long L = N > 0 ? N : runtimeL;
    double sum = 0.0;
    for (unsigned long k = 0; k < L; ++k)
        for (unsigned long l = 0; l < L; ++l)
            sum += P[k * L + l] * reMul(R[l * L + k], old[l * L + k] + rho[l * L + k]);
    return sum;
}

/// sum_k sum_l P(k, l) Re(old(l, k) - rho(l, k)): the change of Re Tr(P rho) over the step.
template <int N>
[[gnu::always_inline]] inline double polarizationChange(unsigned long runtimeL, const cplx* rho,
                                                        const cplx* old, const double* P) {
    const unsigned long L = N > 0 ? N : runtimeL;
    double sum = 0.0;
    for (unsigned long k = 0; k < L; ++k)
        for (unsigned long l = 0; l < L; ++l)
            sum += P[k * L + l] * (old[l * L + k].real() - rho[l * L + k].real());
    return sum;
}

struct Coupled {};
} // namespace

template <> struct VT_Bloch::Family<Coupled> {

    /// What one class brings to a step of a field-updating solver.
    struct Class {
        VT_Bloch* bloch;
        cplx* densities;
        const double* P;
        const cplx* R;
        const double* G;
        /// Weight of the class times its coupling constant.
        double coupling;
    };

    struct CoupledStep {
        unsigned long L;
        const Class* classes;
        unsigned long count;
        double* E;
        const double* B;
        unsigned long first;
        unsigned long last;
        double t;
        double dt;
        double dz;
    };

    /// The storage of a step, kept from one step to the next by the thread that runs the
    /// problem, so that the time loop allocates nothing once its first step is made.
    struct Workspace {
        std::vector<Class> classes;
        /// R of every class, then each thread's two iterates per class and its scratch.
        std::vector<cplx> complexValues;
        /// G of every class.
        std::vector<double> realValues;
        /// The cost of the medium's vertices at the last step.
        vt_parallel::Balance balance;
    };

    static Workspace& workspace() {
        static thread_local Workspace kept;
        return kept;
    }

    /// After the iteration of a vertex: the chunk's largest count, and the lines of a vertex
    /// that did not converge. False when the chunk stops there.
    [[gnu::always_inline]] static bool account(const Iteration& it, unsigned long vertex,
                                               const CoupledStep& step,
                                               vt_parallel::ChunkReport& report,
                                               vt_parallel::CostMeter& meter, bool stopAtFailure) {
        report.iterMax = std::max(report.iterMax, it.count);
        // The meter is timed: the iterations, and about two more for the vertex's loads,
        // checks and stores, are what a counting meter would take.
        meter.add(vertex, it.count + 2);
        return it.converged || notConverged(it, step, report, stopAtFailure);
    }

    [[gnu::noinline, gnu::cold]] static bool notConverged(const Iteration& it,
                                                          const CoupledStep& step,
                                                          vt_parallel::ChunkReport& report,
                                                          bool stopAtFailure) {
        report.lines.push_back(
            notConvergedLines(it.count, mIterationsMaxNumber, step.t, step.dt, -1));
        report.stopped = stopAtFailure;
        return !stopAtFailure;
    }

    /// The vertices from ... to of the medium, field and every class together. The field feels
    /// the sum of the classes' weighted polarizations; each class's densities feel the field
    /// averaged over the step. A vertex that does not converge stops the chunk when
    /// stopAtFailure is set. work holds two iterates per class and the scratch of densityRows.
    /// K is the number of classes when known at compile time (1), else 0.
    template <int N, int K, bool Ziolko>
    static void coupledVertices(const CoupledStep& step, unsigned long from, unsigned long to,
                                cplx* work, vt_parallel::ChunkReport& report,
                                vt_parallel::CostMeter& meter, bool stopAtFailure) {
        const unsigned long L = N > 0 ? N : step.L;
        const unsigned long count = K > 0 ? K : step.count;
        const unsigned long block = L * L;
        const double dt = step.dt;
        const double h = dt / 2.0;
        const double dz2 = step.dz * step.dz;
        const double r = dt / step.dz;
        const unsigned long limit = mIterationsMaxNumber;
        const double rate = mConvergenceRate;
        // One class is copied to the stack, where the compiler sees that nothing aliases it.
        Class single[1];
        const Class* classes = step.classes;
        if constexpr (K == 1) {
            single[0] = step.classes[0];
            classes = single;
        }
        cplx* scratch = work + 2 * count * block;
        for (unsigned long i = from; i <= to; ++i) {
            const double E0 = step.E[i];
            // The curl term, once for all classes.
            const double SM = -r * (step.B[i] - step.B[i - 1]);
            double ECorr = E0;
            for (unsigned long c = 0; c < count; ++c)
                std::copy_n(classes[c].densities + i * block, block, work + 2 * c * block);
            bool swapped = false;
            const Iteration it = iterate(
                limit, rate, [&]() __attribute__((always_inline)) {
                    swapped = !swapped;
                    const double ECorrOld = ECorr;
                    double source = 0.0;
                    for (unsigned long c = 0; c < count; ++c) {
                        const Class& k = classes[c];
                        const cplx* old = work + (2 * c + (swapped ? 0 : 1)) * block;
                        const cplx* rho = k.densities + i * block;
                        if constexpr (Ziolko)
                            source += k.coupling * h * ziolkoTerm<N>(L, rho, old, k.P, k.R);
                        else
                            source += k.coupling * polarizationChange<N>(L, rho, old, k.P);
                    }
                    // CN_Z: dP/dt = -R o rho over the step, so E gains +zeta (dt/2) Re Tr(P R o s).
                    ECorr = (Ziolko ? E0 + source : E0 - source) + SM;
                    const cplx f(0.0, (dt / 4.0) * (E0 + ECorrOld));
                    double res = 0.0;
                    for (unsigned long c = 0; c < count; ++c) {
                        const Class& k = classes[c];
                        const cplx* old = work + (2 * c + (swapped ? 0 : 1)) * block;
                        cplx* cur = work + (2 * c + (swapped ? 1 : 0)) * block;
                        res += densityRows<N>(L, k.densities + i * block, old, cur, k.P, k.R, k.G,
                                              f, h, true, scratch);
                    }
                    const double dE = ECorrOld - ECorr;
                    return (dE * dE + res) * dz2;
                });
            step.E[i] = ECorr;
            for (unsigned long c = 0; c < count; ++c)
                std::copy_n(work + (2 * c + (swapped ? 1 : 0)) * block, block,
                            classes[c].densities + i * block);
            if (!account(it, i, step, report, meter, stopAtFailure))
                return;
        }
    }

    // Vertices side by side, one in each lane: an operation on the lanes is, lane by lane, the
    // same IEEE operation as on one vertex alone. Two lanes fill an SSE2 register; four spill
    // the iteration's values out of the registers and run slower.
    static constexpr unsigned LANES = 2;
    using Lanes = double __attribute__((vector_size(8 * LANES)));
    using LaneMask = long long __attribute__((vector_size(8 * LANES)));

    static Lanes both(double v) {
        Lanes lanes;
        for (unsigned lane = 0; lane < LANES; ++lane)
            lanes[lane] = v;
        return lanes;
    }
    static bool any(LaneMask m) {
        long long bits = 0;
        for (unsigned lane = 0; lane < LANES; ++lane)
            bits |= m[lane];
        return bits != 0;
    }
    static Lanes select(LaneMask m, Lanes a, Lanes b) {
        return reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(a) & m) |
                                       (reinterpret_cast<LaneMask>(b) & ~m));
    }

    /// True when the density's populations have a zero imaginary part and rho(0, 1) is the
    /// conjugate of rho(1, 0), bit for bit: the form every step of these methods leaves.
    static bool mirrored(const cplx* rho) {
        auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        return bits(rho[0].imag()) == 0 && bits(rho[3].imag()) == 0 &&
               bits(rho[1].real()) == bits(rho[2].real()) &&
               bits(rho[1].imag()) == bits(-rho[2].imag());
    }

    /// A two-level class's constants for one step, with the products by a zero imaginary part
    /// that the general kernel makes (they decide the sign of a zero result).
    struct TwoLevelCoefficients {
        TwoLevelCoefficients(const Class& k, double dt, double dz)
            : p00(k.P[0]), p01(k.P[1]), p10(k.P[2]), p11(k.P[3]), pd(p11 - p00), z10(0.0 * p10),
              R0r(k.R[0].real()), R0z(k.R[0].imag() * 0.0), R1r(k.R[1].real()), R1i(k.R[1].imag()),
              R2r(k.R[2].real()), R2i(k.R[2].imag()), R3r(k.R[3].real()), R3z(k.R[3].imag() * 0.0),
              G0(k.G[0]), G1(k.G[1]), G2(k.G[2]), G3(k.G[3]), coupling(k.coupling),
              couplingH(k.coupling * (dt / 2.0)), h(dt / 2.0), quarter(dt / 4.0), dz2(dz * dz),
              r(dt / dz), rate(mConvergenceRate), limit(mIterationsMaxNumber),
              full(p00 != 0.0 || p11 != 0.0 || k.R[0] != 0.0 || k.R[3] != 0.0) {}
        double p00, p01, p10, p11, pd, z10;
        double R0r, R0z, R1r, R1i, R2r, R2i, R3r, R3z;
        double G0, G1, G2, G3;
        double coupling, couplingH, h, quarter, dz2, r, rate;
        unsigned long limit;
        bool full;
    };

    /// The iteration of LANES vertices in lockstep: populations a, b and coherence x + i y of
    /// the step's start (r...) and of the current iterate (o...), the field E0 at the start and
    /// its iterate ECorr, and each lane's count.
    struct TwoLevelLanes {
        Lanes ra, rb, rx, ry, rx01, ry01;
        Lanes oa, ob, ox, oy;
        Lanes E0, SM, ECorr;
        unsigned long count[LANES] = {};
        bool converged[LANES] = {};

        /// Lane l takes the density rho[l], the field e[l] and the curl B[i] - B[i - 1] of its
        /// vertex.
        void load(const cplx* const* rho, const double* e, const double* curl,
                  const TwoLevelCoefficients& c) {
            for (unsigned lane = 0; lane < LANES; ++lane) {
                const cplx* density = rho[lane];
                ra[lane] = density[0].real();
                rb[lane] = density[3].real();
                rx[lane] = density[2].real();
                ry[lane] = density[2].imag();
                rx01[lane] = density[1].real();
                ry01[lane] = density[1].imag();
                E0[lane] = e[lane];
                SM[lane] = -c.r * curl[lane];
            }
            oa = ra;
            ob = rb;
            ox = rx;
            oy = ry;
            ECorr = E0;
        }

        /// The fixed-point iteration of both lanes, each stopping as iterate() would.
        /// Full: the dipole or the relaxation has a diagonal term; without, the products by
        /// those zeros are left out (they can only change the sign of a zero sum).
        /// The next iterate of every lane.
        struct Iterate {
            Lanes ECorr, a, b, x, y;
        };

        /// The next iterate, into out, and its residual against the current one.
        template <bool Ziolko, bool Full>
        [[gnu::always_inline]] Lanes next(const TwoLevelCoefficients& c, Iterate& out) const {
            const Lanes ECorrOld = ECorr;
            const Lanes h = both(c.h);
            // s = old + rho; old(0, 1) mirrors old(1, 0).
            const Lanes a = oa + ra;
            const Lanes b = ob + rb;
            const Lanes x = ox + rx;
            const Lanes y = oy + ry;
            const Lanes y01 = -oy + ry01;
            const Lanes x01 = ox + rx01;
            Lanes source = both(0.0);
            if constexpr (Ziolko) {
                Lanes sum = both(0.0);
                if constexpr (Full)
                    sum += c.p00 * (c.R0r * a - c.R0z);
                sum += c.p01 * (c.R2r * x - c.R2i * y);
                sum += c.p10 * (c.R1r * x01 - c.R1i * y01);
                if constexpr (Full)
                    sum += c.p11 * (c.R3r * b - c.R3z);
                source += c.couplingH * sum;
            } else {
                Lanes sum = both(0.0);
                if constexpr (Full)
                    sum += c.p00 * (oa - ra);
                sum += c.p01 * (ox - rx);
                sum += c.p10 * (ox - rx01);
                if constexpr (Full)
                    sum += c.p11 * (ob - rb);
                source += c.coupling * sum;
            }
            out.ECorr = (Ziolko ? E0 + source : E0 - source) + SM;
            const Lanes q = c.quarter * (E0 + ECorrOld);
            // C = [P, s] on and below the diagonal; f = i q.
            const Lanes C00r = x * c.p01 - x01 * c.p10;
            const Lanes C00i = y * c.p01 - y01 * c.p10;
            Lanes C10r = (a - b) * c.p10;
            if constexpr (Full)
                C10r += x * c.pd;
            const Lanes C10i = c.z10 + y * c.pd;
            const Lanes C11r = x01 * c.p10 - x * c.p01;
            const Lanes C11i = y01 * c.p10 - y * c.p01;
            out.a = (ra + (0.0 * C00r - q * C00i)) + h * (c.G0 * a + c.G1 * b);
            out.b = (rb + (0.0 * C11r - q * C11i)) + h * (c.G2 * a + c.G3 * b);
            out.x = (rx + (0.0 * C10r - q * C10i)) - (c.R2r * x - c.R2i * y) * h;
            out.y = (ry + (0.0 * C10i + q * C10r)) - (c.R2r * y + c.R2i * x) * h;
            const Lanes da = out.a - oa;
            const Lanes db = out.b - ob;
            const Lanes dx = out.x - ox;
            const Lanes dy = out.y - oy;
            const Lanes res = (da * da + db * db) + 2.0 * (dx * dx - (-out.y - -oy) * dy);
            const Lanes dE = ECorrOld - out.ECorr;
            return (dE * dE + res) * c.dz2;
        }

        /// Makes it the current iterate of the lanes of mask.
        [[gnu::always_inline]] void take(LaneMask mask, const Iterate& it) {
            ECorr = select(mask, it.ECorr, ECorr);
            oa = select(mask, it.a, oa);
            ob = select(mask, it.b, ob);
            ox = select(mask, it.x, ox);
            oy = select(mask, it.y, oy);
        }

        /// The fixed-point iteration of the lanes, each stopping as iterate() would: a lane
        /// that has converged keeps what it had.
        template <bool Ziolko, bool Full>
        [[gnu::always_inline]] void iterate(const TwoLevelCoefficients& c) {
            if (c.limit == 0)
                return;
            // The first iterate, which every lane takes.
            Iterate it;
            const Lanes norme0 = next<Ziolko, Full>(c, it);
            ECorr = it.ECorr;
            oa = it.a;
            ob = it.b;
            ox = it.x;
            oy = it.y;
            LaneMask settled = reinterpret_cast<LaneMask>(norme0 <= c.rate * norme0);
            LaneMask active = ~settled;
            LaneMask counts;
            for (unsigned lane = 0; lane < LANES; ++lane)
                counts[lane] = 1;
            for (unsigned long n = 2; n <= c.limit && any(active); ++n) {
                const Lanes norme = next<Ziolko, Full>(c, it);
                take(active, it);
                LaneMask iterations;
                for (unsigned lane = 0; lane < LANES; ++lane)
                    iterations[lane] = static_cast<long long>(n);
                counts = (counts & ~active) | (iterations & active);
                const LaneMask done = reinterpret_cast<LaneMask>(norme <= c.rate * norme0) & active;
                settled |= done;
                active &= ~done;
            }
            for (unsigned lane = 0; lane < LANES; ++lane) {
                count[lane] = static_cast<unsigned long>(counts[lane]);
                converged[lane] = settled[lane] != 0;
            }
        }

        void store(unsigned lane, cplx* density, double& E) const {
            density[0] = cplx(oa[lane], 0.0);
            density[1] = cplx(ox[lane], -oy[lane]);
            density[2] = cplx(ox[lane], oy[lane]);
            density[3] = cplx(ob[lane], 0.0);
            E = ECorr[lane];
        }

        Iteration result(unsigned lane) const {
            Iteration it;
            it.count = count[lane];
            it.converged = converged[lane];
            return it;
        }
    };

    /// One class of two levels, LANES vertices at a time: coupledVertices<2, 1, Ziolko> written
    /// out for a density whose populations are real and whose coherences mirror each other, as
    /// every step leaves it. Each lane is one vertex and does exactly the arithmetic of
    /// coupledVertices, in the same order, with the terms it knows to be zero or mirrored read
    /// as such (the same bits, unless a build for a processor with fused multiply-adds lets the
    /// compiler fuse the two differently); a lane that has converged keeps its state while the
    /// others go on. A vertex
    /// whose density is not of that form (an unusual initial density) takes coupledVertices.
    template <bool Ziolko>
    static void twoLevelVertices(const CoupledStep& step, unsigned long from, unsigned long to,
                                 cplx* work, vt_parallel::ChunkReport& report,
                                 vt_parallel::CostMeter& meter, bool stopAtFailure) {
        const Class& k = step.classes[0];
        const TwoLevelCoefficients c(k, step.dt, step.dz);
        cplx* densities = k.densities;
        double* E = step.E;
        const double* B = step.B;
        unsigned long i = from;
        while (i <= to) {
            if (!mirrored(densities + 4 * i)) {
                coupledVertices<2, 1, Ziolko>(step, i, i, work, report, meter, stopAtFailure);
                if (report.stopped)
                    return;
                ++i;
                continue;
            }
            // The vertices of the form from i on, up to LANES of them; the lanes left over
            // repeat vertex i and are not stored.
            unsigned long vertex[LANES];
            unsigned taken = 1;
            vertex[0] = i;
            while (taken < LANES && vertex[taken - 1] < to &&
                   mirrored(densities + 4 * (vertex[taken - 1] + 1))) {
                vertex[taken] = vertex[taken - 1] + 1;
                ++taken;
            }
            const cplx* rho[LANES];
            double e[LANES];
            double curl[LANES];
            for (unsigned lane = 0; lane < LANES; ++lane) {
                const unsigned long v = lane < taken ? vertex[lane] : i;
                rho[lane] = densities + 4 * v;
                e[lane] = E[v];
                curl[lane] = B[v] - B[v - 1];
            }
            TwoLevelLanes lanes;
            lanes.load(rho, e, curl, c);
            if (c.full)
                lanes.template iterate<Ziolko, true>(c);
            else
                lanes.template iterate<Ziolko, false>(c);
            for (unsigned lane = 0; lane < taken; ++lane) {
                const unsigned long v = vertex[lane];
                lanes.store(lane, densities + 4 * v, E[v]);
                if (!account(lanes.result(lane), v, step, report, meter, stopAtFailure))
                    return;
            }
            i = vertex[taken - 1] + 1;
        }
    }

    template <bool Ziolko>
    static void coupledChunk(const CoupledStep& step, unsigned long from, unsigned long to,
                             cplx* work, vt_parallel::ChunkReport& report,
                             vt_parallel::Balance& balance, bool stopAtFailure) {
        // Timed: what a vertex costs depends on more than its iterations.
        vt_parallel::CostMeter meter(balance, true);
        auto run = [&]<int N>() {
            if (step.count == 1)
                coupledVertices<N, 1, Ziolko>(step, from, to, work, report, meter, stopAtFailure);
            else
                coupledVertices<N, 0, Ziolko>(step, from, to, work, report, meter, stopAtFailure);
        };
        switch (step.L) {
        case 2:
            if (step.count == 1)
                return twoLevelVertices<Ziolko>(step, from, to, work, report, meter, stopAtFailure);
            return run.template operator()<2>();
        case 3:
            return run.template operator()<3>();
        case 4:
            return run.template operator()<4>();
        default:
            return run.template operator()<0>();
        }
    }

    /// CN_Z, CN_P and pc: the field at the medium's vertices and the densities of every class.
    static bool coupledStep(unsigned char method, VT_Bloch* const* blochs, const double* weights,
                            unsigned long count, VT_Field& E, const VT_Field& B, double t,
                            double dt, long* firstNotFiniteE) {
        if (firstNotFiniteE != nullptr)
            *firstNotFiniteE = -1;
        if (!Solver::oneComponent(E, method))
            return false;
        if (count == 0)
            return true;
        VT_Bloch& self = *blochs[0];
        if (self.mDensitiesNumber == 0) {
            self.mIterMax = 0;
            return true;
        }
        for (unsigned long c = 0; c < count; ++c) {
            VT_Bloch* bloch = blochs[c];
            bloch->mIterMax = 0;
            if (!Solver::ready(*bloch, true, E, &B))
                return false;
            if (bloch->mIFirst != self.mIFirst || bloch->mILast != self.mILast) {
                print("the frequency classes do not share one medium: no step is taken.\n");
                return false;
            }
        }
        const bool PRED_CORR = method == VT_Problem::PRED_CORR_METHOD;

        const unsigned long L = mLevelsNumber;
        const unsigned long block = L * L;
        const auto first = static_cast<unsigned long>(self.mIFirst);
        const auto last = static_cast<unsigned long>(self.mILast);
        const unsigned chunks = vt_parallel::chunksFor(last - first + 1);
        // The working values of a thread: two iterates per class and the scratch.
        const unsigned long perThread = (2 * count + 1) * block;
        const auto threads = static_cast<unsigned long>(std::max(1, VT_Threads::count()));

        Workspace& space = workspace();
        space.classes.resize(count);
        space.complexValues.resize(count * block + threads * perThread);
        space.realValues.resize(count * block);
        for (unsigned long c = 0; c < count; ++c) {
            VT_Bloch& bloch = *blochs[c];
            Class& k = space.classes[c];
            k.bloch = &bloch;
            k.densities = bloch.mDensities.data();
            k.P = bloch.mPsAdim->get(0)->getValues();
            cplx* R = space.complexValues.data() + c * block;
            double* G = space.realValues.data() + c * block;
            const double* W = bloch.mWAdim->getValues();
            if (PRED_CORR) {
                // The transverse rate and the level frequencies alone; populations exchange at
                // the rates of W, each level losing what the others gain from it.
                const double* omega = bloch.mOmegaAdim->getValues();
                for (unsigned long j = 0; j < L; ++j)
                    for (unsigned long l = 0; l < L; ++l)
                        R[j * L + l] = j == l
                                           ? cplx(0.0)
                                           : cplx(mTransversalRelaxationAdim, omega[j] - omega[l]);
                for (unsigned long j = 0; j < L; ++j) {
                    double loss = 0.0;
                    for (unsigned long m = 0; m < L; ++m)
                        loss += W[m * L + j];
                    for (unsigned long l = 0; l < L; ++l)
                        G[j * L + l] = W[j * L + l] - (j == l ? loss : 0.0);
                }
            } else {
                std::copy_n(bloch.mRelaxNut->getValues(), block, R);
                const double* D = bloch.mRelaxDiag->getValues();
                for (unsigned long j = 0; j < L; ++j)
                    for (unsigned long l = 0; l < L; ++l)
                        G[j * L + l] = W[j * L + l] + (j == l ? D[j * L + j] : 0.0);
            }
            k.R = R;
            k.G = G;
            k.coupling = weights[c] * bloch.mDzeta;
        }

        CoupledStep step;
        step.L = L;
        step.classes = space.classes.data();
        step.count = count;
        step.E = E.getValues();
        step.B = B.getValues();
        step.first = first;
        step.last = last;
        step.t = t;
        step.dt = dt;
        step.dz = self.mDz;
        cplx* work = space.complexValues.data() + count * block;
        const bool ziolko = method == VT_Problem::CN_Z_METHOD;
        vt_parallel::ChunkReport reports[vt_parallel::MAX_CHUNKS];
        // E's values of a chunk are looked at while they are in its core's cache.
        const unsigned long values = E.getSize();
        unsigned long notFinite[vt_parallel::MAX_CHUNKS];
        std::fill_n(notFinite, vt_parallel::MAX_CHUNKS, values);
        const bool scan = firstNotFiniteE != nullptr;
        vt_parallel::forBalancedChunks(
            space.balance, first, last, chunks,
            [&](unsigned long from, unsigned long to, unsigned chunk) {
                cplx* own = work + vt_parallel::threadIndex() * perThread;
                if (ziolko)
                    coupledChunk<true>(step, from, to, own, reports[chunk], space.balance,
                                       PRED_CORR);
                else
                    coupledChunk<false>(step, from, to, own, reports[chunk], space.balance,
                                        PRED_CORR);
                if (scan) {
                    const unsigned long k = VT_RunCheck::firstNotFinite(step.E, from, to + 1);
                    notFinite[chunk] = k <= to ? k : values;
                }
            });
        unsigned long iterMax = 0;
        const bool done = vt_parallel::gather(reports, chunks, iterMax,
                                              [](const std::string& line) { print(line); });
        for (unsigned long c = 0; c < count; ++c)
            blochs[c]->mIterMax = iterMax;
        if (scan)
            *firstNotFiniteE =
                static_cast<long>(vt_parallel::firstFound(notFinite, chunks, values));
        return done;
    }
};

bool VT_Bloch::solveCoupled(unsigned char method, VT_Bloch* const* classes, const double* weights,
                            unsigned long count, VT_Field& E, const VT_Field& B, double t,
                            double dt, long* firstNotFiniteE) {
    return Family<Coupled>::coupledStep(method, classes, weights, count, E, B, t, dt,
                                        firstNotFiniteE);
}

bool VT_Bloch::solveCoupledAlone(unsigned char method, double t, double dt) {
    VT_Field* E = Solver::field(*this, VT_Maxwell::E_FIELD);
    const VT_Field* B = E != nullptr ? Solver::field(*this, VT_Maxwell::B_FIELD) : nullptr;
    if (B == nullptr)
        return false;
    VT_Bloch* self = this;
    const double weight = 1.0;
    return Family<Coupled>::coupledStep(method, &self, &weight, 1, *E, *B, t, dt, nullptr);
}

bool VT_Bloch::solveBlochZiolko(double t, double dt) {
    return solveCoupledAlone(VT_Problem::CN_Z_METHOD, t, dt);
}

bool VT_Bloch::solveBlochP(double t, double dt) {
    return solveCoupledAlone(VT_Problem::CN_P_METHOD, t, dt);
}

bool VT_Bloch::solveBlochPredCorr(double t, double dt) {
    return solveCoupledAlone(VT_Problem::PRED_CORR_METHOD, t, dt);
}
