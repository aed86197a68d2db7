// Tests of CN_dtP's two-level kernel: the vertices taken two at a time in lockstep give, bit for
// bit, the densities, iteration counts and lines of the general kernel that takes them one at a
// time.
#include "MaxwellBlochSetup.h"
#include "VT_BlochSolver.h"

#include "VT_Threads.h"

#include <algorithm>
#include <bit>
#include <complex>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace setup;
using cd = std::complex<double>;

std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

std::string hex(double v) {
    std::ostringstream out;
    out << std::hexfloat << v;
    return out.str();
}

/// What differs, bit for bit, between two densities of two levels.
std::string differences(const cd* got, const cd* expected) {
    const char* names[4] = {"rho(0,0)", "rho(0,1)", "rho(1,0)", "rho(1,1)"};
    std::string out;
    for (unsigned long e = 0; e < 4; ++e)
        for (const bool real : {true, false}) {
            const double a = real ? got[e].real() : got[e].imag();
            const double b = real ? expected[e].real() : expected[e].imag();
            if (bits(a) != bits(b))
                out += std::string(" ") + names[e] + (real ? ".real " : ".imag ") + hex(a) +
                       " vs " + hex(b);
        }
    return out;
}

/// One vertex's start: its field, populations p0 and p1, coherence rho(1, 0), and how its
/// density leaves the form that the lockstep kernel takes (None: it has that form).
enum class Break {
    None,
    ImaginaryPopulation0,
    ImaginaryPopulation1,
    NegativeZeroPopulation0,
    UnmirroredZero,
    UnmirroredReal,
    UnmirroredImaginary,
    Population0Imaginary
};
struct Atom {
    double E;
    double p0;
    double p1;
    cd rho10;
    Break form;
};

void density(const Atom& atom, cd* rho) {
    rho[0] = cd(atom.p0, 0.0);
    rho[1] = std::conj(atom.rho10);
    rho[2] = atom.rho10;
    rho[3] = cd(atom.p1, 0.0);
    switch (atom.form) {
    case Break::None:
        break;
    case Break::ImaginaryPopulation0:
        rho[0].imag(-0.0);
        break;
    case Break::ImaginaryPopulation1:
        rho[3].imag(-0.0);
        break;
    case Break::NegativeZeroPopulation0:
        rho[0].real(-0.0);
        break;
    case Break::UnmirroredZero:
        rho[1].imag(-rho[1].imag());
        break;
    case Break::UnmirroredReal:
        rho[1] += 1e-3;
        break;
    case Break::UnmirroredImaginary:
        rho[1] += cd(0.0, 2e-3);
        break;
    case Break::Population0Imaginary:
        rho[0].imag(1e-3);
        break;
    }
}

/// The step of one vertex by the general kernel of two levels, as the solver takes a vertex
/// alone; rho becomes the new density.
vt_bloch::Iteration generalStep(cd* rho, double E, const double* P, const cd* R, const double* D,
                                double dt, double dz) {
    cd buffers[8];
    cd* cur = buffers;
    cd* old = buffers + 4;
    std::copy_n(rho, 4, cur);
    const double h = dt / 2.0;
    const cd f(0.0, h * E);
    const vt_bloch::Iteration it =
        vt_bloch::iterate(VT_Bloch::getIterationsMaxNumber(), VT_Bloch::getConvergenceRate(), [&] {
            std::swap(cur, old);
            return vt_bloch::densityRows<2>(2, rho, old, cur, P, R, D, f, h, false, nullptr) * dz *
                   dz;
        });
    std::copy_n(cur, 4, rho);
    return it;
}

class BlochDensityTest : public EngineTest {
protected:
    void TearDown() override {
        VT_Threads::setCount(mThreads);
        EngineTest::TearDown();
    }

    const int mThreads = VT_Threads::count();
};

TEST_F(BlochDensityTest, TwoLevelCrankVerticesInLockstepGiveTheGeneralKernelsResultsBitForBit) {
    // Every vertex of the medium starts from one of the atoms below, in turn; the steps of the
    // solver are compared with the general kernel's steps of each vertex alone. The fields
    // differ widely from vertex to vertex, so that the two lanes of a pair converge after
    // different counts; the densities out of the kernel's form take the general kernel in the
    // solver too, and break the pairs, leaving vertices paired with themselves. On four threads
    // the chunks' ends break pairs too.
#ifdef __FMA__
    // A build for a processor with fused multiply-adds lets the compiler fuse the two kernels'
    // products differently: their results then differ in the last bit.
    GTEST_SKIP() << "built with fused multiply-adds";
#endif
    const Atom atoms[] = {
        {0.0, 1.0, 0.0, 0.0, Break::None}, // the ground state: no change, one iteration
        {1e-3, 0.0, 1.0, 0.0, Break::None},
        {0.5, 0.3, 0.7, {0.2, -0.25}, Break::None},
        {3.0, 0.5, 0.5, {0.0, 0.3}, Break::None}, // a strong field: many iterations
        {-1.5, 0.8, 0.2, {-0.1, 0.0}, Break::None},
        {0.0, 0.6, 0.4, {0.2, 0.1}, Break::ImaginaryPopulation1},
        {2.0, 1.0, 0.0, 0.0, Break::None},
        {-0.7, 0.25, 0.75, {0.3, 0.2}, Break::ImaginaryPopulation0},
        {0.0, 0.6, 0.4, {0.2, 0.1}, Break::None}, // no field: the coherence relaxes alone
        {1.2, 0.45, 0.55, {-0.2, 0.05}, Break::UnmirroredReal},
        {-0.3, 0.55, 0.45, {0.1, -0.05}, Break::UnmirroredImaginary},
        // Coherences and fields that are zeros, where the products by zeros decide the signs.
        {0.0, 0.5, 0.5, {0.0, 0.0}, Break::None},
        {0.0, 0.5, 0.5, {-0.0, -0.0}, Break::None},
        {-0.0, 0.5, 0.5, {-0.0, 0.0}, Break::None},
        {0.0, 1.0, 0.0, {0.0, -0.0}, Break::None},
        {-0.0, 0.0, 1.0, {-0.0, -0.0}, Break::None},
        {0.0, 0.0, 1.0, {-0.0, -0.0}, Break::NegativeZeroPopulation0},
        {0.4, 0.5, 0.5, {0.0, -0.0}, Break::UnmirroredZero},
        {-0.0, 1.0, 0.0, {0.0, 0.0}, Break::Population0Imaginary},
        {0.9, 0.5, 0.5, {0.0, 0.0}, Break::None}, // equal populations in a field
        {-0.0, 0.5, 0.5, {0.0, -0.0}, Break::None},
        {-0.5, 1.0, -0.0, {0.3, 0.0}, Break::None},
        // No atoms at all.
        {0.0, 0.0, 0.0, {0.0, 0.0}, Break::None},
        {0.0, 0.0, 0.0, {-0.0, -0.0}, Break::NegativeZeroPopulation0},
    };
    constexpr unsigned long atomsCount = sizeof(atoms) / sizeof(atoms[0]);

    // The dipole matrices (dimensionless) and the relaxation: the usual dipole (no diagonal,
    // the lockstep kernel without the commutator's terms in its diagonal), one with a
    // diagonal, one whose diagonal is of one value, a weak coupling and a negative one (the
    // kernel with those terms), and a matrix that is not symmetric (the general kernel for
    // every vertex). Cascade relaxation leaves zeros in the population matrix.
    struct Dipole {
        const char* name;
        double P[4];
    };
    const Dipole usual{"the usual dipole", {0.0, 1.0, 1.0, 0.0}};
    const Dipole diagonal{"a dipole with a diagonal", {-0.2, 1.0, 1.0, 0.3}};
    const Dipole even{"a dipole whose diagonal is of one value", {0.4, 1.0, 1.0, 0.4}};
    const Dipole weak{"a weak dipole", {0.0, 0.4, 0.4, 0.0}};
    const Dipole negative{"a negative dipole", {0.0, -1.0, -1.0, 0.0}};
    const Dipole skew{"a dipole that is not symmetric", {0.0, 1.0, 0.9, 0.0}};
    const struct {
        const Dipole& dipole;
        bool cascade;
        unsigned long iterations;
        double rate;
        int threads;
    } cases[] = {
        {usual, false, 100, 1e-12, 1},
        {usual, false, 100, 1e-12, 4},
        {usual, true, 100, 1e-12, 1},
        {usual, true, 100, 1e-12, 4},
        {diagonal, false, 100, 1e-12, 1},
        {diagonal, false, 100, 1e-12, 4},
        {even, true, 100, 1e-12, 4},
        {weak, false, 100, 1e-12, 4},
        {negative, false, 100, 1e-12, 1},
        {negative, true, 100, 1e-12, 4},
        {skew, false, 100, 1e-12, 4},
        // Vertices that reach the limit, with their lines, and the single iteration.
        {usual, false, 3, 1e-14, 1},
        {usual, false, 3, 1e-14, 4},
        {diagonal, true, 3, 1e-14, 4},
        {usual, false, 1, 1e-12, 4},
        // No iteration allowed: nothing moves, every vertex has its lines.
        {usual, false, 0, 1e-12, 4},
    };
    constexpr unsigned long STEPS = 3;
    for (const auto& c : cases) {
        const std::string name = std::string(c.dipole.name) +
                                 (c.cascade ? ", cascade relaxation" : ", Pauli relaxation") +
                                 ", " + std::to_string(c.iterations) + " iterations at most, " +
                                 std::to_string(c.threads) + " thread(s)";
        SCOPED_TRACE(name);
        VT_Threads::setCount(c.threads);
        MaxwellBlochSetup s;
        // Enough vertices for four chunks of the thread loop.
        s.milieu->setLength(66 * 1.55e-6);
        // Detuned levels, transfers both ways (one way for cascade) and dephasing.
        s.setTransition(1.5e15);
        VT_Bloch::getLongitudinalRelaxation()->setValue(1, 0, c.cascade ? 0.0 : 2e14);
        VT_Bloch::getLongitudinalRelaxation()->setValue(0, 1, 5e13);
        VT_Bloch::setRelaxationType(c.cascade ? VT_Bloch::CASCADE_RELAXATION_TYPE
                                              : VT_Bloch::PAULI_RELAXATION_TYPE);
        VT_Bloch::setTransversalRelaxation(1e14);
        VT_Bloch::setConvergenceRate(c.rate);
        VT_Bloch::setIterationsMaxNumber(c.iterations);
        ASSERT_TRUE(s.initialize());
        VT_Bloch& bloch = *s.blochs[0];
        std::copy_n(c.dipole.P, 4, bloch.getPolarizationsAdim()->get(0)->getValues());
        const double* P = bloch.getPolarizationsAdim()->get(0)->getValues();
        const cd* R = bloch.getRelaxNut()->getValues();
        const double* D = bloch.getRelaxDiag()->getValues();
        if (c.cascade) {
            ASSERT_EQ(D[0], 0.0) << "level 0 loses nothing";
        }
        const auto first = static_cast<unsigned long>(s.first());
        const auto last = static_cast<unsigned long>(s.last());
        ASSERT_GE(last - first + 1, 4 * 256) << "four chunks";
        double* E = s.E()->getValues();
        cd* densities = bloch.getDensitiesValues();
        for (unsigned long i = first; i <= last; ++i) {
            const Atom& atom = atoms[(i - first) % atomsCount];
            E[i] = atom.E;
            density(atom, densities + 4 * i);
        }
        std::vector<cd> expected(densities, densities + 4 * bloch.getDensitiesNumber());
        const double dz = s.dz();
        for (unsigned long step = 1; step <= STEPS; ++step) {
            const double t = static_cast<double>(step) * s.dt;
            unsigned long iterMax = 0;
            std::string lines;
            for (unsigned long i = first; i <= last; ++i) {
                const vt_bloch::Iteration it =
                    generalStep(expected.data() + 4 * i, E[i], P, R, D, s.dt, dz);
                iterMax = std::max(iterMax, it.count);
                if (!it.converged)
                    lines += vt_bloch::notConvergedLines(it.count, c.iterations, t, s.dt,
                                                         static_cast<long>(i));
            }
            bool ok = false;
            const std::string out = quiet([&] { ok = bloch.solveBlochCrank(t, s.dt); });
            ASSERT_TRUE(ok) << "step " << step;
            EXPECT_EQ(bloch.getIterMax(), iterMax) << "step " << step;
            EXPECT_EQ(out, lines) << "step " << step;
            // Every vertex of the grid: those out of the medium keep their densities.
            unsigned long differing = 0;
            for (unsigned long i = 0; i < bloch.getDensitiesNumber(); ++i) {
                const std::string diff = differences(densities + 4 * i, expected.data() + 4 * i);
                if (!diff.empty() && ++differing <= 5)
                    ADD_FAILURE() << "step " << step << ", vertex " << i
                                  << (i < first || i > last
                                          ? std::string(" (out of the medium)")
                                          : " (atom " + std::to_string((i - first) % atomsCount) +
                                                ")")
                                  << ":" << diff;
            }
            EXPECT_EQ(differing, 0u) << "step " << step << ": vertices that differ";
            if (c.iterations >= 100 && step == 1) {
                EXPECT_GT(iterMax, 10u) << "some vertex needs many iterations";
            }
        }
        // The steps moved the atoms, unless no iteration was allowed.
        const unsigned long strong = first + 3;
        const unsigned long relaxing = first + 8;
        EXPECT_EQ(densities[4 * strong + 3] != cd(atoms[3].p1, 0.0), c.iterations > 0);
        EXPECT_EQ(densities[4 * relaxing + 2] != atoms[8].rho10, c.iterations > 0);
    }
}

} // namespace
