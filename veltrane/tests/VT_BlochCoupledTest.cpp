// Tests of the coupled methods' two-level kernel: the vertices taken two at a time in lockstep
// give, bit for bit, the field and densities of the general kernel that takes them one at a time.
#include "MaxwellBlochSetup.h"

#include "VT_Threads.h"

#include <bit>
#include <complex>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace setup;
using cd = std::complex<double>;

std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

/// The form the lockstep kernel takes: populations with a +0.0 imaginary part, rho(0, 1) the
/// conjugate of rho(1, 0), bit for bit.
bool mirrored(const cd* rho) {
    return bits(rho[0].imag()) == 0 && bits(rho[3].imag()) == 0 &&
           bits(rho[1].real()) == bits(rho[2].real()) &&
           bits(rho[1].imag()) == bits(-rho[2].imag());
}

/// One vertex's start: its field, the curl B(i) - B(i - 1) there, and its density
/// (populations p0, p1, coherence rho(1, 0)).
struct Atom {
    double E;
    double curl;
    double p0;
    double p1;
    cd rho10;
};

void mirroredDensity(const Atom& atom, cd* rho) {
    rho[0] = cd(atom.p0, 0.0);
    rho[1] = std::conj(atom.rho10);
    rho[2] = atom.rho10;
    rho[3] = cd(atom.p1, 0.0);
}

/// The same density, its form broken by the sign of one zero (which one depends on variant):
/// a population's imaginary part -0.0, or a zero part of rho(0, 1) that does not mirror the
/// one of rho(1, 0). The general kernel reads the sign of rho(0, 0)'s imaginary part into the
/// coherence's first iterate (through s00 - s11), where it shows in a coherence that stays
/// zero: such a density breaks its form elsewhere.
void unmirroredDensity(const Atom& atom, unsigned long variant, cd* rho) {
    mirroredDensity(atom, rho);
    std::vector<int> ways = {1};
    if (atom.rho10 != 0.0)
        ways.push_back(0);
    if (atom.rho10.imag() == 0.0)
        ways.push_back(2);
    if (atom.rho10.real() == 0.0)
        ways.push_back(3);
    switch (ways[variant % ways.size()]) {
    case 0:
        rho[0].imag(-0.0);
        break;
    case 1:
        rho[3].imag(-0.0);
        break;
    case 2:
        rho[1].imag(-rho[1].imag());
        break;
    default:
        rho[1].real(-rho[1].real());
        break;
    }
}

std::string hex(double v) {
    std::ostringstream out;
    out << std::hexfloat << v;
    return out.str();
}

/// A density's four values, bit for bit.
std::string densityText(const cd* rho) {
    std::string out;
    for (unsigned long e = 0; e < 4; ++e)
        out += " (" + hex(rho[e].real()) + ", " + hex(rho[e].imag()) + ")";
    return out;
}

/// What differs, bit for bit, between vertices i and j: the field and the four density values.
std::string differences(const double* E, const cd* densities, unsigned long i, unsigned long j) {
    std::string out;
    auto compare = [&](const std::string& what, double a, double b) {
        if (bits(a) != bits(b))
            out += " " + what + " " + hex(a) + " vs " + hex(b);
    };
    compare("E", E[i], E[j]);
    const char* names[4] = {"rho(0,0)", "rho(0,1)", "rho(1,0)", "rho(1,1)"};
    for (unsigned long e = 0; e < 4; ++e) {
        compare(std::string(names[e]) + ".real", densities[4 * i + e].real(),
                densities[4 * j + e].real());
        compare(std::string(names[e]) + ".imag", densities[4 * i + e].imag(),
                densities[4 * j + e].imag());
    }
    return out;
}

class BlochCoupledTest : public EngineTest {
protected:
    void TearDown() override {
        VT_Threads::setCount(mThreads);
        EngineTest::TearDown();
    }

    const int mThreads = VT_Threads::count();
};

TEST_F(BlochCoupledTest, TwoLevelVerticesInLockstepGiveTheGeneralKernelsResultsBitForBit) {
    // Vertex k of the medium's first half and vertex n + k of its second half start with one
    // field and one density, in the same curl; one of the two is mirrored (it takes the lockstep
    // kernel) and the other differs from it only by the sign of a zero (it takes the general
    // kernel). The fields differ widely from vertex to vertex, so that the two lanes of a pair
    // converge after different counts; a few twins are swapped, so that each half also holds
    // lone vertices of the other form, which break the pairs and leave a vertex paired with
    // itself. On four threads the chunks' ends break pairs too.
#ifdef __FMA__
    // A build for a processor with fused multiply-adds lets the compiler fuse the two kernels'
    // products differently: their results then differ in the last bit.
    GTEST_SKIP() << "built with fused multiply-adds";
#endif
    const Atom atoms[] = {
        {0.0, 1.0 / 64, 1.0, 0.0, 0.0},           // the ground state
        {1e-3, 1.0 / 64, 0.0, 1.0, 0.0},          // a weak field on the excited state
        {0.5, -1.0 / 32, 0.3, 0.7, {0.2, -0.25}}, // a coherence in a moderate field
        {3.0, 1.0 / 64, 0.5, 0.5, {0.0, 0.3}},    // a strong field: many iterations
        {-1.5, 0.0, 0.8, 0.2, {-0.1, 0.0}},
        {0.0, 0.0, 0.6, 0.4, {0.2, 0.1}}, // no field: the coherence relaxes alone
        {2.0, 1.0 / 64, 1.0, 0.0, 0.0},
        // Coherences that stay zero, where the products by zeros decide the signs.
        {0.0, 0.0, 0.5, 0.5, {0.0, 0.0}},
        {0.0, 0.0, 0.5, 0.5, {-0.0, -0.0}},
        {-0.0, 0.0, 0.5, 0.5, {-0.0, 0.0}},
        {0.0, 0.0, 1.0, 0.0, {0.0, -0.0}},
        {-0.0, 0.0, 0.0, 1.0, {-0.0, -0.0}},
        {0.0, 0.0, 0.0, 1.0, {-0.0, -0.0}},
    };
    constexpr unsigned long atomsCount = sizeof(atoms) / sizeof(atoms[0]);
    auto swapped = [](unsigned long k) { return k % 11 == 5 || k % 11 == 6 || k % 17 == 3; };

    const struct {
        unsigned char method;
        /// The dipole matrix has diagonal terms (the kernel's full products).
        bool diagonal;
        int threads;
    } cases[] = {
        {CN_Z, false, 1}, {CN_Z, false, 4}, {CN_Z, true, 1}, {CN_Z, true, 4},
        {CN_P, false, 1}, {CN_P, false, 4}, {CN_P, true, 1}, {CN_P, true, 4},
        {PC, false, 1},   {PC, false, 4},   {PC, true, 1},   {PC, true, 4},
    };
    // After the first step the twins hold one density: the later steps take the lockstep
    // kernel on both halves, with other partners.
    constexpr unsigned long STEPS = 3;
    for (const auto& c : cases) {
        const std::string name = std::string(methodName(c.method)) +
                                 (c.diagonal ? " with a dipole diagonal" : "") + ", " +
                                 std::to_string(c.threads) + " thread(s)";
        SCOPED_TRACE(name);
        VT_Threads::setCount(c.threads);
        MaxwellBlochSetup s;
        // Enough vertices for four chunks of the thread loop.
        s.milieu->setLength(66 * 1.55e-6);
        ASSERT_TRUE(s.initialize());
        // Detuned levels, transfers both ways and dephasing: every relaxation term at work.
        s.setTransition(1.5 * s.rabi);
        VT_Bloch::getLongitudinalRelaxation()->setValue(1, 0, 0.2 * s.rabi);
        VT_Bloch::getLongitudinalRelaxation()->setValue(0, 1, 0.05 * s.rabi);
        VT_Bloch::setTransversalRelaxation(0.1 * s.rabi);
        // A dense medium: the polarization moves the field well above its last bits.
        VT_Bloch::setAtomsNumber(1e26);
        if (c.diagonal) {
            VT_Bloch::getPolarization(0)->setValue(0, 0, -0.2e-29);
            VT_Bloch::getPolarization(0)->setValue(1, 1, 0.3e-29);
        }
        VT_Bloch::setConvergenceRate(1e-12);
        VT_Bloch::setIterationsMaxNumber(100);
        ASSERT_TRUE(s.initialize());
        ASSERT_NE(s.blochs[0]->getDzeta(), 0.0) << "the atoms act on the field";
        VT_Bloch& bloch = *s.blochs[0];
        const auto first = static_cast<unsigned long>(s.first());
        const unsigned long n = (static_cast<unsigned long>(s.last()) - first + 1) / 2;
        ASSERT_GE(2 * n, 4 * 256) << "four chunks";
        double* E = s.E()->getValues();
        cd* densities = bloch.getDensitiesValues();
        // B(i) - B(i - 1) is the atom's curl, exactly: B holds small multiples of 1 / 64.
        double* B = s.B()->getValues();
        B[0] = 0.0;
        for (unsigned long j = 1; j < s.B()->getSize(); ++j)
            B[j] =
                B[j - 1] +
                (j >= first && j < first + 2 * n ? atoms[(j - first) % n % atomsCount].curl : 0.0);
        for (unsigned long k = 0; k < n; ++k) {
            const Atom& atom = atoms[k % atomsCount];
            const unsigned long i = first + k;
            const unsigned long j = first + n + k;
            E[i] = E[j] = atom.E;
            mirroredDensity(atom, densities + 4 * (swapped(k) ? j : i));
            unmirroredDensity(atom, k / atomsCount, densities + 4 * (swapped(k) ? i : j));
            ASSERT_NE(mirrored(densities + 4 * i), mirrored(densities + 4 * j)) << k;
        }
        const std::vector<cd> start(densities, densities + 4 * bloch.getDensitiesNumber());
        for (unsigned long step = 1; step <= STEPS; ++step) {
            const double t = static_cast<double>(step) * s.dt;
            bool ok = false;
            const std::string out = quiet([&] {
                ok = c.method == CN_Z   ? bloch.solveBlochZiolko(t, s.dt)
                     : c.method == CN_P ? bloch.solveBlochP(t, s.dt)
                                        : bloch.solveBlochPredCorr(t, s.dt);
            });
            ASSERT_TRUE(ok) << "step " << step;
            ASSERT_EQ(out, "") << "step " << step << ": every vertex converges";
            if (step == 1) {
                EXPECT_GT(bloch.getIterMax(), 10u) << "some vertex needs many iterations";
            }
            // Both kernels leave every density mirrored, so the next step takes the lockstep
            // kernel everywhere.
            unsigned long unmirrored = 0;
            unsigned long differing = 0;
            for (unsigned long k = 0; k < n; ++k) {
                const unsigned long i = first + k;
                const unsigned long j = first + n + k;
                for (unsigned long v : {i, j})
                    if (!mirrored(densities + 4 * v) && ++unmirrored <= 5)
                        ADD_FAILURE() << "step " << step << ": vertex " << v << " not mirrored";
                const std::string diff = differences(E, densities, i, j);
                if (!diff.empty() && ++differing <= 5)
                    ADD_FAILURE() << "step " << step << ", vertices " << i << " and " << j
                                  << " (atom " << k % atomsCount << ", started from"
                                  << densityText(start.data() + 4 * i) << " and"
                                  << densityText(start.data() + 4 * j) << "):" << diff;
            }
            EXPECT_EQ(unmirrored, 0u) << "step " << step << ": densities not mirrored";
            EXPECT_EQ(differing, 0u) << "step " << step << ": twins that differ";
        }
        // The steps moved the field and the atoms: the strong field's populations and the
        // coherence that relaxes without a field.
        const unsigned long strong = first + 3;
        const unsigned long relaxing = first + 5;
        EXPECT_NE(E[strong], atoms[3].E);
        EXPECT_NE(densities[4 * strong + 3], start[4 * strong + 3]);
        EXPECT_NE(densities[4 * relaxing + 2], start[4 * relaxing + 2]);
    }
}

} // namespace
