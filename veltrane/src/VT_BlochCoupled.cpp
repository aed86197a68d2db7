// The coupled methods CN_Z, CN_P and pc: Crank-Nicolson (or predictor-corrector) densities of
// every frequency class iterated together with the field at each vertex of the medium.
#include "VT_BlochSolver.h"
#include "VT_Parallel.h"

#include <algorithm>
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
        /// R of every class, then each chunk's two iterates per class and its scratch.
        std::vector<cplx> complexValues;
        /// G of every class.
        std::vector<double> realValues;
    };

    static Workspace& workspace() {
        static thread_local Workspace kept;
        return kept;
    }

    /// After the iteration of a vertex: the chunk's largest count, and the lines of a vertex
    /// that did not converge. False when the chunk stops there.
    static bool account(const Iteration& it, const CoupledStep& step,
                        vt_parallel::ChunkReport& report, bool stopAtFailure) {
        report.iterMax = std::max(report.iterMax, it.count);
        if (it.converged)
            return true;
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
                                cplx* work, vt_parallel::ChunkReport& report, bool stopAtFailure) {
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
            if (!account(it, step, report, stopAtFailure))
                return;
        }
    }

    /// One class of two levels: coupledVertices<2, 1, Ziolko> with the density, its iterate and
    /// the coefficients held in locals (registers), the same arithmetic in the same order.
    template <bool Ziolko>
    static void twoLevelVertices(const CoupledStep& step, unsigned long from, unsigned long to,
                                 vt_parallel::ChunkReport& report, bool stopAtFailure) {
        const Class& k = step.classes[0];
        const double P[4] = {k.P[0], k.P[1], k.P[2], k.P[3]};
        const cplx R[4] = {k.R[0], k.R[1], k.R[2], k.R[3]};
        const double G[4] = {k.G[0], k.G[1], k.G[2], k.G[3]};
        const double coupling = k.coupling;
        cplx* densities = k.densities;
        double* E = step.E;
        const double* B = step.B;
        const double dt = step.dt;
        const double h = dt / 2.0;
        const double dz2 = step.dz * step.dz;
        const double r = dt / step.dz;
        const unsigned long limit = mIterationsMaxNumber;
        const double rate = mConvergenceRate;
        for (unsigned long i = from; i <= to; ++i) {
            cplx* density = densities + 4 * i;
            const cplx rho[4] = {density[0], density[1], density[2], density[3]};
            cplx old[4] = {rho[0], rho[1], rho[2], rho[3]};
            cplx cur[4];
            const double E0 = E[i];
            const double SM = -r * (B[i] - B[i - 1]);
            double ECorr = E0;
            const Iteration it = iterate(
                limit, rate, [&]() __attribute__((always_inline)) {
                    const double ECorrOld = ECorr;
                    double source = 0.0;
                    if constexpr (Ziolko)
                        source += coupling * h * ziolkoTerm<2>(2, rho, old, P, R);
                    else
                        source += coupling * polarizationChange<2>(2, rho, old, P);
                    ECorr = (Ziolko ? E0 + source : E0 - source) + SM;
                    const cplx f(0.0, (dt / 4.0) * (E0 + ECorrOld));
                    double res = 0.0;
                    res += densityRows<2>(2, rho, old, cur, P, R, G, f, h, true, nullptr);
                    old[0] = cur[0];
                    old[1] = cur[1];
                    old[2] = cur[2];
                    old[3] = cur[3];
                    const double dE = ECorrOld - ECorr;
                    return (dE * dE + res) * dz2;
                });
            E[i] = ECorr;
            density[0] = old[0];
            density[1] = old[1];
            density[2] = old[2];
            density[3] = old[3];
            if (!account(it, step, report, stopAtFailure))
                return;
        }
    }

    template <bool Ziolko>
    static void coupledChunk(const CoupledStep& step, unsigned long from, unsigned long to,
                             cplx* work, vt_parallel::ChunkReport& report, bool stopAtFailure) {
        auto run = [&]<int N>() {
            if (step.count == 1)
                coupledVertices<N, 1, Ziolko>(step, from, to, work, report, stopAtFailure);
            else
                coupledVertices<N, 0, Ziolko>(step, from, to, work, report, stopAtFailure);
        };
        switch (step.L) {
        case 2:
            if (step.count == 1)
                return twoLevelVertices<Ziolko>(step, from, to, report, stopAtFailure);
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
                            double dt) {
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
        const unsigned long perChunk = (2 * count + 1) * block;

        Workspace& space = workspace();
        space.classes.resize(count);
        space.complexValues.resize(count * block + chunks * perChunk);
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
        vt_parallel::forChunks(
            first, last, chunks, [&](unsigned long from, unsigned long to, unsigned chunk) {
                cplx* own = work + chunk * perChunk;
                if (ziolko)
                    coupledChunk<true>(step, from, to, own, reports[chunk], PRED_CORR);
                else
                    coupledChunk<false>(step, from, to, own, reports[chunk], PRED_CORR);
            });
        unsigned long iterMax = 0;
        const bool done = vt_parallel::gather(reports, chunks, iterMax,
                                              [](const std::string& line) { print(line); });
        for (unsigned long c = 0; c < count; ++c)
            blochs[c]->mIterMax = iterMax;
        return done;
    }
};

bool VT_Bloch::solveCoupled(unsigned char method, VT_Bloch* const* classes, const double* weights,
                            unsigned long count, VT_Field& E, const VT_Field& B, double t,
                            double dt) {
    return Family<Coupled>::coupledStep(method, classes, weights, count, E, B, t, dt);
}

bool VT_Bloch::solveCoupledAlone(unsigned char method, double t, double dt) {
    VT_Field* E = Solver::field(*this, VT_Maxwell::E_FIELD);
    const VT_Field* B = E != nullptr ? Solver::field(*this, VT_Maxwell::B_FIELD) : nullptr;
    if (B == nullptr)
        return false;
    VT_Bloch* self = this;
    const double weight = 1.0;
    return Family<Coupled>::coupledStep(method, &self, &weight, 1, *E, *B, t, dt);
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
