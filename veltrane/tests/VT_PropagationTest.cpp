// Tests of the coupled field and atoms against the linear optics of a two-level medium: a weak
// continuous wave is absorbed by a ground-state medium and amplified by an inverted one as the
// medium's susceptibility states (Beer's law and the linear dispersion), in every method.
#include "MaxwellBlochSetup.h"

#include <cmath>
#include <complex>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace setup;
using cd = std::complex<double>;

/// Linear susceptibility (SI, per unit of N mu^2 / (eps0 hbar)) of two-level atoms with
/// population difference w = rho_00 - rho_11, transition omega0, coherence damping Gamma, at
/// the angular frequency omega, counter-rotating part included: the steady state of
/// d rho_10 / dt = -(Gamma + i omega0) rho_10 + i (mu E / hbar) w.
cd susceptibility(double omega, double omega0, double Gamma, double w) {
    const cd i(0.0, 1.0);
    return i * w * (1.0 / (Gamma + i * (omega0 - omega)) - 1.0 / (Gamma - i * (omega0 + omega)));
}

struct Wave {
    cd atFirst;
    cd atSecond;
};

/// A weak continuous wave ("sinus", 1e7 V/m) entering a medium of about 10 wavelengths, 40 grid
/// points per wavelength; returns its complex amplitude at two vertices 5 wavelengths apart
/// inside the medium, once steady.
Wave continuousWave(unsigned char method, double atoms, double detuning, unsigned long lower) {
    const auto splitType = VT_Bloch::getSplitType();
    MaxwellBlochSetup s;
    const double lambda = 1.5e-6;
    s.milieu->setLength(14 * lambda);
    s.milieu->setDiscretizationNumber(40);
    s.pulse->setIncidentFieldsType(VT_IncidentFields::SINUS_TYPE);
    s.pulse->setFieldMaxValue(1e7);
    const double omega = s.pulse->getOmega0();
    s.setTransition(omega + detuning);
    VT_Bloch::setAtomsNumber(atoms);
    VT_Bloch::getLongitudinalRelaxation()->initValues(0.0);
    // Coherences damped at 0.1 omega: pc takes the transverse rate as it is, the others twice.
    VT_Bloch::setTransversalRelaxation((method == PC ? 0.1 : 0.05) * omega);
    VT_Bloch::setSplitType(splitType);
    MaxwellBlochSetup::startIn(lower == 0 ? 0 : 1);
    EXPECT_TRUE(s.initialize());
    const unsigned long perWavelength = s.milieu->getDiscretizationNumber();
    const unsigned long z1 = static_cast<unsigned long>(s.first()) + 3 * perWavelength;
    const unsigned long z2 = z1 + 5 * perWavelength;
    const double w = s.pulse->getOmega0Adim();
    const auto period = static_cast<unsigned long>(std::lround(2 * M_PI / (w * s.dt)));
    const unsigned long window = 4 * period;
    const unsigned long steps = static_cast<unsigned long>(z2 * s.dz() / s.dt) + 12 * period;
    Wave wave;
    const double* E = s.E()->getValues();
    const double* B = s.B()->getValues();
    // The forward wave (E + B) / 2 alone: the medium's ends reflect a little, and the field
    // standing between them would blur the ratio. After step n, E holds time n dt and B, one
    // half step behind, (n - 1/2) dt; B at a vertex is the mean of its two lines.
    EXPECT_TRUE(s.run(method, 1, steps, [&](unsigned long n) {
        if (n + window <= steps)
            return;
        const double t = static_cast<double>(n) * s.dt;
        const double scale = 1.0 / static_cast<double>(window);
        const cd phaseE = std::exp(cd(0.0, w * t)) * scale;
        const cd phaseB = std::exp(cd(0.0, w * (t - 0.5 * s.dt))) * scale;
        wave.atFirst += E[z1] * phaseE + 0.5 * (B[z1 - 1] + B[z1]) * phaseB;
        wave.atSecond += E[z2] * phaseE + 0.5 * (B[z2 - 1] + B[z2]) * phaseB;
    })) << methodName(method);
    return wave;
}

struct Solver {
    unsigned char method;
    unsigned char splitType;
    /// Largest relative error of the complex logarithm of the amplitude ratio.
    double tolerance;
};

std::string solverName(const Solver& solver) {
    static const char* const orders[] = {"hrn", "rnh", "hrnh", "rnhrn"};
    return std::string(methodName(solver.method)) +
           (solver.method == SPLIT ? std::string("_") + orders[solver.splitType] : "");
}

void PrintTo(const Solver& solver, std::ostream* out) {
    *out << solverName(solver);
}

class PropagationTest : public EngineTest, public ::testing::WithParamInterface<Solver> {};

// The wave's amplitude from one vertex to the other, against the exact ratio exp(i (k - k0) z)
// with k = k0 sqrt(1 + N mu^2 chi / (eps0 hbar)), both taken relative to vacuum so that the
// grid's own dispersion drops out: absorption in a ground-state medium (Beer's law), the same
// gain in an inverted one, and the dispersion of a detuned transition.
TEST_P(PropagationTest, AWeakWaveFollowsTheLinearSusceptibility) {
    const Solver solver = GetParam();
    VT_Bloch::setSplitType(solver.splitType);
    const double lambda = 1.5e-6;
    const double omega = 2 * M_PI * VT_Object::C / lambda;
    const double Gamma = 0.1 * omega;
    const double atoms = 4e25;
    const double strength = atoms * 1e-29 * 1e-29 / (VT_Object::EPS0 * VT_Object::HBAR);
    const double distance = 5 * lambda;
    const double k0 = omega / VT_Object::C;

    const Wave vacuum = continuousWave(solver.method, 0.0, 0.0, 0);
    struct Case {
        double detuning;
        unsigned long lower;
    };
    for (const Case& c : {Case{0.0, 0}, Case{0.0, 1}, Case{0.1 * omega, 0}}) {
        const Wave medium = continuousWave(solver.method, atoms, c.detuning, c.lower);
        const double w = c.lower == 0 ? 1.0 : -1.0;
        const cd k =
            k0 * std::sqrt(1.0 + strength * susceptibility(omega, omega + c.detuning, Gamma, w));
        const cd expected = std::exp(cd(0.0, 1.0) * (k - k0) * distance);
        const cd measured = (medium.atSecond / medium.atFirst) / (vacuum.atSecond / vacuum.atFirst);
        const std::string label = solverName(solver) + (c.lower == 0 ? " ground" : " inverted") +
                                  (c.detuning != 0 ? " detuned" : "");
        if (c.detuning == 0) {
            EXPECT_EQ(std::abs(measured) < 1.0, c.lower == 0) << label << ": " << measured;
        }
        EXPECT_LT(std::abs(std::log(measured / expected)),
                  solver.tolerance * std::abs(std::log(expected)))
            << label << ": measured " << measured << ", expected " << expected;
    }
}

// The split method's Lie orders ("hrn", "rnh") are of first order in dt, its symmetric ones
// ("hrnh", "rnhrn") of second order.
INSTANTIATE_TEST_SUITE_P(EveryMethod, PropagationTest,
                         ::testing::Values(Solver{CN_Z, 0, 0.03}, Solver{CN_P, 0, 0.03},
                                           Solver{CN_DTP, 0, 0.03}, Solver{RELAX, 0, 0.03},
                                           Solver{PC, 0, 0.03},
                                           Solver{SPLIT, VT_Bloch::HRN_SPLIT_TYPE, 0.1},
                                           Solver{SPLIT, VT_Bloch::RNH_SPLIT_TYPE, 0.1},
                                           Solver{SPLIT, VT_Bloch::HRNH_SPLIT_TYPE, 0.02},
                                           Solver{SPLIT, VT_Bloch::RNHRN_SPLIT_TYPE, 0.02}),
                         [](const auto& info) { return solverName(info.param); });

// ------------------------------------------------------------------ a weak pulse

/// Energy (sum of E^2 dt) of a weak six-cycle pulse recorded behind a medium of 8 wavelengths
/// whose atoms start in `level`; no atoms when `atoms` is 0.
double transmittedEnergy(unsigned char method, double atoms, unsigned long level) {
    MaxwellBlochSetup s;
    const double lambda = 1.5e-6;
    s.milieu->setLength(12 * lambda);
    s.milieu->setStartingPosition(15.0);
    s.milieu->setEndingPosition(82.0);
    s.pulse->setIncidentFieldsType(VT_IncidentFields::PACKAGE_TYPE);
    s.pulse->setWavePackageDuration(30e-15);
    s.pulse->setFieldMaxValue(1e7);
    s.setTransition(s.pulse->getOmega0());
    VT_Bloch::setAtomsNumber(atoms);
    VT_Bloch::getLongitudinalRelaxation()->initValues(0.0);
    VT_Bloch::setTransversalRelaxation((method == PC ? 2.0 : 1.0) * 2e13);
    MaxwellBlochSetup::startIn(level);
    EXPECT_TRUE(s.initialize());
    const unsigned long probe = s.vertices() - 4;
    const double T = s.pulse->getWavePackageDurationAdim();
    const auto steps = static_cast<unsigned long>((probe * s.dz() + 1.5 * T) / s.dt);
    double energy = 0.0;
    EXPECT_TRUE(s.run(method, 1, steps, [&](unsigned long) {
        energy += s.E()->getValues()[probe] * s.E()->getValues()[probe] * s.dt;
    })) << methodName(method);
    return energy;
}

using WeakPulseTest = EngineTest;

TEST_F(WeakPulseTest, AGroundStateMediumAbsorbsAWeakPulseAndAnInvertedOneAmplifiesIt) {
    // Every method on the same physics (pc's coherences damped at the same rate as the
    // others'): the transmissions agree.
    std::vector<double> grounds;
    std::vector<double> inverteds;
    for (unsigned char method : allMethods()) {
        const double vacuum = transmittedEnergy(method, 0.0, 0);
        const double ground = transmittedEnergy(method, 4e25, 0) / vacuum;
        const double inverted = transmittedEnergy(method, 4e25, 1) / vacuum;
        EXPECT_LT(ground, 0.9) << methodName(method);
        EXPECT_GT(inverted, 1.1) << methodName(method);
        grounds.push_back(ground);
        inverteds.push_back(inverted);
    }
    for (unsigned long m = 1; m < grounds.size(); ++m) {
        EXPECT_NEAR(grounds[m] / grounds[0], 1.0, 0.05) << methodName(allMethods()[m]);
        EXPECT_NEAR(inverteds[m] / inverteds[0], 1.0, 0.1) << methodName(allMethods()[m]);
    }
}

// ------------------------------------------------------------------ pulse-area theorem

struct AreaRun {
    /// Energy at a vertex deep in the medium over that near its entrance.
    double transmission = 0.0;
    /// Largest upper population at the deep vertex, and the one left behind the pulse.
    double peakUpper = 0.0;
    double finalUpper = 1.0;
    /// Largest departure of the deep vertex's density from trace 1 and from Hermiticity.
    double trace = 0.0;
    double hermiticity = 0.0;
    /// The pulse's area (the modulus of its component at the carrier, sum of E exp(i omega0 t)
    /// dt) at the deep vertex over that at the vertex near the entrance, and the ratio that
    /// the linear susceptibility of the atoms gives over the distance between them.
    double areaRatio = 0.0;
    double beerRatio = 0.0;
};

/// A sech pulse ("SIT", width tau = T / 20) of area area2pi x 2 pi, carrier 8 times the Rabi
/// frequency of a 2 pi pulse, resonant with atoms in the ground state, without relaxation but
/// for a damping Gamma (1/s) of the coherence, through a medium of 42 wavelengths.
AreaRun sechPulse(unsigned char method, double area2pi, double Gamma = 0.0) {
    MaxwellBlochSetup s;
    const double lambda = 1.5e-6;
    const double omega0 = 2 * M_PI * VT_Object::C / lambda;
    const double rabi = omega0 / 8.0;
    // Area of E0 sech(t / tau): pi tau mu E0 / hbar = 2 pi when tau = 2 / rabi.
    const double tau = 2.0 / rabi;
    s.milieu->setLength(60 * lambda);
    s.milieu->setStartingPosition(20.0);
    s.milieu->setEndingPosition(90.0);
    s.pulse->setIncidentFieldsType(VT_IncidentFields::SIT_TYPE);
    s.pulse->setWavePackageDuration(20 * tau);
    s.pulse->setFieldMaxValue(area2pi * rabi * VT_Object::HBAR / 1e-29);
    s.setTransition(omega0);
    VT_Bloch::setAtomsNumber(1e25);
    MaxwellBlochSetup::withoutRelaxation();
    // pc damps the coherences at the transverse rate, the others at twice it.
    VT_Bloch::setTransversalRelaxation(method == PC ? Gamma : Gamma / 2.0);
    MaxwellBlochSetup::startIn(0);
    EXPECT_TRUE(s.initialize());
    const auto near = static_cast<unsigned long>(s.first() + 5);
    const auto deep = static_cast<unsigned long>(s.last() - 5);
    const double T = s.pulse->getWavePackageDurationAdim();
    const auto steps = static_cast<unsigned long>((deep * s.dz() + 1.2 * T) / s.dt);
    double atNear = 0.0;
    double atDeep = 0.0;
    AreaRun out;
    const double* E = s.E()->getValues();
    const double w0 = s.pulse->getOmega0Adim();
    cd areaNear = 0.0;
    cd areaDeep = 0.0;
    EXPECT_TRUE(s.run(method, 1, steps, [&](unsigned long n) {
        atNear += E[near] * E[near];
        atDeep += E[deep] * E[deep];
        const cd carrier = std::exp(cd(0.0, w0 * static_cast<double>(n) * s.dt));
        areaNear += E[near] * carrier;
        areaDeep += E[deep] * carrier;
        const cd* rho = s.blochs[0]->getDensityValues(deep);
        out.peakUpper = std::max(out.peakUpper, rho[3].real());
        out.trace = std::max(out.trace, std::abs(rho[0] + rho[3] - 1.0));
        out.hermiticity = std::max(out.hermiticity, std::abs(rho[1] - std::conj(rho[2])));
    })) << methodName(method);
    out.transmission = atDeep / atNear;
    out.areaRatio = std::abs(areaDeep) / std::abs(areaNear);
    // Beer's law for the carrier's component: the field falls as exp(-alpha z / 2), alpha / 2 =
    // (omega0 / C) Im n, n^2 = 1 + (N mu^2 / (eps0 hbar)) chi(omega0); in the dimensionless
    // units light crosses one unit of length per unit of time, so omega0 / C is w0.
    const double beta = 1e25 * 1e-29 * 1e-29 / (VT_Object::EPS0 * VT_Object::HBAR);
    const cd n = std::sqrt(1.0 + beta * susceptibility(omega0, omega0, Gamma, 1.0));
    out.beerRatio = std::exp(-w0 * n.imag() * static_cast<double>(deep - near) * s.dz());
    out.finalUpper = s.blochs[0]->getDensityValues(deep)[3].real();
    return out;
}

class AreaTheoremTest : public EngineTest, public ::testing::WithParamInterface<Solver> {};

// dtheta/dz = -(alpha / 2) sin(theta): a 2 pi pulse goes through, inverting each atom on its
// way and leaving it in the ground state; a weak one fades as exp(-alpha z / 2). The split method's
// Lie orders
// ("hrn", "rnh"), of first order in dt, are the least accurate at this grid step.
TEST_P(AreaTheoremTest, ATwoPiPulsePassesAndAWeakOneIsAbsorbed) {
    const Solver solver = GetParam();
    const std::string name = solverName(solver);
    VT_Bloch::setSplitType(solver.splitType);
    const AreaRun twoPi = sechPulse(solver.method, 1.0);
    EXPECT_NEAR(twoPi.transmission, 1.0, solver.tolerance) << name;
    EXPECT_GT(twoPi.peakUpper, 0.95) << name;
    EXPECT_LT(twoPi.finalUpper, 0.05) << name;
    EXPECT_LT(twoPi.trace, 1e-10) << name;
    EXPECT_LT(twoPi.hermiticity, 1e-12) << name;
    // A weak pulse on a line broadened by the damping of the coherences: its area falls as
    // Beer's law states for the carrier.
    const AreaRun weak = sechPulse(solver.method, 0.02, 1.4e14);
    // (CN_dtP and Relax, whose field lags the densities by half a step, come within 2.5 %.)
    EXPECT_NEAR(weak.areaRatio / weak.beerRatio, 1.0, std::max(0.04, solver.tolerance))
        << name << ": area ratio " << weak.areaRatio << ", Beer " << weak.beerRatio;
    EXPECT_LT(weak.beerRatio, 0.5) << name;
    EXPECT_LT(weak.peakUpper, 0.05) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, AreaTheoremTest,
                         ::testing::Values(Solver{CN_Z, 0, 0.02}, Solver{CN_P, 0, 0.02},
                                           Solver{CN_DTP, 0, 0.02}, Solver{RELAX, 0, 0.02},
                                           Solver{PC, 0, 0.02},
                                           Solver{SPLIT, VT_Bloch::HRN_SPLIT_TYPE, 0.06},
                                           Solver{SPLIT, VT_Bloch::RNH_SPLIT_TYPE, 0.06},
                                           Solver{SPLIT, VT_Bloch::HRNH_SPLIT_TYPE, 0.02},
                                           Solver{SPLIT, VT_Bloch::RNHRN_SPLIT_TYPE, 0.02}),
                         [](const auto& info) { return solverName(info.param); });

} // namespace
