// Physics validation of whole runs: the two-level self-induced-transparency benchmark of
// Ziolkowski, Arnold and Gogny (Phys. Rev. A 52, 3082, 1995) by each of the six methods, the
// absorption of a pi pulse by the same medium, and the free propagation of the pulse without
// atoms. Long runs: they are meant for the optimized build (CTest label "physics").
#include "ProblemTest.h"
#include "SitBenchmark.h"

#include "COM_Real.h"
#include "LA_RealVector.h"
#include "VT_Bloch.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <sstream>

namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
constexpr bool OPTIMIZED = false;
#else
constexpr bool OPTIMIZED = true;
#endif

using sit::E_2PI;
using sit::LAMBDA;
using sit::OMEGA;
/// Grid points per wavelength and vertex count: 30 um, the medium from 1.5 to 28.5 um.
constexpr unsigned long POINTS_PER_WAVELENGTH = 100;
constexpr unsigned long VERTICES = 2000;
/// 200 fs at a Courant number of 0.5: the pulse (peak at 50 fs) crosses the grid.
constexpr unsigned long STEPS = 8000;

/// The time series of a probe's record file.
struct Series {
    std::vector<double> t;
    std::vector<std::vector<double>> values;
};

class SelfInducedTransparencyTest : public ProblemTest,
                                    public ::testing::WithParamInterface<unsigned char> {
protected:
    void SetUp() override {
        ProblemTest::SetUp();
        if (!OPTIMIZED)
            GTEST_SKIP() << "a long run, for the optimized build (ctest -L physics)";
    }

    /// The benchmark's problem: the pulse of peak field e (V/m), atoms of density atoms.
    VT_1DProblem* benchmark(unsigned char method, double e, double atoms) {
        VT_1DProblem* problem = VT_1DProblem::New();
        problem->setMethod(method);
        problem->setMaxTimeStepsNumber(STEPS);
        problem->setSavingPath(mResults);

        sit::setUp(*problem, VERTICES, POINTS_PER_WAVELENGTH, e, atoms);
        // Probes 1.5 um into the medium and 1.5 um before its end (vertices 199 and 1799).
        LA_RealVector* captors = LA_RealVector::New(2);
        captors->setValue(0, 10.0);
        captors->setValue(1, 90.0);
        milieu(*problem).setCaptors(*captors);
        captors->Delete();
        return problem;
    }

    Series series(const std::string& name) const {
        Series out;
        std::istringstream in(result(name));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string word;
            std::vector<double> row;
            while (words >> word)
                row.push_back(COM_Real::parseReal(word));
            if (row.empty())
                continue;
            out.t.push_back(row[0]);
            out.values.emplace_back(row.begin() + 1, row.end());
        }
        return out;
    }
    /// The integral of E^2 over time and the largest |E| of a probe's field file.
    static std::pair<double, double> energyAndPeak(const Series& e) {
        double energy = 0.0;
        double peak = 0.0;
        for (const std::vector<double>& v : e.values) {
            energy += v[0] * v[0];
            peak = std::max(peak, std::abs(v[0]));
        }
        return {energy, peak};
    }
};

TEST_P(SelfInducedTransparencyTest, ATwoPiPulseCrossesTheMediumUnchanged) {
    const unsigned char method = GetParam();
    VT_1DProblem* problem = benchmark(method, E_2PI, 1e24);
    ASSERT_EQ(run(*problem), 0);

    const auto [entranceEnergy, entrancePeak] = energyAndPeak(series("E_at_199.res"));
    const auto [deepEnergy, deepPeak] = energyAndPeak(series("E_at_1799.res"));
    ASSERT_GT(entranceEnergy, 0.0);
    RecordProperty("energy_ratio", std::to_string(deepEnergy / entranceEnergy));
    RecordProperty("peak_ratio", std::to_string(deepPeak / entrancePeak));
    EXPECT_NEAR(deepEnergy / entranceEnergy, 1.0, 0.02);
    EXPECT_NEAR(deepPeak / entrancePeak, 1.0, 0.02);

    // The atoms deep in the medium go up as the peak passes and come back down behind it.
    const Series rho = series("Rho_Bloch0_at_1799.res");
    ASSERT_EQ(rho.t.size(), STEPS);
    double upper = 0.0;
    for (const std::vector<double>& r : rho.values) {
        ASSERT_EQ(r.size(), 5u);
        upper = std::max(upper, r[4]);
        EXPECT_NEAR(r[1] + r[4], 1.0, 1e-5);
        EXPECT_EQ(r[2], r[3]);
    }
    RecordProperty("upper_population", std::to_string(upper));
    RecordProperty("final_upper_population", std::to_string(rho.values.back()[4]));
    EXPECT_GT(upper, 0.95);
    EXPECT_LT(rho.values.back()[4], 0.05);

    // Every density of the grid at the end: trace 1, Hermitian, positive.
    const VT_Bloch& bloch = problem->getBlochEquations()[0];
    for (unsigned long i = 0; i < bloch.getDensitiesNumber(); ++i) {
        const std::complex<double>* r = bloch.getDensityValues(i);
        ASSERT_NEAR(r[0].real() + r[3].real(), 1.0, 1e-9) << i;
        ASSERT_NEAR(std::abs(r[1] - std::conj(r[2])), 0.0, 1e-9) << i;
        ASSERT_NEAR(r[0].imag(), 0.0, 1e-9) << i;
        ASSERT_GE(r[0].real() * r[3].real() - std::norm(r[1]), -1e-9) << i;
    }
    problem->Delete();
}

TEST_P(SelfInducedTransparencyTest, APiPulseIsAbsorbed) {
    VT_1DProblem* problem = benchmark(GetParam(), E_2PI / 2, 1e24);
    ASSERT_EQ(run(*problem), 0);
    const double entrance = energyAndPeak(series("E_at_199.res")).first;
    const double deep = energyAndPeak(series("E_at_1799.res")).first;
    RecordProperty("energy_ratio", std::to_string(deep / entrance));
    // The atoms take about N hbar w per unit volume from the pulse (a few percent of it here).
    EXPECT_LT(deep, 0.98 * entrance);
    // The atoms behind the pulse are left excited.
    const Series rho = series("Rho_Bloch0_at_1799.res");
    EXPECT_GT(rho.values.back()[4], 0.5);

    // Energy conservation: what the pulse lost between the probes (the intensity EPS0 C E^2
    // over time, J/m^2) is what the atoms between them hold, N hbar w times their upper
    // population integrated over the length (T1 = 100 ps takes 0.2 % of it back in 200 fs).
    const double dz = LAMBDA / static_cast<double>(POINTS_PER_WAVELENGTH);
    const double lost = VT_Object::EPS0 * VT_Object::C * (entrance - deep) * problem->getTimeStep();
    const VT_Bloch& bloch = problem->getBlochEquations()[0];
    double held = 0.0;
    for (unsigned long i = 199; i < 1799; ++i)
        held +=
            0.5 * (bloch.getDensityValues(i)[3].real() + bloch.getDensityValues(i + 1)[3].real());
    held *= 1e24 * VT_Object::HBAR * OMEGA * dz;
    RecordProperty("absorbed_over_held", std::to_string(lost / held));
    EXPECT_NEAR(lost / held, 1.0, 0.01);
    problem->Delete();
}

INSTANTIATE_TEST_SUITE_P(SixMethods, SelfInducedTransparencyTest,
                         ::testing::Values(VT_Problem::CN_Z_METHOD, VT_Problem::CN_P_METHOD,
                                           VT_Problem::CN_dtP_METHOD, VT_Problem::RELAX_METHOD,
                                           VT_Problem::SPLIT_METHOD, VT_Problem::PRED_CORR_METHOD),
                         [](const ::testing::TestParamInfo<unsigned char>& info) {
                             return VT_Problem::mMethodsName[info.param];
                         });

class FreePropagationTest : public SelfInducedTransparencyTest {};

TEST_F(FreePropagationTest, WithoutAtomsTheProbesRecordTheDelayedPulse) {
    VT_1DProblem* problem = benchmark(VT_Problem::CN_dtP_METHOD, E_2PI, 0.0);
    ASSERT_EQ(run(*problem), 0);
    const double omega = problem->getRabiFrequency();
    // The incident pulse, as the engine injects it, for the reference.
    VT_IncidentFields* pulse = VT_IncidentFields::New();
    pulse->setOmega0(OMEGA);
    pulse->setWavePackageDuration(1e-13);
    pulse->setCFL(0.5);
    captured([&] { pulse->initialize(omega); });
    for (const int probe : {199, 1799}) {
        const Series e = series("E_at_" + std::to_string(probe) + ".res");
        // The travel time from the first line to the probe (the grid is in units of C / Omega).
        const double delay = static_cast<double>(probe) * LAMBDA /
                             static_cast<double>(POINTS_PER_WAVELENGTH) * omega / VT_Object::C;
        double peak = 0.0;
        double reference = 0.0;
        double misfit = 0.0;
        double norm = 0.0;
        for (unsigned long n = 0; n < e.t.size(); ++n) {
            const double expected = E_2PI * pulse->SIT(e.t[n] - delay, 0.0);
            const double value = e.values[n][0];
            peak = std::max(peak, std::abs(value));
            reference = std::max(reference, std::abs(expected));
            misfit += (value - expected) * (value - expected);
            norm += expected * expected;
        }
        RecordProperty("peak_ratio_" + std::to_string(probe), std::to_string(peak / reference));
        RecordProperty("misfit_" + std::to_string(probe), std::to_string(std::sqrt(misfit / norm)));
        EXPECT_NEAR(peak / reference, 1.0, 0.01) << probe;
        // The whole trace follows the delayed pulse (a small phase error of the grid aside).
        EXPECT_LT(std::sqrt(misfit / norm), 0.1) << probe;
    }
    pulse->Delete();
    problem->Delete();
}

} // namespace
