// Tests of the field system: its two-way link with the problem, the fields it makes on the
// grid at each run, the weights of the polarization terms, and its persistence.
#include "EngineTest.h"

#include "LA_RealVector.h"
#include "MM_Field.h"
#include "TempDir.h"

#include <vector>

namespace {

// Each test starts from a problem already linked to a field system that has a pulse and a created
// medium, so `initialize` can succeed at once; tests then remove or add parts to reach the case
// they need. Most of them run `initialize` and read the results back through the system's getters,
// while the persistence tests send the same state through a saved document or an `MM_Class` and
// compare. The two fixture pointers are shared by the helpers and the teardown, so a test that
// releases one itself must also set it to null.
class MaxwellTest : public EngineTest {
protected:
    /// A problem with a default medium (grid built), a field system and its incident pulse.
    void SetUp() override {
        mProblem = TestProblem::New();
        mMaxwell = TestMaxwell::New();
        mProblem->setMaxwellSystem(*mMaxwell);
        VT_IncidentFields* pulse = VT_IncidentFields::New();
        mMaxwell->setIncidentFields(*pulse);
        // The test gives up its own reference here; the pulse lives on through the system, which
        // later tests reach with `getIncidentFields`.
        pulse->Delete();
        VT_1DMilieu* milieu = VT_1DMilieu::New();
        mProblem->setMilieu(*milieu);
        milieu->Delete();
        // The medium is used after `Delete`, which works only because the problem already holds
        // it; `setMilieu` must therefore come before the release. Running inside `captured` keeps
        // whatever `create` prints out of the test output.
        captured([milieu] { milieu->create(); });
    }
    void TearDown() override {
        // Null means that the test has already released the object, so a second `Delete` would
        // release a reference the fixture no longer has.
        if (mMaxwell != nullptr)
            mMaxwell->Delete();
        if (mProblem != nullptr)
            mProblem->Delete();
        // The base teardown comes last, once the fixture has dropped its own references.
        EngineTest::TearDown();
    }
    bool initialize() {
        bool result = false;
        // The same frequency serves each run made through this helper, so results of repeated runs
        // can be compared. Tests that check the printed message call the system directly instead.
        captured([&] { result = mMaxwell->initialize(1e13); });
        return result;
    }
    void addBloch() {
        VT_Bloch* bloch = VT_Bloch::New();
        mProblem->addToBlochEquations(*bloch);
        bloch->Delete();
    }

    TestProblem* mProblem = nullptr;
    TestMaxwell* mMaxwell = nullptr;
};

TEST_F(MaxwellTest, DefaultsOfANewSystem) {
    TestMaxwell* maxwell = TestMaxwell::New();
    EXPECT_FALSE(maxwell->isLaserType());
    EXPECT_FALSE(maxwell->isReflexifLaserType());
    EXPECT_EQ(maxwell->getLaserReflectorFactor(), 1.0);
    EXPECT_EQ(maxwell->getDimension(), 1u);
    EXPECT_EQ(maxwell->getProblem(), nullptr);
    EXPECT_EQ(maxwell->getIncidentFields(), nullptr);
    EXPECT_EQ(maxwell->getPolarizationTermFactors(), nullptr);
    EXPECT_EQ(maxwell->getField(VT_Maxwell::E_FIELD), nullptr);
    EXPECT_EQ(BackLinks::of(*maxwell), 0u);
    maxwell->Delete();
}

TEST_F(MaxwellTest, ProblemAndSystemHoldEachOtherAndLetGoTogether) {
    EXPECT_EQ(mMaxwell->getProblem(), mProblem);
    EXPECT_EQ(mProblem->getMaxwellSystem(), mMaxwell);
    EXPECT_EQ(BackLinks::of(*mProblem), 1u);

    // Either end cuts the link at both ends.
    mMaxwell->resetProblem();
    EXPECT_EQ(mProblem->getMaxwellSystem(), nullptr);
    EXPECT_EQ(mMaxwell->getProblem(), nullptr);
    // The link is remade from the system's end this time, so both directions of setting and of
    // resetting are exercised.
    mMaxwell->setProblem(*mProblem);
    EXPECT_EQ(mProblem->getMaxwellSystem(), mMaxwell);
    mProblem->resetMaxwellSystem();
    EXPECT_EQ(mMaxwell->getProblem(), nullptr);

    // A second system replaces the first, which leaves the problem.
    mProblem->setMaxwellSystem(*mMaxwell);
    TestMaxwell* other = TestMaxwell::New();
    other->setProblem(mProblem);
    EXPECT_EQ(mProblem->getMaxwellSystem(), other);
    EXPECT_EQ(mMaxwell->getProblem(), nullptr);
    // The problem still holds `other` after this; the next line replaces it there and so lets it
    // go.
    other->Delete();
    mProblem->setMaxwellSystem(*mMaxwell);

    // Released by its holders, the problem takes the system with it (the leak check sees it).
    mMaxwell->Delete();
    // Set to null so that `TearDown` does not release it a second time.
    mMaxwell = nullptr;
    mProblem->Delete();
    mProblem = nullptr;
}

TEST_F(MaxwellTest, InitializeMakesZeroFieldsOnTheCurrentGrid) {
    struct Case {
        // The expected counts are points times components: E has 1333 points and B one fewer,
        // 1332, so two components give 2666 and 2664.
        unsigned long dim, e, b;
    } cases[] = {{1, 1333, 1332}, {2, 2666, 2664}};
    for (const Case& c : cases) {
        mMaxwell->setDimension(c.dim);
        ASSERT_TRUE(initialize());
        VT_Field* e = mMaxwell->getField(VT_Maxwell::E_FIELD);
        VT_Field* b = mMaxwell->getField(VT_Maxwell::B_FIELD);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(e->getSize() * e->getDimension(), c.e);
        EXPECT_EQ(b->getSize() * b->getDimension(), c.b);
        EXPECT_EQ(e->getDimension(), c.dim);
        // A non-zero mark in each field lets the second run prove that it clears old values, not
        // just that new memory happens to be zero.
        e->getValues()[5] = 1.0;
        b->getValues()[5] = 1.0;
        ASSERT_TRUE(initialize());
        // The fields are fetched again because a run may replace the objects behind `e` and `b`.
        // Values lie point by point, so flat index 5 is point 5, component 0 in one dimension, and
        // point 2, component 1 in two.
        EXPECT_EQ(mMaxwell->getField(VT_Maxwell::E_FIELD)->getValue(5 / c.dim, 5 % c.dim), 0.0);
        EXPECT_EQ(mMaxwell->getField(VT_Maxwell::B_FIELD)->getValue(5 / c.dim, 5 % c.dim), 0.0);
    }
    // The incident pulse was made dimensionless with the Rabi frequency.
    EXPECT_DOUBLE_EQ(mMaxwell->getIncidentFields()->getWavePackageDurationAdim(), 1.0);
}

TEST_F(MaxwellTest, InitializeNeedsAProblemWithAMediumAndAnIncidentPulse) {
    mMaxwell->resetIncidentFields();
    std::string out = captured([&] { EXPECT_FALSE(mMaxwell->initialize(1e13)); });
    EXPECT_EQ(out, "the field system has no incident fields: it can not be initialized.\n");
    VT_IncidentFields* pulse = VT_IncidentFields::New();
    mMaxwell->setIncidentFields(pulse);
    pulse->Delete();
    // The pulse is back in place, so the missing medium is now the only reason to fail.
    mProblem->resetMilieu();
    out = captured([&] { EXPECT_FALSE(mMaxwell->initialize(1e13)); });
    EXPECT_EQ(out, "the field system has no medium: its fields can not be made.\n");
    // The medium is still missing too, yet the message names the problem: that check has to come
    // first, since the medium is reached through the problem.
    mMaxwell->resetProblem();
    out = captured([&] { EXPECT_FALSE(mMaxwell->initialize(1e13)); });
    EXPECT_EQ(out, "the field system has no problem: its fields can not be made.\n");
}

TEST_F(MaxwellTest, WeightsForTheCurrentBlochEquationsSurviveARun) {
    addBloch();
    addBloch();
    // Two weights for two Bloch equations: the lengths match, so the run must keep them. Unequal
    // values are needed, as equal ones could not be told from the 0.5 each that a run fills in by
    // itself.
    LA_RealVector* weights = LA_RealVector::New(2);
    weights->setValue(0, 0.25);
    weights->setValue(1, 0.75);
    mMaxwell->setPolarizationTermFactors(*weights);
    weights->Delete();
    ASSERT_TRUE(initialize());
    EXPECT_EQ(mMaxwell->getPolarizationTermFactors()->toString(), "(2.500000e-01,7.500000e-01)");
}

TEST_F(MaxwellTest, RunsWithoutMatchingWeightsWeighTheBlochEquationsEqually) {
    ASSERT_TRUE(initialize());
    ASSERT_NE(mMaxwell->getPolarizationTermFactors(), nullptr);
    // With no Bloch equations the run still leaves a vector, of length zero, rather than null.
    EXPECT_EQ(mMaxwell->getPolarizationTermFactors()->getDimension(), 0u);
    addBloch();
    addBloch();
    ASSERT_TRUE(initialize());
    EXPECT_EQ(mMaxwell->getPolarizationTermFactors()->toString(), "(5.000000e-01,5.000000e-01)");
    addBloch();
    // The two weights of the previous run no longer match three equations, so they are replaced by
    // 1/3 each.
    ASSERT_TRUE(initialize());
    const LA_RealVector& weights = *mMaxwell->getPolarizationTermFactors();
    ASSERT_EQ(weights.getDimension(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(weights.getValue(i), 1.0 / 3);
}

TEST_F(MaxwellTest, ADocumentRestoresSettingsLinksAndFields) {
    addBloch();
    mMaxwell->setDimension(2);
    mMaxwell->setLaserType(true);
    mMaxwell->setReflexiveLaserType(true);
    mMaxwell->setLaserReflectorFactor(0.75);
    ASSERT_TRUE(initialize());
    // Marks at point 3 and point 4, both in component 1, make the later comparison meaningful,
    // since freshly made fields hold only zeros. Both values are exact in binary, so they can be
    // compared without a tolerance.
    mMaxwell->getField(VT_Maxwell::E_FIELD)->getValues()[7] = 0.125;
    mMaxwell->getField(VT_Maxwell::B_FIELD)->getValues()[9] = -2.5;
    mMaxwell->getIncidentFields()->setFieldMaxValue(1e9);

    TempDir dir;
    TestFactory* factory = TestFactory::New();
    ASSERT_EQ(factory->save(dir.file("model.xml"), *mProblem), 0);
    MM_Object* object = factory->load(dir.file("model.xml"));
    factory->Delete();
    // The cast also checks that the factory rebuilt the test's own class and not just its base.
    auto* problem = dynamic_cast<TestProblem*>(object);
    ASSERT_NE(problem, nullptr);
    auto* maxwell = dynamic_cast<TestMaxwell*>(problem->getMaxwellSystem());
    ASSERT_NE(maxwell, nullptr);
    EXPECT_EQ(maxwell->getProblem(), problem) << "the back-link names the same problem";
    EXPECT_EQ(maxwell->getDimension(), 2u);
    EXPECT_TRUE(maxwell->isLaserType());
    EXPECT_FALSE(maxwell->isReflexifLaserType()) << "the reflexive mode is not in the document";
    EXPECT_EQ(maxwell->getLaserReflectorFactor(), 0.75);
    ASSERT_NE(maxwell->getIncidentFields(), nullptr);
    EXPECT_EQ(maxwell->getIncidentFields()->getFieldMaxValue(), 1e9);
    ASSERT_NE(maxwell->getPolarizationTermFactors(), nullptr);
    // One Bloch equation gives a single weight of 1/1.
    EXPECT_EQ(maxwell->getPolarizationTermFactors()->toString(), "(1.000000e+00)");
    for (unsigned char key : {VT_Maxwell::E_FIELD, VT_Maxwell::B_FIELD}) {
        const VT_Field* saved = mMaxwell->getField(key);
        const VT_Field* loaded = maxwell->getField(key);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->getSize(), saved->getSize());
        ASSERT_EQ(loaded->getDimension(), 2u);
        EXPECT_TRUE(std::equal(saved->getValues(), saved->getValues() + 2 * saved->getSize(),
                               loaded->getValues()));
    }
    EXPECT_EQ(maxwell->getField(VT_Maxwell::E_FIELD)->getValues()[7], 0.125);
    EXPECT_EQ(problem->getBlochEquations().size(), 1u);
    // Only the loaded problem is released; its system was borrowed through the getter and goes
    // with it.
    object->Delete();
}

TEST_F(MaxwellTest, FlagsReadFromADocument) {
    MM_Class* mclass = MM_Class::New(*mMaxwell);
    mMaxwell->saveToMetaClass(*mclass);
    // The saved entry is removed before one of the same name is added, so that the load finds only
    // the value 2.
    mclass->removeFromMetaFields(mclass->getFromMetaFields("mIsLaserType"));
    mclass->addAttributeToMetaFields("mIsLaserType", 2);
    mclass->removeFromMetaFields(mclass->getFromMetaFields("mR"));
    TestMaxwell* maxwell = TestMaxwell::New();
    // Both settings differ from the defaults of 1.0 and false, which shows that loading leaves
    // them alone instead of resetting them.
    maxwell->setLaserReflectorFactor(0.5);
    maxwell->setReflexiveLaserType(true);
    const std::string out = captured([&] { maxwell->loadFromMetaClass(*mclass); });
    // The class name is the one `typeid` gives under the Itanium C++ ABI, used by GCC and Clang,
    // where 11 is the length of `TestMaxwell`. Renaming the class changes this text.
    EXPECT_NE(out.find("no attribute mR stored in class 11TestMaxwell.\n"), std::string::npos);
    // The reflexive mode is not part of the document: a loaded system keeps its own.
    EXPECT_EQ(out.find("mIsRLaserType"), std::string::npos);
    EXPECT_TRUE(maxwell->isLaserType()) << "any non-zero integer is true";
    EXPECT_EQ(maxwell->getLaserReflectorFactor(), 0.5);
    EXPECT_TRUE(maxwell->isReflexifLaserType());
    EXPECT_EQ(maxwell->getProblem(), nullptr) << "no package: the association is not resolved";
    maxwell->Delete();
    mclass->Delete();
}

TEST_F(MaxwellTest, TheDocumentFieldsAreNamedLikeTheMembers) {
    addBloch();
    ASSERT_TRUE(initialize());
    MM_Class* mclass = MM_Class::New(*mMaxwell);
    mMaxwell->saveToMetaClass(*mclass);
    // The keys come back in alphabetical order, so a newly saved member must be inserted at its
    // sorted place here. Renaming one changes the document format, and a document with the old
    // name would no longer supply that value.
    EXPECT_EQ(mclass->getMetaFields().keys(),
              (std::vector<std::string>{"mDimension", "mFactors", "mFields", "mFilesNumber",
                                        "mIncidentFields", "mIsLaserType", "mProblem", "mR"}));
    const MM_Field* fields = mclass->getFromMetaFields("mFields");
    ASSERT_EQ(fields->getCardinality(), 2u);
    EXPECT_EQ(fields->getMetaValues()[0].getKey(), "0");
    EXPECT_EQ(fields->getMetaValues()[1].getKey(), "1");
    mclass->Delete();
}

} // namespace
