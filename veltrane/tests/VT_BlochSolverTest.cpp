// Tests of the Bloch solvers against physics written down independently: Rabi oscillation of a
// two-level atom in a constant field, free decay at the rates of the relaxation matrices, and
// the invariants of a density matrix (trace, Hermiticity, positivity).
#include "MaxwellBlochSetup.h"

#include "LA_ComplexMatrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace {

using namespace setup;
using cd = std::complex<double>;

struct Invariants {
    double trace = 0.0;
    double hermiticity = 0.0;
    double minPopulation = 1.0;
    double maxPopulation = 0.0;
};

Invariants invariantsOf(const VT_Bloch& bloch, unsigned long i) {
    const unsigned long L = bloch.getDensityLevelsNumber();
    const cd* rho = bloch.getDensityValues(i);
    Invariants out;
    cd trace = 0.0;
    for (unsigned long j = 0; j < L; ++j) {
        trace += rho[j * L + j];
        out.minPopulation = std::min(out.minPopulation, rho[j * L + j].real());
        out.maxPopulation = std::max(out.maxPopulation, rho[j * L + j].real());
        for (unsigned long k = 0; k < L; ++k)
            out.hermiticity =
                std::max(out.hermiticity, std::abs(rho[j * L + k] - std::conj(rho[k * L + j])));
    }
    out.trace = std::abs(trace - 1.0);
    return out;
}

/// Only the Bloch solvers of a step, in the field as it stands (for the methods that also
/// update the field, a field without curl and atoms without coupling keep it as it is).
bool blochStep(MaxwellBlochSetup& s, unsigned char method, unsigned long n, double dt,
               VT_Field& copy) {
    const double t = static_cast<double>(n) * dt;
    bool ok = true;
    for (VT_Bloch* bloch : s.blochs) {
        switch (method) {
        case CN_Z:
            ok = bloch->solveBlochZiolko(t, dt) && ok;
            break;
        case CN_P:
            ok = bloch->solveBlochP(t, dt) && ok;
            break;
        case PC:
            ok = bloch->solveBlochPredCorr(t, dt) && ok;
            break;
        case CN_DTP:
            ok = bloch->solveBlochCrank(t, dt) && ok;
            break;
        case RELAX:
            copy.setValues(*s.E());
            ok = bloch->solveBlochRelaxExtraDiag(t, dt) && ok;
            ok = bloch->solveBlochRelaxDiag(t, dt, copy) && ok;
            break;
        case SPLIT:
            if (n == 1)
                quiet([&] { ok = bloch->solveBlochSplitInit(0.0, dt) && ok; });
            ok = bloch->solveBlochSplit(t, dt) && ok;
            break;
        default:
            ok = false;
        }
    }
    return ok;
}

class BlochSolverTest : public EngineTest {
protected:
    /// A short grid (20 vertices) whose atoms feel the field but do not act on it.
    static void shortGrid(MaxwellBlochSetup& s) {
        s.milieu->setLength(1.55e-6);
        VT_Bloch::setAtomsNumber(0.0);
    }
};

// ------------------------------------------------------------------ Rabi oscillation

/// The exact density of a two-level atom at time t (units of 1 / Rabi frequency) in a constant
/// field E0, levels 0 and delta, dipole matrix ((0, 1), (1, 0)), no relaxation, from the upper
/// level: rho(t) = U rho(0) U^dagger, U = exp(-i H t), H = diag(0, delta) - E0 P (the sign of
/// d rho / dt = i E [P, rho] - i [diag(omega), rho]). With b = (-E0, 0, -delta / 2),
/// H = (delta / 2) I + b . sigma and U = exp(-i delta t / 2) (cos(|b| t) I - i sin(|b| t) b . sigma
/// / |b|): the populations swing at the generalized Rabi frequency 2 |b| = sqrt(delta^2 + 4 E0^2)
/// with amplitude 4 E0^2 / (delta^2 + 4 E0^2).
std::array<cd, 4> twoLevelDensity(double E0, double delta, double t) {
    const double norm = std::hypot(E0, delta / 2.0);
    const double bx = -E0 / norm;
    const double bz = -delta / 2.0 / norm;
    const cd c = std::cos(norm * t);
    const cd s = cd(0.0, -std::sin(norm * t));
    // U without its global phase, which rho does not see.
    const cd U[4] = {c + s * bz, s * bx, s * bx, c - s * bz};
    // rho(0) = |1><1|: rho(j, k) = U(j, 1) conj(U(k, 1)).
    return {U[1] * std::conj(U[1]), U[1] * std::conj(U[3]), U[3] * std::conj(U[1]),
            U[3] * std::conj(U[3])};
}

struct RabiCase {
    unsigned char method;
    unsigned char splitType;
    /// Order of the method in dt on this problem.
    int order;
};

std::string caseName(const RabiCase& c) {
    return std::string(methodName(c.method)) +
           (c.method == SPLIT ? "_" + VT_Bloch::mSplitTypesName[c.splitType + 1] : "");
}

/// A dimensionless time step of 0.04 at 20 grid points per wavelength, from the problem's own
/// formula (the pulse maximum, hence the Rabi frequency, chosen for it), pointsPerWavelength
/// points, and a grid long enough that nothing the ends or the incoming pulse do reaches its
/// middle in tEnd. Returns the Rabi frequency (rad/s).
double stepAndGrid(MaxwellBlochSetup& s, unsigned long pointsPerWavelength, double tEnd) {
    constexpr double dt0 = 0.04;
    const double lambda = s.pulse->getWaveLength();
    // dt = rabi lambda cfl / (20 C), rabi = Emax mu / hbar.
    const double rabi = dt0 * 20.0 * VT_Object::C / (lambda * s.pulse->getCFL());
    s.pulse->setFieldMaxValue(rabi * VT_Object::HBAR / 1e-29);
    s.milieu->setCaracteristicLength(lambda);
    s.milieu->setDiscretizationNumber(pointsPerWavelength);
    const double steps = tEnd / (dt0 * 20.0 / static_cast<double>(pointsPerWavelength));
    // The discrete updates carry a disturbance at most one grid step per time step.
    const double reach = steps + 20.0;
    s.milieu->setLength(2.0 * reach / 0.9 * lambda / static_cast<double>(pointsPerWavelength));
    return rabi;
}

/// The middle vertices of such a grid.
std::vector<unsigned long> middleVertices(const MaxwellBlochSetup& s) {
    const auto middle = static_cast<unsigned long>(s.first() + s.last()) / 2;
    std::vector<unsigned long> out;
    for (unsigned long i = middle - 5; i <= middle + 5; ++i)
        out.push_back(i);
    return out;
}

/// The problem's own steps of one method in a constant field E0 (dimensionless) over a grid
/// long enough that what the ends and the incoming pulse do never reaches its middle, atoms
/// without coupling to the field, levels 0 and delta, no relaxation; the time step dt comes
/// from the problem's own formula (pointsPerWavelength grid points per wavelength, the pulse
/// maximum chosen so that dt0 is the step at 20 points). Returns the largest error of the
/// middle vertices' densities against twoLevelDensity over [0, tEnd], and checks the
/// invariants there.
double rabiError(const RabiCase& c, unsigned long pointsPerWavelength, double E0, double delta,
                 double tEnd) {
    MaxwellBlochSetup s;
    VT_Bloch::setSplitType(c.splitType);
    VT_Bloch::setAtomsNumber(0.0);
    MaxwellBlochSetup::withoutRelaxation();
    MaxwellBlochSetup::startIn(1);
    const double rabi = stepAndGrid(s, pointsPerWavelength, tEnd);
    s.setTransition(delta * rabi);
    EXPECT_TRUE(s.initialize());
    EXPECT_NEAR(s.rabi, rabi, 1e-9 * rabi);
    for (unsigned long i = 0; i < s.vertices(); ++i)
        s.E()->getValues()[i] = E0;
    const auto middle = static_cast<unsigned long>(s.first() + s.last()) / 2;
    const std::string name = caseName(c);
    double worst = 0.0;
    for (unsigned long n = 1; static_cast<double>(n) * s.dt <= tEnd + 1e-9; ++n) {
        if (!s.step(c.method, n)) {
            ADD_FAILURE() << name << " step " << n << " failed";
            break;
        }
        const VT_Bloch& bloch = *s.blochs[0];
        const double t = static_cast<double>(n) * s.dt;
        const std::array<cd, 4> expected = twoLevelDensity(E0, delta, t);
        for (unsigned long i : middleVertices(s)) {
            const Invariants inv = invariantsOf(bloch, i);
            EXPECT_LT(inv.trace, 1e-12) << name << " t " << t;
            EXPECT_LT(inv.hermiticity, 1e-12) << name << " t " << t;
            EXPECT_GT(inv.minPopulation, -1e-12) << name << " t " << t;
            EXPECT_LT(inv.maxPopulation, 1.0 + 1e-12) << name << " t " << t;
            // Every vertex there holds the same atom in the same field.
            EXPECT_EQ(bloch.getDensityValues(i)[0], bloch.getDensityValues(middle)[0]) << name;
        }
        // Populations, and the coherence in modulus and phase.
        const cd* rho = bloch.getDensityValues(middle);
        for (int e = 0; e < 4; ++e)
            worst = std::max(worst, std::abs(rho[e] - expected[e]));
    }
    return worst;
}

TEST_F(BlochSolverTest, EverySolverFollowsTheGeneralizedRabiOscillation) {
    VT_Bloch::setConvergenceRate(1e-13);
    // The split method's Lie orders ("hrn", "rnh") do not commute the field step with the free
    // evolution of detuned levels: they are of first order; the other methods of second.
    const RabiCase cases[] = {{CN_Z, 0, 2},
                              {CN_P, 0, 2},
                              {CN_DTP, 0, 2},
                              {RELAX, 0, 2},
                              {PC, 0, 2},
                              {SPLIT, VT_Bloch::HRN_SPLIT_TYPE, 1},
                              {SPLIT, VT_Bloch::RNH_SPLIT_TYPE, 1},
                              {SPLIT, VT_Bloch::HRNH_SPLIT_TYPE, 2},
                              {SPLIT, VT_Bloch::RNHRN_SPLIT_TYPE, 2}};
    // Resonant (degenerate levels) and detuned: delta 1.5, E0 1, generalized Rabi frequency
    // 2.5; over one period of the populations.
    const double deltas[] = {0.0, 1.5};
    for (const RabiCase& c : cases)
        for (double delta : deltas) {
            const double period = 2.0 * M_PI / std::sqrt(delta * delta + 4.0);
            const double coarse = rabiError(c, 20, 1.0, delta, period);
            const double fine = rabiError(c, 40, 1.0, delta, period);
            const double expected = c.order == 2 ? 4.0 : 2.0;
            EXPECT_LT(coarse, c.order == 2 ? 4e-3 : 0.1) << caseName(c) << " delta " << delta;
            // Degenerate levels leave the split steps nothing to miss.
            if (c.order == 1 && delta == 0.0)
                continue;
            EXPECT_NEAR(coarse / fine, expected, 0.15 * expected)
                << caseName(c) << " delta " << delta << ": error " << coarse << " then " << fine
                << " at half the step";
        }
}

// ------------------------------------------------------------------ relaxation alone

namespace relaxation {
// Physical inputs (SI): levels 0 and OMEGA1, the rate A from level 0 into level 1, the
// transverse rate GAMMA, at a temperature where detailed balance gives a downward rate
// comparable to A.
constexpr double OMEGA1 = 4e14;
constexpr double A = 2e14;
constexpr double GAMMA = 5e13;
constexpr double TEMPERATURE = 3000.0;
const cd RHO10(0.2, -0.1);
constexpr double P1 = 0.7;
} // namespace relaxation

/// Largest deviation, over [0, tEnd], of the vertices' densities from the analytic free
/// decay (no field) that the relaxation matrices state: with a = A, b = exp(beta (omega_0 -
/// omega_1)) A (detailed balance), the populations obey dp/dt = R p, R = ((-a, b), (a, -b)),
/// so p_1 relaxes to a / (a + b) at the rate a + b; the coherence rho_10 decays as
/// exp(-((a + b) / 2 + 2 gamma + i omega_1) t), or as exp(-(gamma + i omega_1) t) for "pc",
/// whose coherences take the transverse rate alone.
double relaxationError(unsigned char method, unsigned long pointsPerWavelength, double tEnd) {
    using namespace relaxation;
    MaxwellBlochSetup s;
    stepAndGrid(s, pointsPerWavelength, tEnd);
    VT_Bloch::setAtomsNumber(0.0);
    VT_Bloch::setTemperature(TEMPERATURE);
    VT_Bloch::setTransversalRelaxation(GAMMA);
    VT_Bloch::getLongitudinalRelaxation()->initValues(0.0);
    VT_Bloch::getLongitudinalRelaxation()->setValue(1, 0, A);
    s.setTransition(OMEGA1);
    LA_ComplexMatrix* rho0 = VT_Bloch::getInitialDensity();
    rho0->setValue(0, 0, 1.0 - P1);
    rho0->setValue(1, 1, P1);
    rho0->setValue(1, 0, RHO10);
    rho0->setValue(0, 1, std::conj(RHO10));
    EXPECT_TRUE(s.initialize());

    // Everything in units of the Rabi frequency, as the solvers see it.
    const double beta = 1.0546e-34 / (1.381e-23 * TEMPERATURE);
    const double a = A / s.rabi;
    const double b = std::exp(beta * (0.0 - OMEGA1)) * A / s.rabi;
    const double omega = OMEGA1 / s.rabi;
    const double gamma = GAMMA / s.rabi;
    const cd decay = method == PC ? cd(gamma, omega) : cd((a + b) / 2.0 + 2.0 * gamma, omega);
    const double p1Final = a / (a + b);

    double worst = 0.0;
    for (unsigned long n = 1; static_cast<double>(n) * s.dt <= tEnd + 1e-9; ++n) {
        if (!s.step(method, n)) {
            ADD_FAILURE() << methodName(method) << " step " << n << " failed";
            break;
        }
        const double t = static_cast<double>(n) * s.dt;
        const double p1 = p1Final + (P1 - p1Final) * std::exp(-(a + b) * t);
        const cd rho10 = RHO10 * std::exp(-decay * t);
        for (unsigned long i : middleVertices(s)) {
            const cd* rho = s.blochs[0]->getDensityValues(i);
            worst = std::max({worst, std::abs(rho[3] - p1), std::abs(rho[0] - (1.0 - p1)),
                              std::abs(rho[2] - rho10), std::abs(rho[1] - std::conj(rho10))});
        }
    }
    return worst;
}

TEST_F(BlochSolverTest, WithoutFieldPopulationsAndCoherencesDecayAtTheStatedRates) {
    VT_Bloch::setConvergenceRate(1e-13);
    for (unsigned char method : allMethods()) {
        const double coarse = relaxationError(method, 20, 4.0);
        const double fine = relaxationError(method, 40, 4.0);
        EXPECT_LT(coarse, 5e-4) << methodName(method);
        // The split method's exponentials are exact for the coherences and of fourth order for
        // the populations; the others are of second order.
        if (method == SPLIT)
            EXPECT_LT(coarse, 1e-7) << methodName(method);
        else
            EXPECT_NEAR(coarse / fine, 4.0, 0.5)
                << methodName(method) << ": " << coarse << ", " << fine;
    }
}

// ------------------------------------------------------------------ frequency classes

/// A weak pulse through a short medium, coupled to the field, with `classes` classes of one
/// frequency: the field and every class's densities after `steps` steps.
struct Snapshot {
    std::vector<double> field;
    std::vector<std::vector<cd>> densities;
};

Snapshot weakPulse(unsigned char method, unsigned long classes, unsigned long steps) {
    MaxwellBlochSetup s(classes);
    s.milieu->setLength(10 * 1.5e-6);
    s.milieu->setStartingPosition(20.0);
    s.pulse->setIncidentFieldsType(VT_IncidentFields::PACKAGE_TYPE);
    s.pulse->setWavePackageDuration(10e-15);
    s.pulse->setFieldMaxValue(1e8);
    s.setTransition(s.pulse->getOmega0());
    VT_Bloch::setAtomsNumber(4e25);
    VT_Bloch::setTransversalRelaxation(5e13);
    MaxwellBlochSetup::startIn(0);
    EXPECT_TRUE(s.initialize());
    EXPECT_TRUE(s.run(method, steps)) << methodName(method);
    Snapshot out;
    out.field.assign(s.E()->getValues(), s.E()->getValues() + s.vertices());
    for (const VT_Bloch* bloch : s.blochs) {
        const cd* rho = bloch->getDensitiesValues();
        out.densities.emplace_back(rho, rho + 4 * bloch->getDensitiesNumber());
    }
    return out;
}

TEST_F(BlochSolverTest, ClassesOfOneFrequencyActAsOneClass) {
    // Iterations carried to convergence (the test compares squared changes), so that the
    // result does not depend on when the test of each vertex is met.
    VT_Bloch::setConvergenceRate(1e-24);
    for (unsigned char method : allMethods()) {
        const Snapshot one = weakPulse(method, 1, 250);
        const Snapshot three = weakPulse(method, 3, 250);
        double scale = 0.0;
        for (double e : one.field)
            scale = std::max(scale, std::abs(e));
        ASSERT_GT(scale, 0.1) << methodName(method) << ": the pulse has entered";
        ASSERT_EQ(three.field.size(), one.field.size());
        for (unsigned long i = 0; i < one.field.size(); ++i)
            ASSERT_NEAR(three.field[i], one.field[i], 1e-10 * scale)
                << methodName(method) << " " << i;
        for (const std::vector<cd>& densities : three.densities)
            for (unsigned long k = 0; k < densities.size(); ++k)
                ASSERT_NEAR(std::abs(densities[k] - one.densities[0][k]), 0.0, 1e-10)
                    << methodName(method) << " " << k;
        // The pulse did move the atoms.
        double excited = 0.0;
        for (unsigned long k = 3; k < one.densities[0].size(); k += 4)
            excited = std::max(excited, one.densities[0][k].real());
        EXPECT_GT(excited, 1e-6) << methodName(method);
    }
}

// ------------------------------------------------------------------ split propagator

/// (I - A)(I + A)^-1 by Gauss-Jordan elimination with partial pivoting.
std::vector<cd> cayleyByInversion(const std::vector<cd>& A, unsigned long L) {
    std::vector<cd> left(L * L);
    std::vector<cd> inverse(L * L);
    for (unsigned long j = 0; j < L; ++j)
        for (unsigned long k = 0; k < L; ++k) {
            left[j * L + k] = (j == k ? 1.0 : 0.0) + A[j * L + k];
            inverse[j * L + k] = j == k ? 1.0 : 0.0;
        }
    for (unsigned long c = 0; c < L; ++c) {
        unsigned long pivot = c;
        for (unsigned long r = c + 1; r < L; ++r)
            if (std::abs(left[r * L + c]) > std::abs(left[pivot * L + c]))
                pivot = r;
        for (unsigned long k = 0; k < L; ++k) {
            std::swap(left[c * L + k], left[pivot * L + k]);
            std::swap(inverse[c * L + k], inverse[pivot * L + k]);
        }
        const cd p = left[c * L + c];
        for (unsigned long k = 0; k < L; ++k) {
            left[c * L + k] /= p;
            inverse[c * L + k] /= p;
        }
        for (unsigned long r = 0; r < L; ++r) {
            if (r == c)
                continue;
            const cd f = left[r * L + c];
            for (unsigned long k = 0; k < L; ++k) {
                left[r * L + k] -= f * left[c * L + k];
                inverse[r * L + k] -= f * inverse[c * L + k];
            }
        }
    }
    std::vector<cd> M(L * L);
    for (unsigned long j = 0; j < L; ++j)
        for (unsigned long k = 0; k < L; ++k)
            for (unsigned long l = 0; l < L; ++l)
                M[j * L + k] += ((j == l ? 1.0 : 0.0) - A[j * L + l]) * inverse[l * L + k];
    return M;
}

TEST_F(BlochSolverTest, TheSplitPropagatorIsTheCayleyTransformOfTheField) {
    unsigned seed = 12345;
    auto random = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 20001) / 10000.0 - 1.0;
    };
    for (unsigned long L = 2; L <= 4; ++L) {
        for (unsigned long d = 1; d <= 2; ++d) {
            VT_Bloch::setLevelsNumber(L);
            MaxwellBlochSetup s;
            s.milieu->setLength(1.55e-6);
            s.maxwell->setDimension(d);
            s.blochs[0]->setPolarizationsSize(d);
            // Symmetric dipole matrices with a zero diagonal, as transitions between levels.
            for (unsigned long c = 0; c < d; ++c) {
                LA_RealMatrix* P = VT_Bloch::getPolarization(c);
                for (unsigned long j = 0; j < L; ++j)
                    for (unsigned long k = 0; k < j; ++k) {
                        // Some positive, so that the dipole scale is not 0.
                        const double v =
                            1e-29 * (j == 1 && k == 0 ? 0.5 + std::abs(random()) : random());
                        P->setValue(static_cast<std::uint32_t>(j), static_cast<std::uint32_t>(k),
                                    v);
                        P->setValue(static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(j),
                                    v);
                    }
            }
            ASSERT_TRUE(s.initialize());
            bool ready = false;
            quiet([&] { ready = s.blochs[0]->solveBlochSplitInit(0.0, 0.7); });
            ASSERT_TRUE(ready);
            const double E[2] = {0.9 * random(), 1.3 * random()};
            const cd eps(0.0, 0.35);
            LA_ComplexMatrix* M = LA_ComplexMatrix::New(1, 1);
            ASSERT_TRUE(s.blochs[0]->solveBlochSplitInitH(eps, d, E, *M));
            std::vector<cd> A(L * L);
            for (unsigned long c = 0; c < d; ++c) {
                const LA_RealMatrix* P = s.blochs[0]->getPolarizationsAdim()->get(c);
                for (unsigned long e = 0; e < L * L; ++e)
                    A[e] += eps * E[c] * P->getValues()[e];
            }
            const std::vector<cd> expected = cayleyByInversion(A, L);
            ASSERT_EQ(M->getLinesNumber(), L);
            ASSERT_EQ(M->getColumnsNumber(), L);
            for (unsigned long e = 0; e < L * L; ++e)
                EXPECT_NEAR(std::abs(M->getValues()[e] - expected[e]), 0.0, 1e-14)
                    << L << " levels, " << d << " components, element " << e;
            // Unitary: M^dagger M = I.
            for (unsigned long j = 0; j < L; ++j)
                for (unsigned long k = 0; k < L; ++k) {
                    cd sum = 0.0;
                    for (unsigned long l = 0; l < L; ++l)
                        sum += std::conj(M->getValues()[l * L + j]) * M->getValues()[l * L + k];
                    EXPECT_NEAR(std::abs(sum - (j == k ? 1.0 : 0.0)), 0.0, 1e-14);
                }
            M->Delete();
        }
    }
}

TEST_F(BlochSolverTest, TheSplitMethodRefusesLevelCountsItHasNoPropagatorFor) {
    for (unsigned long L : {1ul, 5ul}) {
        VT_Bloch::setLevelsNumber(L);
        MaxwellBlochSetup s;
        s.milieu->setLength(1.55e-6);
        VT_Bloch::getPolarization(0)->setValue(0, 0, 1e-29);
        ASSERT_TRUE(s.initialize());
        const std::vector<cd> before(s.blochs[0]->getDensitiesValues(),
                                     s.blochs[0]->getDensitiesValues() + L * L * s.vertices());
        const std::string line = "FATAL ERROR: No more than 4 levels for the splitting !! " +
                                 std::to_string(L) + " used.\n";
        bool ok = true;
        EXPECT_EQ(quiet([&] { ok = s.blochs[0]->solveBlochSplitInit(0.0, 0.1); }), line);
        EXPECT_FALSE(ok);
        EXPECT_EQ(quiet([&] { ok = s.blochs[0]->solveBlochSplit(0.1, 0.1); }), line);
        EXPECT_FALSE(ok);
        LA_ComplexMatrix* M = LA_ComplexMatrix::New(1, 1);
        const double E = 1.0;
        EXPECT_EQ(quiet([&] { ok = s.blochs[0]->solveBlochSplitInitH(cd(0, 0.05), 1, &E, *M); }),
                  line);
        EXPECT_FALSE(ok);
        EXPECT_EQ(M->getLinesNumber(), 1u) << "left untouched";
        M->Delete();
        EXPECT_EQ(std::vector<cd>(s.blochs[0]->getDensitiesValues(),
                                  s.blochs[0]->getDensitiesValues() + L * L * s.vertices()),
                  before);
    }
}

TEST_F(BlochSolverTest, SplitRelaxationKeepsTheEquilibriumOfANonPauliModel) {
    // Equilibre: each population departs from the equilibrium vector at its own rate W(e, e).
    MaxwellBlochSetup s;
    s.milieu->setLength(1.55e-6);
    VT_Bloch::setAtomsNumber(0.0);
    VT_Bloch::setRelaxationType(VT_Bloch::EQUILIBRE_RELAXATION_TYPE);
    LA_RealMatrix* W = VT_Bloch::getLongitudinalRelaxation();
    W->initValues(0.0);
    W->setValue(0, 0, -2e14);
    W->setValue(1, 1, -1e14);
    LA_RealVector* rhoE = VT_Bloch::getEquilibriumDensity();
    rhoE->setValue(0, 0.8);
    rhoE->setValue(1, 0.2);
    LA_ComplexMatrix* rho0 = VT_Bloch::getInitialDensity();
    rho0->setValue(0, 0, 0.8);
    rho0->setValue(1, 1, 0.2);
    // No field: a step that comes later than the run.
    s.pulse->setIncidentFieldsType(VT_IncidentFields::MARCHE_TYPE);
    ASSERT_TRUE(s.initialize());
    const unsigned long probe = static_cast<unsigned long>(s.first());
    // Starting at the equilibrium, the populations stay there exactly.
    ASSERT_TRUE(s.run(SPLIT, 20));
    EXPECT_EQ(s.blochs[0]->getDensityValues(probe)[0], cd(0.8));
    EXPECT_EQ(s.blochs[0]->getDensityValues(probe)[3], cd(0.2));
    // Away from it, they return to it at their own rates.
    cd* rho = s.blochs[0]->getDensityValues(probe);
    rho[0] = 0.3;
    rho[3] = 0.7;
    const double t = 40 * s.dt;
    ASSERT_TRUE(s.run(SPLIT, 21, 60, [](unsigned long) {}));
    EXPECT_NEAR(rho[0].real(), 0.8 + (0.3 - 0.8) * std::exp(-2e14 / s.rabi * t), 1e-8);
    EXPECT_NEAR(rho[3].real(), 0.2 + (0.7 - 0.2) * std::exp(-1e14 / s.rabi * t), 1e-8);
}

/// exp(tau A) of an L x L matrix by its Taylor series, carried far past double precision for
/// |tau A| of order 1.
std::vector<double> exponentialByTaylor(const double* A, unsigned long L, double tau) {
    std::vector<double> sum(L * L);
    std::vector<double> term(L * L);
    for (unsigned long j = 0; j < L; ++j)
        sum[j * L + j] = term[j * L + j] = 1.0;
    for (int n = 1; n <= 40; ++n) {
        std::vector<double> next(L * L);
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < L; ++k)
                for (unsigned long l = 0; l < L; ++l)
                    next[j * L + k] += tau / n * A[j * L + l] * term[l * L + k];
        term = next;
        for (unsigned long e = 0; e < L * L; ++e)
            sum[e] += term[e];
    }
    return sum;
}

/// rho = M^dagger rho M, written out in full.
void fieldStepByHand(const LA_ComplexMatrix& M, LA_ComplexMatrix& rho) {
    const unsigned long L = rho.getLinesNumber();
    const cd* m = M.getValues();
    cd* r = rho.getValues();
    std::vector<cd> T(L * L);
    for (unsigned long j = 0; j < L; ++j)
        for (unsigned long k = 0; k < L; ++k)
            for (unsigned long l = 0; l < L; ++l)
                T[j * L + k] += r[j * L + l] * m[l * L + k];
    for (unsigned long j = 0; j < L; ++j)
        for (unsigned long k = 0; k < L; ++k) {
            cd v = 0.0;
            for (unsigned long l = 0; l < L; ++l)
                v += std::conj(m[l * L + j]) * T[l * L + k];
            r[j * L + k] = v;
        }
}

TEST_F(BlochSolverTest, EverySplitTypeTakesItsStepsInItsOwnOrder) {
    // Three levels with transfers, dephasing and distinct frequencies, in a field, from a
    // density with populations and coherences: the field step and the relaxation step do not
    // commute, so the order of the steps shows in the result.
    VT_Bloch::setLevelsNumber(3);
    MaxwellBlochSetup s;
    s.milieu->setLength(1.55e-6);
    VT_Bloch::setAtomsNumber(0.0);
    LA_RealMatrix* P = VT_Bloch::getPolarization(0);
    const double p[9] = {0.0, 1.0, 0.3, 1.0, 0.0, 0.6, 0.3, 0.6, 0.0};
    for (unsigned long e = 0; e < 9; ++e)
        P->getValues()[e] = 1e-29 * p[e];
    s.blochs[0]->getLevelsFrequency()->setValue(1, 3e14);
    s.blochs[0]->getLevelsFrequency()->setValue(2, 7e14);
    LA_RealMatrix* W = VT_Bloch::getLongitudinalRelaxation();
    W->initValues(0.0);
    W->setValue(1, 0, 6e14);
    W->setValue(2, 1, 3e14);
    W->setValue(0, 2, 2e14);
    VT_Bloch::setTransversalRelaxation(2e14);
    const cd rho0[9] = {0.5, cd(0.1, 0.2),  cd(0.05, -0.1), cd(0.1, -0.2),
                        0.3, cd(0.0, 0.07), cd(0.05, 0.1),  cd(0.0, -0.07),
                        0.2};
    std::copy(rho0, rho0 + 9, VT_Bloch::getInitialDensity()->getValues());
    ASSERT_TRUE(s.initialize());
    const unsigned long probe = static_cast<unsigned long>(s.first()) + 1;
    for (unsigned long i = 0; i < s.vertices(); ++i)
        s.E()->getValues()[i] = 1.0;
    const double E = s.E()->getValues()[probe];
    const double dt = 0.4;

    // H: one field step over tauH; R: one relaxation step over tauR. "wrong" is another order
    // of the same steps, which the step must not match.
    const struct {
        unsigned char type;
        const char* name;
        const char* order;
        const char* wrong;
        double tauH;
        double tauR;
    } cases[] = {
        {VT_Bloch::HRN_SPLIT_TYPE, "hrn", "HR", "RH", dt, dt},
        {VT_Bloch::RNH_SPLIT_TYPE, "rnh", "RH", "HR", dt, dt},
        {VT_Bloch::HRNH_SPLIT_TYPE, "hrnh", "HRH", "HHR", dt / 2.0, dt},
        {VT_Bloch::RNHRN_SPLIT_TYPE, "rnhrn", "RHR", "RRH", dt, dt / 2.0},
        // A type outside the table steps as "hrn".
        {7, "7", "HR", "RH", dt, dt},
    };
    LA_ComplexMatrix* start = LA_ComplexMatrix::New(3, 3);
    std::copy(rho0, rho0 + 9, start->getValues());
    LA_ComplexMatrix* M = LA_ComplexMatrix::New(3, 3);
    LA_RealVector* D = LA_RealVector::New(3);
    for (const auto& c : cases) {
        VT_Bloch::setSplitType(c.type);
        bool ready = false;
        quiet([&] { ready = s.blochs[0]->solveBlochSplitInit(0.0, dt); });
        ASSERT_TRUE(ready) << c.name;
        // The population propagator spans one relaxation step (to the order of its Runge-Kutta
        // construction); the steps' lengths differ by far more.
        const std::vector<double> expA =
            exponentialByTaylor(s.blochs[0]->getRelaxDiag()->getValues(), 3, c.tauR);
        for (unsigned long e = 0; e < 9; ++e)
            EXPECT_NEAR(s.blochs[0]->getExpA()->getValues()[e], expA[e], 1e-3)
                << c.name << " " << e;
        s.blochs[0]->setDensity(*start, probe);
        ASSERT_TRUE(s.blochs[0]->solveBlochSplitInitH(cd(0.0, c.tauH / 2.0), 1, &E, *M));
        auto compose = [&](const char* order) {
            LA_ComplexMatrix* rho = LA_ComplexMatrix::New(*start);
            for (const char* step = order; *step != '\0'; ++step) {
                if (*step == 'H')
                    fieldStepByHand(*M, *rho);
                else
                    EXPECT_TRUE(s.blochs[0]->solveBlochSplitRn(c.tauR, *rho, *D));
            }
            std::vector<cd> out(rho->getValues(), rho->getValues() + 9);
            rho->Delete();
            return out;
        };
        const std::vector<cd> expected = compose(c.order);
        const std::vector<cd> wrong = compose(c.wrong);
        ASSERT_TRUE(s.blochs[0]->solveBlochSplit(dt, dt)) << c.name;
        const cd* rho = s.blochs[0]->getDensityValues(probe);
        double error = 0.0;
        double apart = 0.0;
        for (unsigned long e = 0; e < 9; ++e) {
            error = std::max(error, std::abs(rho[e] - expected[e]));
            apart = std::max(apart, std::abs(rho[e] - wrong[e]));
        }
        EXPECT_LT(error, 1e-13) << c.name << " against its order " << c.order;
        EXPECT_GT(apart, 1e-3) << c.name << " against the order " << c.wrong;
    }
    D->Delete();
    M->Delete();
    start->Delete();
}

// ------------------------------------------------------------------ iterations and failures

/// Atoms without coupling on a short grid in a constant field, starting in level 1.
void constantField(MaxwellBlochSetup& s, double E0) {
    s.milieu->setLength(1.55e-6);
    VT_Bloch::setAtomsNumber(0.0);
    s.setTransition(0.0);
    MaxwellBlochSetup::withoutRelaxation();
    MaxwellBlochSetup::startIn(1);
    ASSERT_TRUE(s.initialize());
    for (unsigned long i = 0; i < s.vertices(); ++i)
        s.E()->getValues()[i] = E0;
}

std::vector<cd> densityAt(const VT_Bloch& bloch, unsigned long i) {
    const unsigned long L = bloch.getDensityLevelsNumber();
    return std::vector<cd>(bloch.getDensityValues(i), bloch.getDensityValues(i) + L * L);
}

std::vector<cd> allDensities(const VT_Bloch& bloch) {
    const unsigned long L = bloch.getDensityLevelsNumber();
    return std::vector<cd>(bloch.getDensitiesValues(),
                           bloch.getDensitiesValues() + bloch.getDensitiesNumber() * L * L);
}

TEST_F(BlochSolverTest, ThePopulationHalfOfRelaxReadsNoField) {
    // The field's share of the populations' change is taken with the coherences: whatever
    // field the population half is handed, it relaxes the populations alone.
    MaxwellBlochSetup s;
    constantField(s, 1.0);
    VT_Bloch::getLongitudinalRelaxation()->setValue(1, 0, 3e13);
    ASSERT_TRUE(s.initialize());
    for (unsigned long i = 0; i < s.vertices(); ++i)
        s.E()->getValues()[i] = 1.0;
    ASSERT_TRUE(s.blochs[0]->solveBlochRelaxExtraDiag(0.1, 0.1));
    const std::vector<cd> half = allDensities(*s.blochs[0]);
    std::vector<std::vector<cd>> after;
    for (double E : {0.0, 7.0}) {
        VT_Field* field = VT_Field::New(*s.E());
        for (unsigned long i = 0; i < field->getSize(); ++i)
            field->getValues()[i] = E;
        std::copy(half.begin(), half.end(), s.blochs[0]->getDensitiesValues());
        EXPECT_TRUE(s.blochs[0]->solveBlochRelaxDiag(0.1, 0.1, *field));
        after.push_back(allDensities(*s.blochs[0]));
        field->Delete();
    }
    EXPECT_EQ(after[0], after[1]);
    EXPECT_NE(after[0], half) << "the populations relax";
}

TEST_F(BlochSolverTest, TheTwoLevelRelaxStepIsTheFixedPointOfItsIteration) {
    // Relax's own step solves the two-level coherence half directly; the solver's halves
    // iterate it. Detuned, relaxing atoms from a density with coherences, in a field that
    // differs from vertex to vertex: iterated to a tight convergence, both reach one density.
    MaxwellBlochSetup s;
    s.milieu->setLength(1.55e-6);
    VT_Bloch::setAtomsNumber(0.0);
    ASSERT_TRUE(s.initialize());
    s.setTransition(1.5 * s.rabi);
    VT_Bloch::getLongitudinalRelaxation()->setValue(1, 0, 0.2 * s.rabi);
    VT_Bloch::getLongitudinalRelaxation()->setValue(0, 1, 0.05 * s.rabi);
    VT_Bloch::setTransversalRelaxation(0.1 * s.rabi);
    VT_Bloch::getPolarization(0)->setValue(1, 1, 0.3e-29);
    const cd rho0[4] = {0.3, cd(0.2, -0.25), cd(0.2, 0.25), 0.7};
    std::copy(rho0, rho0 + 4, VT_Bloch::getInitialDensity()->getValues());
    VT_Bloch::setConvergenceRate(1e-24);
    VT_Bloch::setIterationsMaxNumber(200);
    ASSERT_TRUE(s.initialize());
    VT_Bloch& bloch = *s.blochs[0];
    for (unsigned long i = 0; i < s.vertices(); ++i)
        s.E()->getValues()[i] =
            -2.0 + 4.0 * static_cast<double>(i) / static_cast<double>(s.vertices());
    const std::vector<cd> start = allDensities(bloch);
    std::vector<double> S(s.vertices());
    std::vector<std::vector<cd>> after;
    for (bool direct : {true, false}) {
        std::copy(start.begin(), start.end(), bloch.getDensitiesValues());
        for (unsigned long n = 1; n <= 10; ++n) {
            const double t = static_cast<double>(n) * s.dt;
            if (direct) {
                ASSERT_TRUE(bloch.relaxStep(*s.E(), t, s.dt, 1.0, S.data(), true));
            } else {
                ASSERT_TRUE(bloch.solveBlochRelaxExtraDiag(t, s.dt));
                ASSERT_TRUE(bloch.solveBlochRelaxDiag(t, s.dt, *s.E()));
            }
        }
        after.push_back(allDensities(bloch));
    }
    ASSERT_EQ(after[0].size(), after[1].size());
    double moved = 0.0;
    for (std::size_t e = 0; e < after[0].size(); ++e) {
        EXPECT_NEAR(std::abs(after[0][e] - after[1][e]), 0.0, 1e-12) << "element " << e;
        moved = std::max(moved, std::abs(after[0][e] - start[e]));
    }
    EXPECT_GT(moved, 0.05);
}

TEST_F(BlochSolverTest, CoupledSolversRefuseATwoComponentField) {
    const struct {
        unsigned char method;
        const char* line;
    } cases[] = {
        {CN_Z, "Bloch Ziolko  method  not implemented for a field dimension superior to 1 \n"},
        {CN_P, "Bloch P  method  not implemented for a field dimension superior to 1 \n"},
        {PC, "Bloch Predictor Corrector  method  not implemented for a field dimension superior "
             "to 1 \n"},
        {CN_DTP, "Bloch Crank Nicholson method  not implemented for a field dimension superior "
                 "to 1 \n"},
        {RELAX, "Bloch Relaxation method  not implemented for a field dimension superior to 1 \n"
                "Bloch Relaxation method  not implemented for a field dimension superior to 1 \n"},
    };
    for (const auto& c : cases) {
        MaxwellBlochSetup s;
        s.maxwell->setDimension(2);
        s.blochs[0]->setPolarizationsSize(2);
        constantField(s, 0.0);
        for (unsigned long k = 0; k < 2 * s.vertices(); ++k)
            s.E()->getValues()[k] = 0.5;
        const std::vector<cd> before = allDensities(*s.blochs[0]);
        VT_Field* copy = VT_Field::New(*s.E());
        bool ok = true;
        EXPECT_EQ(quiet([&] { ok = blochStep(s, c.method, 1, 0.1, *copy); }), c.line)
            << methodName(c.method);
        EXPECT_FALSE(ok) << methodName(c.method);
        EXPECT_EQ(allDensities(*s.blochs[0]), before) << methodName(c.method);
        for (unsigned long k = 0; k < 2 * s.vertices(); ++k)
            ASSERT_EQ(s.E()->getValues()[k], 0.5) << methodName(c.method);
        copy->Delete();
    }
}

TEST_F(BlochSolverTest, NonConvergenceIsReportedOnlyWhenTheLastIterationMissesTheTest) {
    for (unsigned char method : {CN_Z, CN_P, PC, CN_DTP}) {
        // How many iterations the vertices need at most.
        unsigned long needed = 0;
        {
            MaxwellBlochSetup s;
            constantField(s, 1.0);
            VT_Field* copy = VT_Field::New(*s.E());
            ASSERT_TRUE(blochStep(s, method, 1, 0.1, *copy));
            needed = s.blochs[0]->getIterMax();
            copy->Delete();
        }
        ASSERT_GT(needed, 2u) << methodName(method);
        // Allowed exactly that many: every vertex meets the test at its last iteration.
        VT_Bloch::setIterationsMaxNumber(needed);
        {
            MaxwellBlochSetup s;
            constantField(s, 1.0);
            VT_Field* copy = VT_Field::New(*s.E());
            bool ok = false;
            EXPECT_EQ(quiet([&] { ok = blochStep(s, method, 1, 0.1, *copy); }), "")
                << methodName(method);
            EXPECT_TRUE(ok);
            EXPECT_EQ(s.blochs[0]->getIterMax(), needed);
            copy->Delete();
        }
        // One fewer: every vertex reports, and pc stops at the first.
        VT_Bloch::setIterationsMaxNumber(needed - 1);
        {
            MaxwellBlochSetup s;
            constantField(s, 1.0);
            VT_Field* copy = VT_Field::New(*s.E());
            bool ok = true;
            const std::string out = quiet([&] { ok = blochStep(s, method, 7, 0.1, *copy); });
            std::string lines = std::to_string(needed - 1) + " max:" + std::to_string(needed - 1) +
                                "\nLe predicteur-correcteur ne converge plus, iteration 7\n";
            const unsigned long vertices = static_cast<unsigned long>(s.last() - s.first() + 1);
            if (method == PC) {
                EXPECT_EQ(out, lines);
                EXPECT_FALSE(ok);
            } else {
                std::string expected;
                for (unsigned long i = 0; i < vertices; ++i)
                    expected +=
                        lines +
                        (method == CN_DTP
                             ? "i:" + std::to_string(s.first() + static_cast<long>(i)) + "\n"
                             : "");
                EXPECT_EQ(out, expected) << methodName(method);
                EXPECT_TRUE(ok);
            }
            copy->Delete();
        }
        VT_Bloch::setIterationsMaxNumber(50);
    }
}

TEST_F(BlochSolverTest, WithoutIterationsNothingMoves) {
    VT_Bloch::setIterationsMaxNumber(0);
    for (unsigned char method : {CN_Z, CN_P, CN_DTP, RELAX}) {
        MaxwellBlochSetup s;
        constantField(s, 1.0);
        const std::vector<cd> before = allDensities(*s.blochs[0]);
        VT_Field* copy = VT_Field::New(*s.E());
        bool ok = false;
        const std::string out = quiet([&] { ok = blochStep(s, method, 1, 0.1, *copy); });
        EXPECT_TRUE(ok) << methodName(method);
        EXPECT_EQ(allDensities(*s.blochs[0]), before) << methodName(method);
        EXPECT_NE(out.find("0 max:0\n"), std::string::npos) << methodName(method);
        for (unsigned long i = 0; i < s.vertices(); ++i)
            ASSERT_EQ(s.E()->getValues()[i], 1.0);
        copy->Delete();
    }
    MaxwellBlochSetup s;
    constantField(s, 1.0);
    VT_Field* copy = VT_Field::New(*s.E());
    bool ok = true;
    quiet([&] { ok = blochStep(s, PC, 1, 0.1, *copy); });
    EXPECT_FALSE(ok) << "pc does not go on from a vertex it could not solve";
    copy->Delete();
}

TEST_F(BlochSolverTest, EveryVertexMeasuresConvergenceAgainstItsOwnFirstChange) {
    // A strong field at the first vertex of the medium and a weak one at the others: measured
    // against the strong vertex's first change, the weak vertices would stop after one
    // iteration; measured against their own, they reach their own precision.
    VT_Bloch::setConvergenceRate(1e-8);
    for (unsigned char method : {CN_P, CN_DTP}) {
        std::vector<cd> uniform;
        {
            MaxwellBlochSetup s;
            constantField(s, 1e-3);
            VT_Field* copy = VT_Field::New(*s.E());
            ASSERT_TRUE(blochStep(s, method, 1, 0.1, *copy));
            uniform = densityAt(*s.blochs[0], static_cast<unsigned long>(s.first()) + 1);
            copy->Delete();
        }
        MaxwellBlochSetup s;
        constantField(s, 1e-3);
        s.E()->getValues()[s.first()] = 5.0;
        VT_Field* copy = VT_Field::New(*s.E());
        ASSERT_TRUE(blochStep(s, method, 1, 0.1, *copy));
        const std::vector<cd> mixed =
            densityAt(*s.blochs[0], static_cast<unsigned long>(s.first()) + 1);
        for (unsigned long k = 0; k < 4; ++k)
            EXPECT_EQ(mixed[k], uniform[k]) << methodName(method) << " " << k;
        copy->Delete();
    }
}

// ------------------------------------------------------------------ polarization terms

TEST_F(BlochSolverTest, ThePolarizationTermIsTheRateOfChangeOfTheDipoleMoment) {
    // Three levels, transfers between them, a dipole matrix with diagonal elements, and a
    // density with populations and coherences: mDzeta d Re Tr(P_c rho) / dt, with d rho / dt
    // = -R o rho off the diagonal and D times the populations on it.
    VT_Bloch::setLevelsNumber(3);
    MaxwellBlochSetup s;
    s.milieu->setLength(1.55e-6);
    s.maxwell->setDimension(2);
    s.blochs[0]->setPolarizationsSize(2);
    const double p0[9] = {0.3, 1.0, 0.2, 1.0, -0.4, 0.5, 0.2, 0.5, 0.1};
    const double p1[9] = {0.0, 0.2, 0.7, 0.2, 0.6, 0.0, 0.7, 0.0, 0.0};
    for (unsigned long e = 0; e < 9; ++e) {
        VT_Bloch::getPolarization(0)->getValues()[e] = 1e-29 * p0[e];
        VT_Bloch::getPolarization(1)->getValues()[e] = 1e-29 * p1[e];
    }
    s.blochs[0]->getLevelsFrequency()->setValue(2, 2.1e15);
    LA_RealMatrix* W = VT_Bloch::getLongitudinalRelaxation();
    W->setValue(2, 0, 3e13);
    W->setValue(1, 2, 5e13);
    ASSERT_TRUE(s.initialize());
    const cd rho[9] = {0.5, cd(0.1, 0.2),  cd(0.05, -0.1), cd(0.1, -0.2),
                       0.3, cd(0.0, 0.07), cd(0.05, 0.1),  cd(0.0, -0.07),
                       0.2};
    LA_ComplexMatrix* density = LA_ComplexMatrix::New(3, 3);
    std::copy(rho, rho + 9, density->getValues());
    s.blochs[0]->setDensity(*density, 5);

    const LA_ComplexMatrix& R = *s.blochs[0]->getRelaxNut();
    const LA_RealMatrix& D = *s.blochs[0]->getRelaxDiag();
    cd rate[9];
    for (unsigned long j = 0; j < 3; ++j)
        for (unsigned long k = 0; k < 3; ++k) {
            if (j != k) {
                rate[j * 3 + k] = -R.getValue(j, k) * rho[j * 3 + k];
                continue;
            }
            for (unsigned long l = 0; l < 3; ++l)
                rate[j * 3 + j] += D.getValue(j, l) * rho[l * 3 + l];
        }
    LA_RealVector* res = LA_RealVector::New(2);
    const double E[2] = {0.3, 0.4};
    s.blochs[0]->computePolarizationTermAtIndex(5, E, *res);
    for (unsigned long c = 0; c < 2; ++c) {
        const LA_RealMatrix& P = *s.blochs[0]->getPolarizationsAdim()->get(c);
        double expected = 0.0;
        for (unsigned long k = 0; k < 3; ++k)
            for (unsigned long l = 0; l < 3; ++l)
                expected += P.getValue(k, l) * rate[l * 3 + k].real();
        expected *= s.blochs[0]->getDzeta();
        EXPECT_NEAR(res->getValue(c), expected, 1e-12 * std::abs(expected)) << c;
    }
    s.blochs[0]->computePolarizationTerm(*density, E, *res);
    EXPECT_NEAR(s.blochs[0]->computePolarizationTerm(*density), res->getValue(0), 1e-15);
    // A vertex without a density gives no term.
    s.blochs[0]->computePolarizationTermAtIndex(100000, E, *res);
    EXPECT_EQ(res->getValue(0), 0.0);
    EXPECT_EQ(res->getValue(1), 0.0);
    res->Delete();
    density->Delete();
}

TEST_F(BlochSolverTest, TheCurlTermOfTheMediumComesFromB) {
    MaxwellBlochSetup s;
    s.milieu->setLength(1.55e-6);
    ASSERT_TRUE(s.initialize());
    double* B = s.B()->getValues();
    for (unsigned long j = 0; j < s.B()->getSize(); ++j)
        B[j] = 0.1 * static_cast<double>(j * j);
    VT_Field* sm = VT_Field::New();
    s.blochs[0]->computeVTSecundMember(0.0, 0.25, *sm);
    const auto first = static_cast<unsigned long>(s.first());
    const auto last = static_cast<unsigned long>(s.last());
    ASSERT_EQ(sm->getSize(), last - first + 1);
    ASSERT_EQ(sm->getDimension(), 1u);
    for (unsigned long k = 0; k <= last - first; ++k)
        EXPECT_DOUBLE_EQ(sm->getValue(k, 0), -(0.25 / s.dz()) * (B[first + k] - B[first + k - 1]));
    EXPECT_EQ(s.blochs[0]->getDz(), s.dz());
    sm->Delete();
}

TEST_F(BlochSolverTest, TheProblemsStepAdvancesEveryClassWithTheField) {
    for (unsigned char method : {CN_Z, CN_P, PC}) {
        MaxwellBlochSetup s(2);
        s.milieu->setLength(1.55e-6);
        MaxwellBlochSetup::startIn(1);
        ASSERT_TRUE(s.initialize());
        for (unsigned long i = 0; i < s.vertices(); ++i)
            s.E()->getValues()[i] = 0.5;
        const std::vector<cd> before = allDensities(*s.blochs[0]);
        // A class's own solver advances that class alone.
        const double t = s.dt;
        const bool ok = method == CN_Z   ? s.blochs[1]->solveBlochZiolko(t, s.dt)
                        : method == CN_P ? s.blochs[1]->solveBlochP(t, s.dt)
                                         : s.blochs[1]->solveBlochPredCorr(t, s.dt);
        EXPECT_TRUE(ok);
        EXPECT_NE(allDensities(*s.blochs[1]), before) << methodName(method);
        EXPECT_EQ(allDensities(*s.blochs[0]), before) << methodName(method);
        // The problem's step moves both with the field, and records both iteration counts.
        ASSERT_TRUE(s.initialize());
        for (unsigned long i = 0; i < s.vertices(); ++i)
            s.E()->getValues()[i] = 0.5;
        ASSERT_TRUE(s.step(method, 1));
        EXPECT_NE(allDensities(*s.blochs[1]), before) << methodName(method);
        EXPECT_EQ(allDensities(*s.blochs[1]), allDensities(*s.blochs[0])) << methodName(method);
        EXPECT_GT(s.blochs[1]->getIterMax(), 1u) << methodName(method);
        EXPECT_EQ(s.blochs[1]->getIterMax(), s.blochs[0]->getIterMax()) << methodName(method);
        EXPECT_NE(s.E()->getValues()[s.first()], 0.5) << methodName(method);
    }
}

} // namespace
