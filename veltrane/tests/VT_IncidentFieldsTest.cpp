// Tests of the incident pulse: its seven shapes at their characteristic times, the shifted
// envelope, the sizing and caching of its vectors, type names and persistence.
#include "EngineTest.h"

#include "LA_RealVector.h"
#include "MM_Field.h"
#include "TempDir.h"

#include <cmath>
#include <vector>

namespace {

// Scale handed to initialize. It turns the default duration of 1e-13 into 1e-13 * 1e13 = 1 and the
// default frequency of about 1.2554e15 into about 125.54, so times in these tests read directly as
// fractions of the pulse.
constexpr double RABI = 1e13;

// Holds one initialized pulse per test. The dimensionless duration and frequency are read once in
// SetUp, so a test that initializes the pulse again with other settings must work out its own
// duration.
class IncidentFieldsTest : public EngineTest {
protected:
    void SetUp() override {
        mPulse = VT_IncidentFields::New();
        // Initializing prints a line, which is captured to keep it out of the test output. It must
        // come before the two reads below, since it computes the dimensionless values.
        captured([this] { mPulse->initialize(RABI); });
        mT = mPulse->getWavePackageDurationAdim();
        mOmega = mPulse->getOmega0Adim();
    }
    void TearDown() override {
        mPulse->Delete();
        EngineTest::TearDown();
    }
    /// The incident value at t of a one-component computation.
    double at(unsigned char type, double t) {
        // The type changes before the computation, but a time equal to the last one with the same
        // dimension may be answered from the kept vectors. Callers therefore pass a time or
        // dimension that differs from the previous call.
        mPulse->setIncidentFieldsType(type);
        EXPECT_TRUE(mPulse->computeFields(1, t, 0.01));
        return mPulse->getIncidentField()->getValue(0);
    }

    VT_IncidentFields* mPulse = nullptr;
    double mT = 0;
    double mOmega = 0;
};

TEST_F(IncidentFieldsTest, DefaultsAndDimensionlessForm) {
    // A fresh pulse is needed because the fixture's own has already been initialized.
    VT_IncidentFields* pulse = VT_IncidentFields::New();
    EXPECT_EQ(pulse->getFieldMaxValue(), 8.537e9);
    EXPECT_EQ(pulse->getWaveLength(), 1.5e-6);
    EXPECT_EQ(pulse->getWavePackageDuration(), 1e-13);
    EXPECT_EQ(pulse->getCFL(), 0.8);
    EXPECT_EQ(pulse->getOmega0(), 1255380424374481.2);
    // The tests compute at times from 0 upwards, so -1 cannot be mistaken for a time already
    // computed.
    EXPECT_EQ(pulse->getLastTimeFieldsComputation(), -1.0);
    EXPECT_EQ(pulse->getIncidentFieldsType(), VT_IncidentFields::SIT_TYPE);
    // Both vectors stay null until the first computation creates them.
    EXPECT_EQ(pulse->getIncidentField(), nullptr);
    EXPECT_EQ(pulse->getMovingIncidentField(), nullptr);
    const std::string out = captured([&] { pulse->initialize(RABI); });
    EXPECT_EQ(out, "A_pulse/pi:2\n");
    EXPECT_NEAR(pulse->getOmega0Adim(), 125.538042437448, 1e-9);
    EXPECT_DOUBLE_EQ(pulse->getWavePackageDurationAdim(), 1.0);
    pulse->Delete();
}

TEST_F(IncidentFieldsTest, EachShapeAtItsCharacteristicTimes) {
    const double T = mT;
    // Factor of the oscillating shape K * u * (1 - u * u)^3, where u = 2 * t / T - 1 runs from -1
    // to 1 over the pulse. The polynomial is steepest in size at u = -1/sqrt(7) and 1/sqrt(7),
    // where it is about 0.238, and 4.201355 * 0.238018 brings that to almost 1.
    const double K = -4.201355;
    auto carrier = [this](double t) { return std::sin(mOmega * t); };
    // Turns u back into a fraction of the duration with (1 + u) / 2, which gives about 0.311 for
    // the peak and 0.689 for the trough.
    const double uPeak = (1.0 - 1.0 / std::sqrt(7.0)) / 2.0; // u = -1/sqrt(7)
    const double uTrough = (1.0 + 1.0 / std::sqrt(7.0)) / 2.0;
    // The expected values follow from u. SIT at 0.3 T has u = -0.4 and divides the carrier by
    // cosh(10 * u); PACKAGE at 0.25 T has u = -0.5 and multiplies it by (1 - 0.25)^4. OSCILL2
    // repeats its pulse from 3 T, and POMPE_SIT adds a second one, 2.5 times weaker, centred on
    // 1.5 T. MARCHE is still 0 at T itself and 1 just after. Neighbouring rows use different
    // times, so no row is answered from the row before.
    struct Case {
        unsigned char type;
        double t;
        double expected;
    } cases[] = {
        {VT_IncidentFields::SINUS_TYPE, 0.37, carrier(0.37)},
        {VT_IncidentFields::SINUS_TYPE, 7.0, carrier(7.0)},
        {VT_IncidentFields::SIT_TYPE, T / 2, carrier(T / 2)},
        {VT_IncidentFields::SIT_TYPE, 0.0, 0.0},
        {VT_IncidentFields::SIT_TYPE, T, 0.0},
        {VT_IncidentFields::SIT_TYPE, 0.3 * T, carrier(0.3 * T) / std::cosh(-4.0)},
        {VT_IncidentFields::SIT_TYPE, 1.5 * T, 0.0},
        {VT_IncidentFields::PACKAGE_TYPE, T / 2, carrier(T / 2)},
        {VT_IncidentFields::PACKAGE_TYPE, 0.0, 0.0},
        {VT_IncidentFields::PACKAGE_TYPE, T, 0.0},
        {VT_IncidentFields::PACKAGE_TYPE, 0.25 * T, std::pow(0.75, 4) * carrier(0.25 * T)},
        {VT_IncidentFields::OSCILL1_TYPE, uPeak * T, 0.99999998},
        {VT_IncidentFields::OSCILL1_TYPE, uTrough * T, -0.99999998},
        {VT_IncidentFields::OSCILL1_TYPE, T / 2, 0.0},
        {VT_IncidentFields::OSCILL1_TYPE, 0.2 * T, K * -0.6 * std::pow(1 - 0.36, 3)},
        {VT_IncidentFields::OSCILL1_TYPE, 3.5 * T, 0.0},
        {VT_IncidentFields::OSCILL2_TYPE, uPeak * T, 0.99999998},
        {VT_IncidentFields::OSCILL2_TYPE, 2.0 * T, 0.0},
        {VT_IncidentFields::OSCILL2_TYPE, (3.0 + uPeak) * T, 0.99999998},
        {VT_IncidentFields::OSCILL2_TYPE, (3.0 + uTrough) * T, -0.99999998},
        {VT_IncidentFields::OSCILL2_TYPE, 4.0 * T, 0.0},
        {VT_IncidentFields::POMPE_SIT_TYPE, T / 2, carrier(T / 2)},
        {VT_IncidentFields::POMPE_SIT_TYPE, T, 0.0},
        {VT_IncidentFields::POMPE_SIT_TYPE, 1.5 * T, carrier(1.5 * T) / 2.5},
        {VT_IncidentFields::POMPE_SIT_TYPE, 1.3 * T, carrier(1.3 * T) / (2.5 * std::cosh(-4.0))},
        {VT_IncidentFields::POMPE_SIT_TYPE, 2.0 * T, 0.0},
        {VT_IncidentFields::MARCHE_TYPE, 0.0, 0.0},
        {VT_IncidentFields::MARCHE_TYPE, T, 0.0},
        {VT_IncidentFields::MARCHE_TYPE, T * (1 + 1e-12), 1.0},
        {VT_IncidentFields::MARCHE_TYPE, 40 * T, 1.0},
    };
    // The tolerance covers the rounded factor of the oscillating shapes yet stays tight enough to
    // see a cut: at T the uncut SIT tail would still be about 1e-5, so the expected 0 there means
    // that the envelope ends.
    for (const Case& c : cases)
        EXPECT_NEAR(at(c.type, c.t), c.expected, 5e-9)
            << VT_IncidentFields::mTypesName[c.type] << " at t = " << c.t;
}

TEST_F(IncidentFieldsTest, MovingFieldShiftsTheEnvelopeButNotTheCarrier) {
    const double dt = 0.1;
    // The shift is -0.2 * 0.1 / 0.8 = -0.025, so the envelope is taken at 0.275 while the carrier
    // keeps the time 0.3.
    const double shift = (0.8 - 1.0) * dt / 0.8; // mCFL = 0.8
    const double t = 0.3;
    ASSERT_TRUE(mPulse->computeFields(1, t, dt));
    // The duration is 1, so u = 2 * 0.275 - 1 = -0.45, against -0.4 for the field that is not
    // shifted.
    const double u = 2 * (t + shift) - 1;
    EXPECT_NEAR(mPulse->getMovingIncidentField()->getValue(0),
                std::sin(mOmega * t) / std::cosh(10 * u), 1e-12);
    EXPECT_NE(mPulse->getMovingIncidentField()->getValue(0),
              mPulse->getIncidentField()->getValue(0));

    // A Courant number of 1 makes the shift zero, and both fields must then agree exactly. The
    // next call uses another time so that the new number takes part in a computation.
    mPulse->setCFL(1.0);
    ASSERT_TRUE(mPulse->computeFields(1, 0.4, dt));
    EXPECT_EQ(mPulse->getMovingIncidentField()->getValue(0),
              mPulse->getIncidentField()->getValue(0));
}

TEST_F(IncidentFieldsTest, TwoComponentFieldsHaveAZeroSecondComponentForEveryType) {
    for (unsigned char type = 0; type < VT_IncidentFields::mTypesNameLength; ++type) {
        // Each type gets its own time, from 0.3 to 0.6, so a value kept from the previous type
        // cannot answer for this one.
        const double t = 0.3 + 0.05 * type;
        mPulse->setIncidentFieldsType(type);
        ASSERT_TRUE(mPulse->computeFields(2, t, 0.01));
        ASSERT_EQ(mPulse->getIncidentField()->getDimension(), 2u);
        EXPECT_EQ(mPulse->getIncidentField()->getValue(1), 0.0);
        EXPECT_EQ(mPulse->getMovingIncidentField()->getValue(1), 0.0);
        const double first = mPulse->getIncidentField()->getValue(0);
        // The time is the same but the dimension drops to 1, which forces a new computation; the
        // first component must not depend on how many there are.
        EXPECT_EQ(at(type, t), first) << VT_IncidentFields::mTypesName[type];
    }
}

TEST_F(IncidentFieldsTest, VectorsFollowTheDimensionOfEachCall) {
    ASSERT_TRUE(mPulse->computeFields(1, 0.5, 0.01));
    EXPECT_EQ(mPulse->getIncidentField()->getDimension(), 1u);
    // The same time with another dimension is computed again, not taken from the cache.
    ASSERT_TRUE(mPulse->computeFields(2, 0.5, 0.01));
    EXPECT_EQ(mPulse->getIncidentField()->getDimension(), 2u);
    EXPECT_EQ(mPulse->getMovingIncidentField()->getDimension(), 2u);
    // Time 0.5 is the middle of the pulse, where cosh(0) = 1 leaves the bare carrier.
    EXPECT_NEAR(mPulse->getIncidentField()->getValue(0), std::sin(mOmega * 0.5), 1e-12);
    ASSERT_TRUE(mPulse->computeFields(1, 0.6, 0.01));
    EXPECT_EQ(mPulse->getIncidentField()->getDimension(), 1u);
}

TEST_F(IncidentFieldsTest, TheSameTimeIsNotComputedTwice) {
    ASSERT_TRUE(mPulse->computeFields(1, 0.5, 0.01));
    // The planted 42 is a marker: it survives the next call only if nothing is computed.
    mPulse->getIncidentField()->setValue(0, 42.0);
    EXPECT_TRUE(mPulse->computeFields(1, 0.5, 0.01));
    EXPECT_EQ(mPulse->getIncidentField()->getValue(0), 42.0);
    EXPECT_EQ(mPulse->getLastTimeFieldsComputation(), 0.5);
    // A new run (initialize) computes its first time afresh, even an equal one.
    mPulse->setWavePackageDuration(2e-13);
    captured([this] { mPulse->initialize(RABI); });
    EXPECT_EQ(mPulse->getLastTimeFieldsComputation(), -1.0);
    ASSERT_TRUE(mPulse->computeFields(1, 0.5, 0.01));
    // The duration is now 2, so u = (2 * 0.5 - 2) / 2 = -0.5 and the carrier is divided by
    // cosh(-5). The fixture's frequency still holds because the duration does not enter it.
    EXPECT_NEAR(mPulse->getIncidentField()->getValue(0),
                std::sin(mOmega * 0.5) / std::cosh(10 * (2 * 0.5 - 2.0) / 2.0), 1e-12);
}

TEST_F(IncidentFieldsTest, AnUnknownTypeNumberComputesNothing) {
    ASSERT_TRUE(mPulse->computeFields(1, 0.5, 0.01));
    const double before = mPulse->getIncidentField()->getValue(0);
    mPulse->setIncidentFieldsType(static_cast<unsigned char>(9));
    // The time differs from the last one, so the refusal comes from the type and not from the kept
    // result; the vector keeps its earlier value.
    EXPECT_FALSE(mPulse->computeFields(1, 0.7, 0.01));
    EXPECT_EQ(mPulse->getIncidentField()->getValue(0), before);
}

TEST_F(IncidentFieldsTest, TypesByName) {
    for (unsigned char type = 0; type < VT_IncidentFields::mTypesNameLength; ++type) {
        // A name's place in the table is its type number, which this loop checks in both
        // directions.
        EXPECT_TRUE(mPulse->setIncidentFieldsType(VT_IncidentFields::mTypesName[type]));
        EXPECT_EQ(mPulse->getIncidentFieldsType(), type);
    }
    EXPECT_TRUE(mPulse->setIncidentFieldsType(std::string("OSCILL2")));
    EXPECT_EQ(mPulse->getIncidentFieldsType(), VT_IncidentFields::OSCILL2_TYPE);
    // Starts as true so that the false below can come only from the call. Names are matched with
    // their case, and a refused name leaves the type as it was.
    bool result = true;
    const std::string out =
        captured([&] { result = mPulse->setIncidentFieldsType(std::string("oscill2")); });
    EXPECT_FALSE(result);
    EXPECT_EQ(mPulse->getIncidentFieldsType(), VT_IncidentFields::OSCILL2_TYPE);
    EXPECT_EQ(out, "warning incident fields type oscill2 unknown !!\nchoose between:\n\tsinus\n"
                   "\tSIT\n\tPACKAGE\n\tOSCILL1\n\tOSCILL2\n\tPOMPE_SIT\n\tMARCHE\n");
}

TEST_F(IncidentFieldsTest, ADocumentRestoresTheSettingsAndBothVectors) {
    mPulse->setIncidentFieldsType(VT_IncidentFields::PACKAGE_TYPE);
    mPulse->setFieldMaxValue(4.2186e9);
    mPulse->setWaveLength(8e-7);
    mPulse->setCFL(0.5);
    // The computation creates both vectors, which puts them in the document along with the
    // settings.
    ASSERT_TRUE(mPulse->computeFields(2, 0.25, 0.01));

    TempDir dir;
    TestFactory* factory = TestFactory::New();
    ASSERT_EQ(factory->save(dir.file("pulse.xml"), *mPulse), 0);
    MM_Object* object = factory->load(dir.file("pulse.xml"));
    factory->Delete();
    auto* loaded = dynamic_cast<VT_IncidentFields*>(object);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getIncidentFieldsType(), VT_IncidentFields::PACKAGE_TYPE);
    EXPECT_EQ(loaded->getFieldMaxValue(), 4.2186e9);
    EXPECT_EQ(loaded->getWaveLength(), 8e-7);
    EXPECT_EQ(loaded->getWavePackageDuration(), 1e-13);
    EXPECT_DOUBLE_EQ(loaded->getWavePackageDurationAdim(), 1.0);
    EXPECT_EQ(loaded->getCFL(), 0.5);
    // The wavelength was changed after initialize, yet the dimensionless frequency is still the
    // earlier one: it is stored and restored, not worked out again from the new wavelength.
    EXPECT_NEAR(loaded->getOmega0Adim(), mOmega, 1e-4);
    EXPECT_EQ(loaded->getLastTimeFieldsComputation(), 0.25);
    ASSERT_NE(loaded->getIncidentField(), nullptr);
    ASSERT_NE(loaded->getMovingIncidentField(), nullptr);
    EXPECT_EQ(loaded->getIncidentField()->toString(), mPulse->getIncidentField()->toString());
    EXPECT_EQ(loaded->getMovingIncidentField()->toString(),
              mPulse->getMovingIncidentField()->toString());
    object->Delete();
}

TEST_F(IncidentFieldsTest, TheDocumentFieldsAreNamedLikeTheMembers) {
    const std::vector<std::string> scalars = {
        "mCFL",        "mFieldMaxValue",       "mLastTimeFieldsComputation",
        "mOmega0",     "mOmega0Adim",          "mType",
        "mWaveLength", "mWavePackageDuration", "mWavePackageDurationAdim"};
    // Saved before any computation, while both vectors are null, so the document holds the nine
    // scalars alone.
    MM_Class* mclass = MM_Class::New(*mPulse);
    mPulse->saveToMetaClass(*mclass);
    EXPECT_EQ(mclass->getMetaFields().keys(), scalars) << "no vector yet, no association";
    mclass->Delete();
    ASSERT_TRUE(mPulse->computeFields(1, 0.5, 0.01));
    mclass = MM_Class::New(*mPulse);
    mPulse->saveToMetaClass(*mclass);
    // Nine scalars plus the two vectors.
    EXPECT_EQ(mclass->getMetaFields().size(), 11u);
    EXPECT_NE(mclass->getFromMetaFields("mIField"), nullptr);
    EXPECT_NE(mclass->getFromMetaFields("mSField"), nullptr);
    mclass->Delete();
}

} // namespace
