// Tests of the engine's rules for the values a model may hold and of the values derived from
// them: the limits that the panels and the keyword reader apply, the carrier frequency of a wave
// length and the time step of the grid, each against the value worked out by hand.
#include "EngineTest.h"

#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"
#include "VT_Maxwell.h"

#include <cmath>
#include <limits>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

TEST(ValueRules, LimitsKeepValuesInsideTheirRangeAndSendNotANumberToTheLowerBound) {
    const struct {
        double (*rule)(double);
        double typed, stored;
    } cases[] = {
        {VT_1DMilieu::limitedPosition, 150, 100},
        {VT_1DMilieu::limitedPosition, -3, 0},
        {VT_1DMilieu::limitedPosition, 42.5, 42.5},
        {VT_1DMilieu::limitedPosition, NaN, 0},
        {VT_1DMilieu::limitedPosition, Inf, 100},
        {VT_Object::nonNegative, -5, 0},
        {VT_Object::nonNegative, 8e-7, 8e-7},
        {VT_Object::nonNegative, NaN, 0},
        {VT_Object::nonNegative, Inf, Inf},
        {VT_IncidentFields::limitedCFL, 2, 1},
        {VT_IncidentFields::limitedCFL, -0.5, 0},
        {VT_IncidentFields::limitedCFL, 0.8, 0.8},
        {VT_IncidentFields::limitedCFL, NaN, 0},
        {VT_Bloch::limitedConvergenceRate, 1, 0.1},
        {VT_Bloch::limitedConvergenceRate, 0, 1e-24},
        {VT_Bloch::limitedConvergenceRate, -1, 1e-24},
        {VT_Bloch::limitedConvergenceRate, 1e-6, 1e-6},
        {VT_Bloch::limitedConvergenceRate, NaN, 1e-24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rule(c.typed), c.stored) << "typed " << c.typed;
}

TEST(ValueRules, TheAngularFrequencyIsTwoPiCOverTheWaveLengthAndZeroWithoutOne) {
    const double c = 2.997e8;
    EXPECT_NEAR(VT_IncidentFields::angularFrequency(8e-7), 2 * M_PI * c / 8e-7, 1e3);
    EXPECT_NEAR(VT_IncidentFields::angularFrequency(1.5e-6), 1255380424374481.2, 1.0);
    // The digits stored in documents: (2 pi c) / lambda, not 2 pi (c / lambda).
    EXPECT_EQ(VT_IncidentFields::angularFrequency(8e-7), 1883070636.561722 / 8e-7);
    for (double none : {0.0, -1.0, NaN}) {
        const double omega = VT_IncidentFields::angularFrequency(none);
        EXPECT_TRUE(std::isfinite(omega));
        EXPECT_EQ(omega, 0.0);
    }
}

TEST(ValueRules, OneTimeStepCrossesACourantFractionOfAGridStep) {
    // 1.5 um cut in 20 steps at Courant number 0.5: 0.5 * 75 nm / c.
    EXPECT_DOUBLE_EQ(VT_1DProblem::timeStep(1.5e-6, 0.5, 20), 0.5 * 75e-9 / 2.997e8);
    EXPECT_EQ(VT_1DProblem::timeStep(8e-7, 0.9, 40), 8e-7 * 0.9 / (40.0 * 2.997e8));
}

using WaveLengthTest = EngineTest;

TEST_F(WaveLengthTest, TheWaveLengthSetsTheCarrierAndTheGridLengthWithIt) {
    VT_1DProblem* problem = VT_1DProblem::New();
    problem->setWaveLength(8e-7);
    const VT_IncidentFields* incident = problem->getMaxwellSystem()->getIncidentFields();
    EXPECT_EQ(incident->getWaveLength(), 8e-7);
    EXPECT_EQ(incident->getOmega0(), VT_IncidentFields::angularFrequency(8e-7));
    EXPECT_EQ(dynamic_cast<VT_1DMilieu*>(problem->getMilieu())->getCaracteristicLength(), 8e-7);
    problem->Delete();
}
} // namespace
