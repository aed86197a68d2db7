// The split-operator method: per vertex a closed-form Cayley propagator of the field and an exact
// relaxation step, in the order of the split type.
#include "VT_BlochSolver.h"
#include "VT_Owned.h"
#include "VT_Parallel.h"

#include <algorithm>
#include <vector>

using namespace vt_bloch;
using vt_owned::release;

namespace {
struct SplitOperator {};
} // namespace

template <> struct VT_Bloch::Family<SplitOperator> {

    static bool splitLevels(unsigned long L) { return L >= 2 && L <= 4; }

    static void splitLevelsLine(unsigned long L) {
        print("FATAL ERROR: No more than 4 levels for the splitting !! " +
              COM_Integer::toString(static_cast<std::int32_t>(L)) + " used.\n");
    }

    /// The dipole-matrix products of solveBlochSplitInit as raw arrays: the product
    /// P_a1 ... P_am at index sum_q (a_q + 1) (d + 1)^(m - q), and its trace.
    struct Products {
        unsigned long L;
        unsigned long d;
        std::vector<const double*> matrices;
        const double* traces;
    };

    /// The tables of bloch for L levels and d components, or false when solveBlochSplitInit has
    /// not made them (or made them for other sizes).
    static bool products(const VT_Bloch& bloch, unsigned long d, Products& out) {
        const unsigned long L = mLevelsNumber;
        unsigned long size = 1;
        for (unsigned long k = 0; k < L; ++k)
            size *= d + 1;
        if (d == 0 || bloch.mPPower->size() != size || bloch.mTrPPower.size() != size)
            return false;
        out.L = L;
        out.d = d;
        out.matrices.assign(size, nullptr);
        out.traces = bloch.mTrPPower.data();
        // The products the closed forms read: every index of up to L factors whose digits
        // are all at least 1.
        const unsigned long base = d + 1;
        for (unsigned long index = 1; index < size; ++index) {
            bool used = true;
            unsigned long factors = 0;
            for (unsigned long rest = index; rest > 0; rest /= base, ++factors)
                used = used && rest % base != 0;
            if (!used)
                continue;
            const LA_RealMatrix* M = bloch.mPPower->get(index);
            if (M == nullptr || !isSquare(M, L))
                return false;
            out.matrices[index] = M->getValues();
        }
        return true;
    }

    /// M = (I - A)(I + A)^-1, A = eps X, X = sum_c E_c P_c, by the Cayley-Hamilton theorem for
    /// a traceless A: M = sum_m coef_m X^m with X^2, X^3 and the traces of X^2, X^3, X^4 taken
    /// from the product tables. Exact for dipole matrices of zero trace.
    /// Dims is the number of field components when known at compile time, else 0.
    template <int N, int Dims = 0>
    [[gnu::always_inline]] static void cayley(const Products& tables, cplx eps, const double* E,
                                              cplx* M) {
        constexpr unsigned long L = N;
        constexpr unsigned long block = L * L;
        const unsigned long d = Dims > 0 ? Dims : tables.d;
        const unsigned long base = d + 1;
        double X[block] = {};
        double X2[block] = {};
        double X3[block] = {};
        double tr2 = 0.0;
        double tr3 = 0.0;
        double tr4 = 0.0;
        for (unsigned long a = 0; a < d; ++a) {
            const unsigned long ia = a + 1;
            const double* Pa = tables.matrices[ia];
            for (unsigned long e = 0; e < block; ++e)
                X[e] += E[a] * Pa[e];
            for (unsigned long b = 0; b < d; ++b) {
                const unsigned long ib = ia * base + b + 1;
                const double Eab = E[a] * E[b];
                tr2 += Eab * tables.traces[ib];
                if constexpr (L >= 3) {
                    const double* Pab = tables.matrices[ib];
                    for (unsigned long e = 0; e < block; ++e)
                        X2[e] += Eab * Pab[e];
                    for (unsigned long c = 0; c < d; ++c) {
                        const unsigned long ic = ib * base + c + 1;
                        const double Eabc = Eab * E[c];
                        tr3 += Eabc * tables.traces[ic];
                        if constexpr (L >= 4) {
                            const double* Pabc = tables.matrices[ic];
                            for (unsigned long e = 0; e < block; ++e)
                                X3[e] += Eabc * Pabc[e];
                            for (unsigned long f = 0; f < d; ++f)
                                tr4 += Eabc * E[f] * tables.traces[ic * base + f + 1];
                        }
                    }
                }
            }
        }
        const cplx eps2 = mul(eps, eps);
        const cplx eps3 = mul(eps2, eps);
        const cplx s2 = 0.5 * tr2 * eps2;
        cplx c0;
        cplx c1;
        cplx c2 = 0.0;
        cplx c3 = 0.0;
        cplx den;
        if constexpr (L == 2) {
            den = 1.0 - s2;
            c0 = 1.0 + s2;
            c1 = -2.0 * eps;
        } else if constexpr (L == 3) {
            const cplx t3 = (tr3 / 3.0) * eps3;
            den = 1.0 - s2 + t3;
            c0 = 1.0 - s2 - t3;
            c1 = -2.0 * eps;
            c2 = 2.0 * eps2;
        } else {
            const cplx t3 = (tr3 / 3.0) * eps3;
            const cplx q4 = (tr4 / 4.0) * mul(eps2, eps2);
            const cplx r = 0.5 * mul(s2, s2) - q4;
            den = 1.0 - s2 + t3 + r;
            c0 = 1.0 - s2 + t3 - r;
            c1 = -2.0 * mul(1.0 - s2, eps);
            c2 = 2.0 * eps2;
            c3 = -2.0 * eps3;
        }
        // det(I + A) never vanishes for a Hermitian field coupling (A is i times a real
        // symmetric matrix), so one reciprocal serves every coefficient.
        // For two levels den is real (its imaginary part a zero): its norm is the square of
        // its real part, to the bit, without the library's modulus.
        const double norm =
            L == 2 ? den.real() * den.real() + den.imag() * den.imag() : std::norm(den);
        const cplx inverse = std::conj(den) / norm;
        c0 = mul(c0, inverse);
        c1 = mul(c1, inverse);
        c2 = mul(c2, inverse);
        c3 = mul(c3, inverse);
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < L; ++k) {
                const unsigned long e = j * L + k;
                cplx v = mul(c1, X[e]);
                if constexpr (L >= 3)
                    v += mul(c2, X2[e]);
                if constexpr (L >= 4)
                    v += mul(c3, X3[e]);
                if (j == k)
                    v += c0;
                M[e] = v;
            }
    }

    /// The field step rho = M^dagger rho M; the upper triangle mirrors the lower one.
    template <int N> [[gnu::always_inline]] static void fieldStep(cplx* rho, const cplx* M) {
        constexpr unsigned long L = N;
        cplx T[L * L];
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < L; ++k) {
                cplx v = 0.0;
                for (unsigned long l = 0; l < L; ++l)
                    v += mul(rho[j * L + l], M[l * L + k]);
                T[j * L + k] = v;
            }
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k <= j; ++k) {
                cplx v = 0.0;
                for (unsigned long l = 0; l < L; ++l)
                    v += mul(std::conj(M[l * L + j]), T[l * L + k]);
                rho[j * L + k] = v;
                if (k < j)
                    rho[k * L + j] = std::conj(v);
            }
    }

    /// The relaxation step: populations (or their departure from rhoE when rhoE is given)
    /// through the propagator expA, each coherence (j, k), k < j, times its factor
    /// exp(-R(j, k) tau); the upper triangle is rebuilt from the lower one.
    template <int N = 0>
    [[gnu::always_inline]] static void relaxationStep(unsigned long runtimeL, cplx* rho,
                                                      const double* expA, const cplx* factors,
                                                      const double* rhoE, double* D) {
        const unsigned long L = N > 0 ? N : runtimeL;
        if (rhoE != nullptr)
            for (unsigned long k = 0; k < L; ++k)
                rho[k * L + k] -= rhoE[k];
        for (unsigned long j = 0; j < L; ++j) {
            double v = 0.0;
            for (unsigned long l = 0; l < L; ++l)
                v += expA[j * L + l] * rho[l * L + l].real();
            D[j] = v;
        }
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < j; ++k) {
                const cplx v = mul(factors[j * L + k], rho[j * L + k]);
                rho[j * L + k] = v;
                rho[k * L + j] = std::conj(v);
            }
        for (unsigned long k = 0; k < L; ++k)
            rho[k * L + k] = rhoE != nullptr ? D[k] + rhoE[k] : D[k];
    }

    /// exp(-R(j, k) tau) for every coherence below the diagonal.
    static void coherenceFactors(unsigned long L, const cplx* R, double tau, cplx* factors) {
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < L; ++k) {
                const cplx Rjk = R[j * L + k];
                factors[j * L + k] = std::exp(-Rjk.real() * tau) *
                                     cplx(std::cos(-Rjk.imag() * tau), std::sin(-Rjk.imag() * tau));
            }
    }

    /// The populations' reference of the relaxation step: none for Pauli (they relax as they
    /// are), else the equilibrium vector.
    static const double* equilibrium() {
        if (mRelaxationType == PAULI_RELAXATION_TYPE)
            return nullptr;
        if (mRhoE == nullptr)
            initEquilibriumDensity();
        mRhoE->setDimension(static_cast<std::uint32_t>(mLevelsNumber));
        return mRhoE->getValues();
    }

    /// One split step of the medium vertices from ... to, the steps in the order of the split type
    /// Type; with S, the class's polarization term at the vertex, times weight, then added to S[i]
    /// (written when first), for a one-component field. Dims as for cayley.
    template <int N, int Dims, unsigned char Type>
    static void splitVertices(VT_Bloch& bloch, const Products& tables, const double* E,
                              const cplx* factors, const double* rhoE, double tauH, double weight,
                              double* S, bool first, unsigned long from, unsigned long to) {
        constexpr unsigned long L = N;
        const unsigned long d = Dims > 0 ? Dims : tables.d;
        const double* expA = bloch.mExpA->getValues();
        const cplx eps(0.0, tauH / 2.0);
        const double* P = bloch.mPsAdim->get(0)->getValues();
        const cplx* R = bloch.mRelaxNut->getValues();
        const double* D = bloch.mRelaxDiag->getValues();
        const double zeta = bloch.mDzeta;
        cplx* densities = bloch.mDensities.data();
        for (unsigned long i = from; i <= to; ++i) {
            cplx* rho = densities + i * L * L;
            cplx M[L * L];
            double work[L];
            cayley<N, Dims>(tables, eps, E + i * d, M);
            if constexpr (Type == RNH_SPLIT_TYPE) {
                relaxationStep<N>(L, rho, expA, factors, rhoE, work);
                fieldStep<N>(rho, M);
            } else if constexpr (Type == HRNH_SPLIT_TYPE) {
                fieldStep<N>(rho, M);
                relaxationStep<N>(L, rho, expA, factors, rhoE, work);
                fieldStep<N>(rho, M);
            } else if constexpr (Type == RNHRN_SPLIT_TYPE) {
                relaxationStep<N>(L, rho, expA, factors, rhoE, work);
                fieldStep<N>(rho, M);
                relaxationStep<N>(L, rho, expA, factors, rhoE, work);
            } else {
                fieldStep<N>(rho, M);
                relaxationStep<N>(L, rho, expA, factors, rhoE, work);
            }
            // The term the field update reads, from the density while it is at hand.
            if constexpr (N == 2 && Dims == 1)
                if (S != nullptr)
                    S[i] = (first ? 0.0 : S[i]) +
                           weight * twoLevelPolarizationTerm(rho, P, R, D, zeta);
        }
    }

    /// Two levels in a one-component field, with the populations p0, p1 and the coherence
    /// c = rho(1, 0) kept in registers. The field step: X = E P, A = i (tauH / 2) X, and for two
    /// levels the Cayley transform is M = a I - i beta X with s2 = -(tauH / 2)^2 Tr(X^2) / 2,
    /// a = (1 + s2) / (1 - s2), beta = tauH / (1 - s2) (one real reciprocal); rho = M^dagger rho
    /// M. The relaxation step: the populations (less the equilibrium for non-Pauli models)
    /// through expA, c times its factor exp(-R(1, 0) tauR). Then the polarization term, as
    /// twoLevelPolarizationTerm, into S.
    template <unsigned char Type>
    static void twoLevelVertices(VT_Bloch& bloch, const Products& tables, const double* E,
                                 const cplx* factors, const double* rhoE, double tauH,
                                 double weight, double* S, bool first, unsigned long from,
                                 unsigned long to) {
        const double* Pm = bloch.mPsAdim->get(0)->getValues();
        const double P0 = Pm[0], P1 = Pm[1], P2 = Pm[2], P3 = Pm[3];
        const double* A = bloch.mExpA->getValues();
        const double A0 = A[0], A1 = A[1], A2 = A[2], A3 = A[3];
        // Tr(P^2) (tauH / 2)^2 / 2: s2 = -half E^2.
        const double half = 0.5 * tables.traces[3] * (tauH / 2.0) * (tauH / 2.0);
        const cplx factor = factors[2];
        const bool relaxToEquilibrium = rhoE != nullptr;
        const double e0 = relaxToEquilibrium ? rhoE[0] : 0.0;
        const double e1 = relaxToEquilibrium ? rhoE[1] : 0.0;
        const cplx* R = bloch.mRelaxNut->getValues();
        const cplx R1 = R[1], R2 = R[2];
        const double* D = bloch.mRelaxDiag->getValues();
        const double D0 = D[0], D1 = D[1], D2 = D[2], D3 = D[3];
        const double zeta = bloch.mDzeta;
        cplx* densities = bloch.mDensities.data();
        for (unsigned long i = from; i <= to; ++i) {
            cplx* rho = densities + 4 * i;
            double p0 = rho[0].real();
            double p1 = rho[3].real();
            double cr = rho[2].real();
            double ci = rho[2].imag();
            const double e = E[i];
            const double s2 = -half * e * e;
            const double inverse = 1.0 / (1.0 - s2);
            const double a = (1.0 + s2) * inverse;
            const double beta = tauH * inverse;
            // M = ((a - i b0, -i b1), (-i b2, a - i b3)), b = beta E P.
            const double b0 = beta * e * P0, b1 = beta * e * P1, b2 = beta * e * P2,
                         b3 = beta * e * P3;
            auto field = [&]() __attribute__((always_inline)) {
                // T = rho M, rho = ((p0, conj c), (c, p1)).
                const double t00r = p0 * a - ci * b2, t00i = -p0 * b0 - cr * b2;
                const double t01i = -p0 * b1 - cr * b3 - ci * a;
                const double t10r = cr * a + ci * b0, t10i = ci * a - cr * b0 - p1 * b2;
                const double t11r = ci * b1 + p1 * a, t11i = -cr * b1 - p1 * b3;
                // rho' = M^dagger T, conj M = ((a + i b0, i b1), (i b2, a + i b3)).
                p0 = a * t00r - b0 * t00i - b2 * t10i;
                p1 = -b1 * t01i + a * t11r - b3 * t11i;
                const double nr = -b1 * t00i + a * t10r - b3 * t10i;
                const double ni = b1 * t00r + a * t10i + b3 * t10r;
                cr = nr;
                ci = ni;
            };
            auto relax = [&]() __attribute__((always_inline)) {
                const double q0 = p0 - e0;
                const double q1 = p1 - e1;
                p0 = A0 * q0 + A1 * q1 + e0;
                p1 = A2 * q0 + A3 * q1 + e1;
                const double nr = factor.real() * cr - factor.imag() * ci;
                ci = factor.real() * ci + factor.imag() * cr;
                cr = nr;
            };
            if constexpr (Type == RNH_SPLIT_TYPE) {
                relax();
                field();
            } else if constexpr (Type == HRNH_SPLIT_TYPE) {
                field();
                relax();
                field();
            } else if constexpr (Type == RNHRN_SPLIT_TYPE) {
                relax();
                field();
                relax();
            } else {
                field();
                relax();
            }
            rho[0] = p0;
            rho[1] = cplx(cr, -ci);
            rho[2] = cplx(cr, ci);
            rho[3] = p1;
            if (S != nullptr) {
                // twoLevelPolarizationTerm on the state in registers.
                const double term =
                    zeta * ((D0 * p0 + D1 * p1) * P0 - (R2.real() * cr - R2.imag() * ci) * P1 -
                            (R1.real() * cr + R1.imag() * ci) * P2 + (D2 * p0 + D3 * p1) * P3);
                S[i] = (first ? 0.0 : S[i]) + weight * term;
            }
        }
    }

    /// splitVertices with the split type and, for two levels and one component, the component
    /// count fixed at compile time, over every medium vertex on the engine's threads; a
    /// polarization term the kernel does not compute is added by a pass of its own.
    template <int N>
    static void splitVertices(VT_Bloch& bloch, const Products& tables, const double* E,
                              const cplx* factors, const double* rhoE, double tauH, double weight,
                              double* S, bool first) {
        const bool fused = N == 2 && tables.d == 1 && isSquare(bloch.mPsAdim->get(0), 2);
        const auto type = mSplitType;
        auto chunk = [&](unsigned long from, unsigned long to, unsigned) {
            auto kernel = [&]<unsigned char Type>() {
                if (fused)
                    twoLevelVertices<Type>(bloch, tables, E, factors, rhoE, tauH, weight, S, first,
                                           from, to);
                else
                    splitVertices<N, 0, Type>(bloch, tables, E, factors, rhoE, tauH, weight, S,
                                              first, from, to);
            };
            switch (type) {
            case RNH_SPLIT_TYPE:
                return kernel.template operator()<RNH_SPLIT_TYPE>();
            case HRNH_SPLIT_TYPE:
                return kernel.template operator()<HRNH_SPLIT_TYPE>();
            case RNHRN_SPLIT_TYPE:
                return kernel.template operator()<RNHRN_SPLIT_TYPE>();
            default:
                return kernel.template operator()<HRN_SPLIT_TYPE>();
            }
        };
        vt_parallel::forVertices(static_cast<unsigned long>(bloch.mIFirst),
                                 static_cast<unsigned long>(bloch.mILast), chunk);
        if (!fused && S != nullptr)
            bloch.addPolarizationTerms(weight, S, tables.d, first);
    }
};

bool VT_Bloch::solveBlochSplitInit(double, double dt) {
    const unsigned long L = mLevelsNumber;
    if (!Family<SplitOperator>::splitLevels(L)) {
        Family<SplitOperator>::splitLevelsLine(L);
        return false;
    }
    const VT_Field* E = Solver::field(*this, VT_Maxwell::E_FIELD);
    if (E == nullptr)
        return false;
    const unsigned long d = E->getDimension();
    bool dipoles = d >= 1 && mPsAdim != nullptr && mPsAdim->size() >= d;
    for (unsigned long a = 0; dipoles && a < d; ++a)
        dipoles = isSquare(mPsAdim->get(a), L);
    if (!dipoles || !isSquare(mRelaxDiag, L)) {
        print("the split method needs the dimensionless model with one dipole matrix per field "
              "component (" +
              COM_Integer::toString(static_cast<std::int32_t>(d)) + "): it is not set up.\n");
        return false;
    }
    const double tauR = mSplitType == RNHRN_SPLIT_TYPE ? dt / 2.0 : dt;
    mSplitFactorsTau = -1.0;

    // mExpA = exp(tauR A) by one classical Runge-Kutta step of dX/dt = A X from X = I.
    const unsigned long block = L * L;
    const double* A = mRelaxDiag->getValues();
    std::vector<double> K(4 * block);
    double* K1 = K.data();
    double* K2 = K1 + block;
    double* K3 = K2 + block;
    double* K4 = K3 + block;
    auto stage = [&](double factor, const double* previous, double* out) {
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < L; ++k) {
                double v = 0.0;
                for (unsigned long l = 0; l < L; ++l)
                    v += A[j * L + l] * previous[l * L + k];
                out[j * L + k] = A[j * L + k] + factor * v;
            }
    };
    std::copy_n(A, block, K1);
    stage(tauR / 2.0, K1, K2);
    stage(tauR / 2.0, K2, K3);
    stage(tauR, K3, K4);
    LA_RealMatrix* expA =
        LA_RealMatrix::New(static_cast<std::uint32_t>(L), static_cast<std::uint32_t>(L));
    double* X = expA->getValues();
    for (unsigned long e = 0; e < block; ++e)
        X[e] = (e % (L + 1) == 0 ? 1.0 : 0.0) + tauR / 6.0 * K1[e] + tauR / 3.0 * K2[e] +
               tauR / 3.0 * K3[e] + tauR / 6.0 * K4[e];
    release(mExpA);
    mExpA = expA;

    print("compute TrPPower \n");
    unsigned long size = 1;
    for (unsigned long k = 0; k < L; ++k)
        size *= d + 1;
    mPPower->setSize(0);
    mPPower->setSize(size);
    mTrPPower.assign(size, 0.0);
    for (unsigned long a = 0; a < d; ++a) {
        LA_RealMatrix* P = mPsAdim->get(a);
        mPPower->set(a + 1, P);
        mTrPPower[a + 1] = P->trace();
    }
    unsigned long s = 1;
    for (unsigned long k = 1; k < L; ++k) {
        s *= d + 1;
        computePolarizationsPower(s, d);
    }
    return true;
}

void VT_Bloch::computePolarizationsPower(unsigned long s, unsigned long p) {
    print("computePolarizationsPower \n");
    if (p == 0)
        return;
    const unsigned long size = mPPower->size();
    for (unsigned long a = 1; a <= p && a < size; ++a) {
        const LA_RealMatrix* Pa = mPPower->get(a);
        if (Pa == nullptr)
            continue;
        for (unsigned long index = (s - 1) / p; index < s && a * s + index < size; ++index) {
            const LA_RealMatrix* Q = mPPower->get(index);
            if (Q == nullptr)
                continue;
            LA_RealMatrix* product =
                LA_RealMatrix::New(Pa->getLinesNumber(), Q->getColumnsNumber());
            Pa->matMult(*Q, *product);
            mPPower->set(a * s + index, product);
            if (a * s + index >= mTrPPower.size())
                mTrPPower.resize(a * s + index + 1, 0.0);
            mTrPPower[a * s + index] = product->trace();
            product->Delete();
        }
    }
}

bool VT_Bloch::solveBlochSplit(double, double dt) {
    const VT_Field* E = Solver::field(*this, VT_Maxwell::E_FIELD);
    return E != nullptr && splitStep(*E, dt, 0.0, nullptr, false);
}

bool VT_Bloch::splitStep(const VT_Field& field, double dt, double weight, double* S, bool first) {
    const unsigned long L = mLevelsNumber;
    if (!Family<SplitOperator>::splitLevels(L)) {
        Family<SplitOperator>::splitLevelsLine(L);
        return false;
    }
    const VT_Field* E = &field;
    if (!settleGrid(false))
        return false;
    const unsigned long d = E->getDimension();
    Family<SplitOperator>::Products tables;
    if (!Family<SplitOperator>::products(*this, d, tables) || !isSquare(mExpA, L) ||
        !isSquare(mRelaxNut, L)) {
        print("the split method is not set up for these levels and this field: no step is "
              "taken.\n");
        return false;
    }
    const auto last = static_cast<unsigned long>(mILast);
    if (mDensityLevels != L || mDensitiesNumber <= last || E->getSize() <= last) {
        print("the densities or the field do not cover the medium: no step is taken.\n");
        return false;
    }
    const double tauH = mSplitType == HRNH_SPLIT_TYPE ? dt / 2.0 : dt;
    const double tauR = mSplitType == RNHRN_SPLIT_TYPE ? dt / 2.0 : dt;
    // The coherence factors of the run, made again when the relaxation step changes length.
    if (mSplitFactors.size() != L * L || mSplitFactorsTau != tauR) {
        mSplitFactors.resize(L * L);
        Family<SplitOperator>::coherenceFactors(L, mRelaxNut->getValues(), tauR,
                                                mSplitFactors.data());
        mSplitFactorsTau = tauR;
    }
    const cplx* factors = mSplitFactors.data();
    const double* rhoE = Family<SplitOperator>::equilibrium();
    const double* e = E->getValues();
    switch (L) {
    case 2:
        Family<SplitOperator>::splitVertices<2>(*this, tables, e, factors, rhoE, tauH, weight, S,
                                                first);
        break;
    case 3:
        Family<SplitOperator>::splitVertices<3>(*this, tables, e, factors, rhoE, tauH, weight, S,
                                                first);
        break;
    default:
        Family<SplitOperator>::splitVertices<4>(*this, tables, e, factors, rhoE, tauH, weight, S,
                                                first);
        break;
    }
    return true;
}

bool VT_Bloch::solveBlochSplitInitH(std::complex<double> eps, unsigned long dim, const double* E,
                                    LA_ComplexMatrix& M) const {
    const unsigned long L = mLevelsNumber;
    if (!Family<SplitOperator>::splitLevels(L)) {
        Family<SplitOperator>::splitLevelsLine(L);
        return false;
    }
    Family<SplitOperator>::Products tables;
    if (!Family<SplitOperator>::products(*this, dim, tables)) {
        print("the split method is not set up for these levels and this field.\n");
        return false;
    }
    M.setDimensions(static_cast<std::uint32_t>(L), static_cast<std::uint32_t>(L));
    switch (L) {
    case 2:
        Family<SplitOperator>::cayley<2>(tables, eps, E, M.getValues());
        break;
    case 3:
        Family<SplitOperator>::cayley<3>(tables, eps, E, M.getValues());
        break;
    default:
        Family<SplitOperator>::cayley<4>(tables, eps, E, M.getValues());
        break;
    }
    return true;
}

bool VT_Bloch::solveBlochSplitRn(double dtSplit, LA_ComplexMatrix& rho, LA_RealVector& D) {
    const unsigned long L = mLevelsNumber;
    if (!isSquare(&rho, L) || !isSquare(mExpA, L) || !isSquare(mRelaxNut, L)) {
        print("the split method is not set up for these levels: no relaxation step.\n");
        return false;
    }
    D.setDimension(static_cast<std::uint32_t>(L));
    std::vector<std::complex<double>> factors(L * L);
    Family<SplitOperator>::coherenceFactors(L, mRelaxNut->getValues(), dtSplit, factors.data());
    Family<SplitOperator>::relaxationStep(L, rho.getValues(), mExpA->getValues(), factors.data(),
                                          Family<SplitOperator>::equilibrium(), D.getValues());
    return true;
}
