// The coupled methods CN_Z, CN_P and pc: Crank-Nicolson (or predictor-corrector) densities of
// every frequency class iterated together with the field at each vertex of the medium.
#include "VT_BlochSolver.h"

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
        /// The two buffers between which the iterates of a vertex alternate.
        cplx* iterateA;
        cplx* iterateB;
    };

    struct CoupledStep {
        unsigned long L;
        Class* classes;
        unsigned long count;
        double* E;
        const double* B;
        unsigned long first;
        unsigned long last;
        double t;
        double dt;
        double dz;
        cplx* scratch;
    };

    /// The vertices of the medium, field and every class together. The field feels the sum of
    /// the classes' weighted polarizations; each class's densities feel the field averaged over
    /// the step. False when a vertex does not converge and stopAtFailure is set.
    /// K is the number of classes when known at compile time (1), else 0.
    template <int N, int K, bool Ziolko>
    static bool coupledVertices(CoupledStep& step, bool stopAtFailure) {
        const unsigned long L = N > 0 ? N : step.L;
        const unsigned long count = K > 0 ? K : step.count;
        const unsigned long block = L * L;
        const double dt = step.dt;
        const double h = dt / 2.0;
        const double dz2 = step.dz * step.dz;
        const double r = dt / step.dz;
        const unsigned long limit = mIterationsMaxNumber;
        const double rate = mConvergenceRate;
        Class single[1];
        Class* classes = step.classes;
        if constexpr (K == 1) {
            single[0] = step.classes[0];
            classes = single;
        }
        for (unsigned long i = step.first; i <= step.last; ++i) {
            const double E0 = step.E[i];
            // The curl term, once for all classes.
            const double SM = -r * (step.B[i] - step.B[i - 1]);
            double ECorr = E0;
            for (unsigned long c = 0; c < count; ++c)
                std::copy_n(classes[c].densities + i * block, block, classes[c].iterateA);
            bool swapped = false;
            const Iteration it = iterate(
                limit, rate, [&]() __attribute__((always_inline)) {
                    swapped = !swapped;
                    const double ECorrOld = ECorr;
                    double source = 0.0;
                    for (unsigned long c = 0; c < count; ++c) {
                        const Class& k = classes[c];
                        const cplx* old = swapped ? k.iterateA : k.iterateB;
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
                        const cplx* old = swapped ? k.iterateA : k.iterateB;
                        cplx* cur = swapped ? k.iterateB : k.iterateA;
                        res += densityRows<N>(L, k.densities + i * block, old, cur, k.P, k.R, k.G,
                                              f, h, true, step.scratch);
                    }
                    const double dE = ECorrOld - ECorr;
                    return (dE * dE + res) * dz2;
                });
            step.E[i] = ECorr;
            for (unsigned long c = 0; c < count; ++c) {
                const Class& k = classes[c];
                std::copy_n(swapped ? k.iterateB : k.iterateA, block, k.densities + i * block);
            }
            for (unsigned long c = 0; c < count; ++c)
                classes[c].bloch->mIterMax = std::max(classes[c].bloch->mIterMax, it.count);
            if (!it.converged) {
                print(notConvergedLines(it.count, limit, step.t, dt, -1));
                if (stopAtFailure)
                    return false;
            }
        }
        return true;
    }

    template <int N, bool Ziolko>
    static bool coupledVertices(CoupledStep& step, bool stopAtFailure) {
        return step.count == 1 ? coupledVertices<N, 1, Ziolko>(step, stopAtFailure)
                               : coupledVertices<N, 0, Ziolko>(step, stopAtFailure);
    }

    template <bool Ziolko> static bool coupledVertices(CoupledStep& step, bool stopAtFailure) {
        switch (step.L) {
        case 2:
            return coupledVertices<2, Ziolko>(step, stopAtFailure);
        case 3:
            return coupledVertices<3, Ziolko>(step, stopAtFailure);
        case 4:
            return coupledVertices<4, Ziolko>(step, stopAtFailure);
        default:
            return coupledVertices<0, Ziolko>(step, stopAtFailure);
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

        std::vector<cplx> complexScratch((3 * count + 1) * block);
        std::vector<double> realScratch(count * block);
        std::vector<Class> classes(count);
        for (unsigned long c = 0; c < count; ++c) {
            VT_Bloch& bloch = *blochs[c];
            Class& k = classes[c];
            k.bloch = &bloch;
            k.densities = bloch.mDensities.data();
            k.P = bloch.mPsAdim->get(0)->getValues();
            k.iterateA = complexScratch.data() + (3 * c) * block;
            k.iterateB = k.iterateA + block;
            cplx* R = k.iterateB + block;
            double* G = realScratch.data() + c * block;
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
        step.classes = classes.data();
        step.count = count;
        step.E = E.getValues();
        step.B = B.getValues();
        step.first = static_cast<unsigned long>(self.mIFirst);
        step.last = static_cast<unsigned long>(self.mILast);
        step.t = t;
        step.dt = dt;
        step.dz = self.mDz;
        step.scratch = complexScratch.data() + 3 * count * block;
        return method == VT_Problem::CN_Z_METHOD ? coupledVertices<true>(step, PRED_CORR)
                                                 : coupledVertices<false>(step, PRED_CORR);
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
