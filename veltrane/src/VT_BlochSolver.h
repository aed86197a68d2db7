// The Bloch solvers' shared parts: the kernels every family of methods uses (products, the
// Crank-Nicolson rows of a density, the residual and the fixed-point iteration) and the checks of
// a step. Each family of methods defines its own VT_Bloch::Family<tag> in its own file.
#pragma once

#include "COM_Integer.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VT_Bloch.h"
#include "VT_Field.h"
#include "VT_Maxwell.h"
#include "VT_Problem.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------- solvers
//
// Everything here is dimensionless: time in units of 1 / Omega (Omega the Rabi frequency), the
// field in units of its incident maximum, dipoles in units of the dipole scale, frequencies and
// rates in units of Omega. With P = mPsAdim[0], the density of a vertex obeys
//   d rho / dt = i E [P, rho] - R o rho + (population transfers),
// R = mRelaxNut (damping + i (omega_j - omega_k) of each coherence, zero diagonal), and the
// field at the medium's vertices obeys the discrete Ampere law
//   dE/dt = -dB/dz - mDzeta d Re Tr(P rho)/dt.
// Matrices are row-major, element (j, k) at j L + k; the density of vertex i is block i of the
// contiguous densities. Only the lower triangle and the diagonal of a density are computed; the
// upper triangle is their conjugate mirror.

namespace vt_bloch {
using cplx = std::complex<double>;

// Products written out: std::complex's operator* guards against infinities at every use.
inline cplx mul(cplx a, cplx b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
inline cplx mul(cplx a, double b) {
    return {a.real() * b, a.imag() * b};
}
// Re(a b)
inline double reMul(cplx a, cplx b) {
    return a.real() * b.real() - a.imag() * b.imag();
}

// A small array on the stack when the level count is known at compile time (N > 0), else
// the caller's scratch.
template <int N> struct Local {
    cplx values[N * N];
    cplx* get(cplx*) { return values; }
};
template <> struct Local<0> {
    cplx* get(cplx* scratch) { return scratch; }
};

/// The residual between two iterates of a density:
///   sum_j Re((cur - old)(j, j)^2) + 2 sum_{k<j} Re((cur - old)(k, j) (cur - old)(j, k)).
[[gnu::always_inline]] inline double residual(unsigned long L, const cplx* old, const cplx* cur) {
    double res = 0.0;
    for (unsigned long j = 0; j < L; ++j) {
        const cplx dj = cur[j * L + j] - old[j * L + j];
        res += reMul(dj, dj);
        for (unsigned long k = 0; k < j; ++k)
            res += 2.0 * reMul(cur[k * L + j] - old[k * L + j], cur[j * L + k] - old[j * L + k]);
    }
    return res;
}

/// Stores a two-level iterate from its lower triangle and returns its residual against old.
[[gnu::always_inline]] inline double storeTwoLevels(const cplx* old, cplx* cur, cplx v00, cplx v10,
                                                    cplx v11) {
    const cplx v01 = std::conj(v10);
    cur[0] = v00;
    cur[1] = v01;
    cur[2] = v10;
    cur[3] = v11;
    const cplx d00 = v00 - old[0];
    const cplx d11 = v11 - old[3];
    return reMul(d00, d00) + reMul(d11, d11) + 2.0 * reMul(v01 - old[1], v10 - old[2]);
}

/// One Crank-Nicolson iteration of the density rows of one vertex:
///   cur(j, k) = rho(j, k) + f C(j, k) - h R(j, k) s(j, k)              (k < j)
///   cur(j, j) = rho(j, j) + f C(j, j) + h sum_l G(j, l) s(l, l)
/// with s = old + rho (twice the midpoint density) and C = [P, s]; the upper triangle mirrors
/// the lower one and, with realDiagonal, the populations are made real. Returns the residual.
template <int N>
[[gnu::always_inline]] inline double
densityRows(unsigned long runtimeL, const cplx* rho, const cplx* old, cplx* cur, const double* P,
            const cplx* R, const double* G, cplx f, double h, bool realDiagonal, cplx* scratch) {
    const unsigned long L = N > 0 ? N : runtimeL;
    Local<N> local;
    cplx* s = local.get(scratch);
    for (unsigned long a = 0; a < L * L; ++a)
        s[a] = old[a] + rho[a];
    for (unsigned long j = 0; j < L; ++j) {
        const double* Pj = P + j * L;
        const cplx* sj = s + j * L;
        for (unsigned long k = 0; k <= j; ++k) {
            cplx C = 0.0;
            for (unsigned long l = 0; l < L; ++l)
                C += mul(s[l * L + k], Pj[l]) - mul(sj[l], P[l * L + k]);
            if (k < j) {
                const cplx v = rho[j * L + k] + mul(f, C) - mul(mul(R[j * L + k], sj[k]), h);
                cur[j * L + k] = v;
                cur[k * L + j] = std::conj(v);
            } else {
                cplx g = 0.0;
                const double* Gj = G + j * L;
                for (unsigned long l = 0; l < L; ++l)
                    g += Gj[l] * s[l * L + l];
                cplx v = rho[j * L + j] + mul(f, C) + h * g;
                if (realDiagonal)
                    v.imag(0.0);
                cur[j * L + j] = v;
            }
        }
    }
    return residual(L, old, cur);
}

/// Two levels written out: the same iteration with the commutator's terms that vanish left out.
template <>
[[gnu::always_inline]] inline double
densityRows<2>(unsigned long, const cplx* rho, const cplx* old, cplx* cur, const double* P,
               const cplx* R, const double* G, cplx f, double h, bool realDiagonal, cplx*) {
    const cplx s00 = old[0] + rho[0];
    const cplx s01 = old[1] + rho[1];
    const cplx s10 = old[2] + rho[2];
    const cplx s11 = old[3] + rho[3];
    const double p00 = P[0];
    const double p01 = P[1];
    const double p10 = P[2];
    const double p11 = P[3];
    // C = [P, s] on and below the diagonal.
    const cplx C00 = mul(s10, p01) - mul(s01, p10);
    const cplx C10 = mul(s00 - s11, p10) + mul(s10, p11 - p00);
    const cplx C11 = mul(s01, p10) - mul(s10, p01);
    const cplx v10 = rho[2] + mul(f, C10) - mul(mul(R[2], s10), h);
    cplx v00 = rho[0] + mul(f, C00) + h * (G[0] * s00 + G[1] * s11);
    cplx v11 = rho[3] + mul(f, C11) + h * (G[2] * s00 + G[3] * s11);
    if (realDiagonal) {
        v00.imag(0.0);
        v11.imag(0.0);
    }
    return storeTwoLevels(old, cur, v00, v10, v11);
}

// Non-convergence lines: the iteration count and the limit, the step number, and for some
// methods the vertex.
inline std::string notConvergedLines(unsigned long iterations, unsigned long limit, double t,
                                     double dt, long node) {
    const double step = std::trunc(t / dt);
    const auto stepNumber =
        std::isfinite(step) && std::fabs(step) < 2147483647.0 ? static_cast<std::int32_t>(step) : 0;
    std::string text = COM_Integer::toString(static_cast<std::int32_t>(iterations)) +
                       " max:" + COM_Integer::toString(static_cast<std::int32_t>(limit)) + "\n" +
                       "Le predicteur-correcteur ne converge plus, iteration " +
                       COM_Integer::toString(stepNumber) + "\n";
    if (node >= 0)
        text += "i:" + COM_Integer::toString(static_cast<std::int32_t>(node)) + "\n";
    return text;
}

/// The fixed-point iteration of one vertex: step() makes the next iterate and returns its
/// residual; it runs until a residual falls to the convergence rate times the first one (the
/// reference is taken afresh at every vertex), or the limit is reached.
struct Iteration {
    unsigned long count = 0;
    bool converged = false;
};
template <class Step>
[[gnu::always_inline]] inline Iteration iterate(unsigned long limit, double rate, Step&& step) {
    Iteration it;
    double norme0 = 1.0;
    while (it.count < limit) {
        ++it.count;
        const double norme = step();
        if (it.count == 1)
            norme0 = norme;
        if (norme <= rate * norme0) {
            it.converged = true;
            break;
        }
    }
    return it;
}

inline bool isSquare(const LA_RealMatrix* M, unsigned long L) {
    return M != nullptr && M->getLinesNumber() == L && M->getColumnsNumber() == L;
}
inline bool isSquare(const LA_ComplexMatrix* M, unsigned long L) {
    return M != nullptr && M->getLinesNumber() == L && M->getColumnsNumber() == L;
}
/// The polarization term of a two-level density (see polarizationTerm in VT_Bloch.cpp):
/// zeta Re Tr(P M), M(r, r) = sum_j D(r, j) rho(j, j), M(r, j) = -R(r, j) rho(r, j) off it.
[[gnu::always_inline]] inline double twoLevelPolarizationTerm(const cplx* rho, const double* P,
                                                              const cplx* R, const double* D,
                                                              double zeta) {
    const double pop0 = rho[0].real();
    const double pop1 = rho[3].real();
    return zeta * ((D[0] * pop0 + D[1] * pop1) * P[0] - reMul(R[2], rho[2]) * P[1] -
                   reMul(R[1], rho[1]) * P[2] + (D[2] * pop0 + D[3] * pop1) * P[3]);
}
} // namespace vt_bloch

struct VT_Bloch::Solver {
    using cplx = vt_bloch::cplx;

    /// The refusal of a field of more than one component, with the method's line.
    static bool oneComponent(const VT_Field& E, unsigned char method) {
        if (E.getDimension() == 1)
            return true;
        print(VT_Problem::mMethods[method].dimensionLine);
        return false;
    }

    /// The problem's field (null, with a line, when there is none).
    static VT_Field* field(const VT_Bloch& bloch, unsigned char key) {
        const VT_Maxwell* maxwell =
            bloch.mProblem != nullptr ? bloch.mProblem->getMaxwellSystem() : nullptr;
        VT_Field* f = maxwell != nullptr ? maxwell->getField(key) : nullptr;
        if (f == nullptr)
            print("the Bloch equations have no field to work with: the problem's field system "
                  "was not initialized.\n");
        return f;
    }

    /// Everything a coupled solver needs of one class before it changes anything: grid,
    /// dimensionless model, densities covering the medium. False with a line.
    static bool ready(VT_Bloch& bloch, bool withStep, const VT_Field& E, const VT_Field* B) {
        const unsigned long L = mLevelsNumber;
        if (!bloch.settleGrid(withStep))
            return false;
        const COM_Array<LA_RealMatrix>* Ps = bloch.mPsAdim;
        if (Ps == nullptr || Ps->size() == 0 || !vt_bloch::isSquare(Ps->get(0), L) ||
            !vt_bloch::isSquare(bloch.mRelaxNut, L) || !vt_bloch::isSquare(bloch.mRelaxDiag, L) ||
            !vt_bloch::isSquare(bloch.mWAdim, L) || bloch.mOmegaAdim == nullptr ||
            bloch.mOmegaAdim->getDimension() != L) {
            print("the Bloch equations are not initialized for " +
                  COM_Integer::toString(static_cast<std::int32_t>(L)) +
                  " levels: no step is taken.\n");
            return false;
        }
        const auto last = static_cast<unsigned long>(bloch.mILast);
        if (bloch.mDensityLevels != L || bloch.mDensitiesNumber <= last) {
            print("the Bloch equations have no density for every vertex of the medium: no step "
                  "is taken.\n");
            return false;
        }
        if (E.getSize() <= last || (B != nullptr && (B->getSize() <= last || bloch.mIFirst < 1 ||
                                                     B->getDimension() != E.getDimension()))) {
            print("the field does not cover the medium: no step is taken.\n");
            return false;
        }
        return true;
    }

    template <class F> static bool dispatch(unsigned long L, F&& f) {
        switch (L) {
        case 2:
            return f.template operator()<2>();
        case 3:
            return f.template operator()<3>();
        case 4:
            return f.template operator()<4>();
        default:
            return f.template operator()<0>();
        }
    }
};
