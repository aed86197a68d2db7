// Tests of the Bloch equations' persistence: the 31 fields, the class-wide data shared by
// every equation of a document, and documents whose level count differs from the process's.
#include "EngineTest.h"

#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "MM_Field.h"
#include "TempDir.h"

#include <complex>
#include <vector>

namespace {

using cd = std::complex<double>;

// The first test compares this list with a sorted copy of its expected names, so it relies on
// keys() giving the names in ascending byte order.
std::vector<std::string> fieldNames(const MM_Class& mclass) {
    return mclass.getMetaFields().keys();
}

// The fixture holds one reference to the problem and, from save to load, one to the factory. The
// pointers in mBlochs are borrowed: the equations live through the problem that lists them.
class BlochPersistenceTest : public EngineTest {
protected:
    /// A problem with a default grid and two frequency classes, initialised for a run.
    void SetUp() override {
        // New hands over one reference, and Delete gives it back once the problem holds the
        // object. The milieu and the equations are used after their Delete, so they must be
        // attached to the problem first.
        mProblem = TestProblem::New();
        VT_1DMilieu* milieu = VT_1DMilieu::New();
        mProblem->setMilieu(*milieu);
        milieu->Delete();
        captured([milieu] { milieu->create(); });
        for (VT_Bloch*& bloch : mBlochs) {
            bloch = VT_Bloch::New();
            mProblem->addToBlochEquations(*bloch);
            bloch->Delete();
        }
    }
    void TearDown() override {
        // A test that went through load has no factory left, and a load that yields no TestProblem
        // leaves mProblem null, hence the two checks. The problem goes before the base class's
        // tear-down.
        if (mFactory != nullptr)
            mFactory->Delete();
        if (mProblem != nullptr)
            mProblem->Delete();
        EngineTest::TearDown();
    }
    void save() {
        // The factory that writes the document stays alive, because load reads with the same one
        // and then releases it.
        mFactory = TestFactory::New();
        EXPECT_EQ(mFactory->save(mDir.file("model.xml"), *mProblem), 0);
    }
    /// Loads what save wrote; the loaded problem replaces the saved one.
    void load() {
        MM_Object* object = nullptr;
        // The saved problem is still alive while the document is read, so saved and loaded
        // equations coexist for a while and the class-wide data are overwritten under both.
        // Deleting the saved problem afterwards leaves mBlochs dangling: after load, reach the
        // equations through mProblem.
        captured([&] { object = mFactory->load(mDir.file("model.xml")); });
        mFactory->Delete();
        mFactory = nullptr;
        mProblem->Delete();
        mProblem = dynamic_cast<TestProblem*>(object);
        ASSERT_NE(mProblem, nullptr);
    }

    TempDir mDir;
    TestFactory* mFactory = nullptr;
    TestProblem* mProblem = nullptr;
    // Valid only until the problem that SetUp made is deleted, by load or by the test itself.
    VT_Bloch* mBlochs[2] = {nullptr, nullptr};
};

TEST_F(BlochPersistenceTest, AnEquationThatNeverRanWritesTwentyFiveFields) {
    MM_Class* mclass = MM_Class::New(*mBlochs[0]);
    mBlochs[0]->saveToMetaClass(*mclass);
    const std::vector<std::string> expected = {"mAtomsNumber",
                                               "mBeta",
                                               "mConvergenceRate",
                                               "mDensities",
                                               "mDz",
                                               "mDzeta",
                                               "mIFirst",
                                               "mILast",
                                               "mInitialDensity",
                                               "mIterMax",
                                               "mIterationsMaxNumber",
                                               "mLevelsNumber",
                                               "mOmega",
                                               "mPMax",
                                               "mPPower",
                                               "mProblem",
                                               "mPs",
                                               "mRelaxationType",
                                               "mRhoE",
                                               "mSplitType",
                                               "mTemperature",
                                               "mTransversalRelaxation",
                                               "mTransversalRelaxationAdim",
                                               "mTrPPower",
                                               "mW"};
    // The list above is in reading order, not byte order: mTrPPower comes after
    // mTransversalRelaxation there, but 'P' sorts before 'a', so the keys have it first.
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(fieldNames(*mclass), sorted);
    // A vector without values is still written, as a field of cardinality 0. That differs from the
    // derived members, whose fields are absent altogether until a run is set up.
    EXPECT_EQ(mclass->getFromMetaFields("mPPower")->getCardinality(), 0u);
    EXPECT_EQ(mclass->getFromMetaFields("mTrPPower")->getCardinality(), 0u);
    EXPECT_EQ(mclass->getFromMetaFields("mDensities")->getCardinality(), 1u);
    std::string text;
    mclass->getFromMetaFields("mIFirst")->getFromMetaValue(text);
    EXPECT_EQ(text, "-1");
    // This is 7.63649529326575e-12 / 300 = 2.54549843e-14 written with seven significant digits;
    // the sharing test below uses the same constant.
    mclass->getFromMetaFields("mBeta")->getFromMetaValue(text);
    EXPECT_EQ(text, "2.545498e-14");
    mclass->Delete();
}

TEST_F(BlochPersistenceTest, AfterTheSetUpOfARunTheDerivedMembersAreWritten) {
    for (VT_Bloch* bloch : mBlochs)
        captured([bloch] { bloch->initialize(8.0950123e14, 1e-29, 8.537e9); });
    MM_Class* mclass = MM_Class::New(*mBlochs[1]);
    // The 25 fields of an equation that never ran, plus the five derived ones named in the loop
    // below, make 30; mExpA would be the 31st.
    mBlochs[1]->saveToMetaClass(*mclass);
    // All 31 but the split method's propagator, which its own set-up makes.
    EXPECT_EQ(mclass->getMetaFields().size(), 30u);
    EXPECT_EQ(mclass->getFromMetaFields("mExpA"), nullptr);
    for (const char* name : {"mWAdim", "mOmegaAdim", "mPsAdim", "mRelaxDiag", "mRelaxNut"})
        EXPECT_NE(mclass->getFromMetaFields(name), nullptr) << name;
    // The set-up gives every vertex of the default grid its own density, where an equation that
    // never ran stores a single one.
    EXPECT_EQ(mclass->getFromMetaFields("mDensities")->getCardinality(), 1333u);
    EXPECT_EQ(mclass->getFromMetaFields("mInitialDensity")->getCardinality(), 1u);
    EXPECT_EQ(mclass->getFromMetaFields("mINITIAL_DENSITY"), nullptr);
    mclass->Delete();
}

TEST_F(BlochPersistenceTest, TwoEquationsShareTheClassWideObjectsAgainAfterLoading) {
    // The setter also derives mBeta from the temperature; the plain assignments below change their
    // one member only.
    VT_Bloch::setTemperature(150.0);
    VT_Bloch::mAtomsNumber = 2e23;
    VT_Bloch::mConvergenceRate = 1e-8;
    VT_Bloch::mIterationsMaxNumber = 20;
    VT_Bloch::mTransversalRelaxation = 5e11;
    VT_Bloch::setSplitType(VT_Bloch::RNHRN_SPLIT_TYPE);
    VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
    VT_Bloch::getLongitudinalRelaxation()->setValue(1, 0, 3e9);
    VT_Bloch::getInitialDensity()->setValue(0, 0, cd(0.5, 0));
    VT_Bloch::getInitialDensity()->setValue(1, 1, cd(0.5, 0));
    mBlochs[1]->getLevelsFrequency()->setValue(1, 1.3e15);
    mBlochs[0]->setPolarizationsSize(2);
    VT_Bloch::getPolarization(1)->setValue(0, 1, 2e-29);
    for (VT_Bloch* bloch : mBlochs)
        captured([bloch] { bloch->initialize(8.0950123e14, 2e-29, 8.537e9); });
    // This has to follow initialize, which brings the densities to one per vertex. The value marks
    // vertex 200 of the second equation, so that its stored density can be told from the initial
    // one that the other vertices keep.
    mBlochs[1]->getDensityValues(200)[1] = cd(0.25, -0.125);

    // The 2e-29 was written straight into the matrix, so the class-wide maximum is recomputed here
    // before it is saved.
    VT_Bloch::updateMaxPolarizationValue();
    // The four values are copied because load deletes the equation that owns them.
    const std::vector<cd> density200 = {mBlochs[1]->getDensityValues(200),
                                        mBlochs[1]->getDensityValues(200) + 4};
    save();
    // Other values in the process while the document is read.
    VT_Bloch::setTemperature(300.0);
    VT_Bloch::mAtomsNumber = 1e24;
    VT_Bloch::mConvergenceRate = 1e-6;
    VT_Bloch::mIterationsMaxNumber = 50;
    VT_Bloch::mTransversalRelaxation = 1e12;
    VT_Bloch::setSplitType(VT_Bloch::HRN_SPLIT_TYPE);
    VT_Bloch::setRelaxationType(VT_Bloch::PAULI_RELAXATION_TYPE);
    VT_Bloch::removeFromPolarizations(1ul);
    // With the second matrix removed, the process's maximum is back at 1e-29, so the 2e-29 and the
    // two matrices expected after loading can only come from the document.
    ASSERT_EQ(VT_Bloch::getMaxPolarizationValue(), 1e-29);
    load();
    TestProblem* loaded = mProblem;

    ASSERT_EQ(loaded->getBlochEquations().size(), 2u);
    VT_Bloch& a = loaded->getBlochEquations()[0];
    VT_Bloch& b = loaded->getBlochEquations()[1];
    EXPECT_EQ(a.getProblem(), loaded);
    EXPECT_EQ(b.getProblem(), loaded);
    // Four equations exist while the document is read, two saved and two loaded; deleting the
    // saved problem must bring the register back to two.
    EXPECT_EQ(BlochClassData::registered(), 2u) << "the saved equations are gone";

    EXPECT_EQ(VT_Bloch::mTemperature, 150.0);
    // The process was at 300 just before loading, which gives 2.545498e-14; the expected
    // 5.090997e-14 belongs to 150. The other class-wide numbers here are compared exactly because
    // seven digits hold them whole.
    EXPECT_NEAR(VT_Bloch::mBeta, 7.63649529326575e-12 / 150.0, 1e-6 * VT_Bloch::mBeta)
        << "read as stored, seven digits";
    EXPECT_EQ(VT_Bloch::mAtomsNumber, 2e23);
    EXPECT_EQ(VT_Bloch::mConvergenceRate, 1e-8);
    EXPECT_EQ(VT_Bloch::mIterationsMaxNumber, 20u);
    EXPECT_EQ(VT_Bloch::mTransversalRelaxation, 5e11);
    EXPECT_EQ(VT_Bloch::getSplitType(), VT_Bloch::RNHRN_SPLIT_TYPE);
    EXPECT_EQ(VT_Bloch::getRelaxationType(), VT_Bloch::CASCADE_RELAXATION_TYPE);
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 2e-29);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getValue(1, 0), 3e9);
    EXPECT_EQ(VT_Bloch::getInitialDensity()->getValue(1, 1), cd(0.5, 0));
    ASSERT_EQ(VT_Bloch::getPolarizations()->size(), 2u);
    EXPECT_EQ(VT_Bloch::getPolarization(1)->getValue(0, 1), 2e-29);

    // One object per shared identity: the classes hold the same objects.
    const LA_RealMatrix* W = VT_Bloch::getLongitudinalRelaxation();
    EXPECT_EQ(W->getReferenceCount(), 1) << "held once, by the class-wide member";

    // Level frequencies belong to one equation, unlike the relaxation and polarization matrices:
    // only the second equation was given 1.3e15, and the first must keep its own value.
    EXPECT_EQ(a.getLevelsFrequency()->getValue(1), 1.256e15);
    EXPECT_EQ(b.getLevelsFrequency()->getValue(1), 1.3e15);
    ASSERT_EQ(b.getDensitiesNumber(), 1333u);
    EXPECT_EQ(std::vector<cd>(b.getDensityValues(200), b.getDensityValues(200) + 4), density200);
    EXPECT_EQ(b.getDensityValues(5)[0], cd(0.5, 0));
    ASSERT_NE(b.getLevelsFrequencyAdim(), nullptr);
    EXPECT_NEAR(b.getLevelsFrequencyAdim()->getValue(1), 1.3e15 / 8.0950123e14, 1e-6);
    ASSERT_NE(b.getRelaxNut(), nullptr);
    ASSERT_NE(a.getPolarizationsAdim(), nullptr);
    EXPECT_EQ(a.getPolarizationsAdim()->size(), 2u);
    // The polarizations are shared, but their dimensionless copies are made per equation, so the
    // two must not be merged into one object by loading.
    EXPECT_NE(a.getPolarizationsAdim()->get(0), b.getPolarizationsAdim()->get(0));
    // With the maximum polarization 2e-29 and 2e23 atoms, this is 4e-6 / 8.85e-12 / 8.537e9, about
    // 5.294e-5.
    const double dzeta = 2e-29 * 2e23 / 8.85e-12 / 8.537e9;
    EXPECT_NEAR(a.getDzeta(), dzeta, 1e-6 * dzeta);
}

TEST_F(BlochPersistenceTest, TheEquilibriumValueKeepsSevenDigits) {
    save();
    load();
    // The exact comparison holds because the value passed through text: it is the double nearest
    // to 1.303080e-6, and digits beyond the seventh would be lost.
    EXPECT_EQ(VT_Bloch::getEquilibriumDensity()->getValue(0), 1.30308e-6);
    EXPECT_EQ(VT_Bloch::getEquilibriumDensity()->getValue(1), 1e8);
}

TEST_F(BlochPersistenceTest, ADocumentOfThreeLevelsBringsEverythingToThreeLevels) {
    // A document whose level count says 3 while its frequency vector holds 2 values.
    MM_Class* mclass = MM_Class::New(*mBlochs[0]);
    mBlochs[0]->saveToMetaClass(*mclass);
    // The stored count is taken out before the new one goes in, so that the class has one field of
    // this name.
    mclass->removeFromMetaFields(mclass->getFromMetaFields("mLevelsNumber"));
    mclass->addAttributeToMetaFields("mLevelsNumber", 3);

    VT_Bloch* other = mBlochs[1];
    VT_Bloch* bloch = VT_Bloch::New();
    captured([&] { bloch->loadFromMetaClass(*mclass); });
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 3u);
    // No package: the associations stay as they were; the sizes follow the level count.
    EXPECT_EQ(bloch->getLevelsFrequency()->getDimension(), 3u);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getLinesNumber(), 3u);
    EXPECT_EQ(other->getDensityLevelsNumber(), 3u) << "other live classes follow too";
    EXPECT_EQ(other->getLevelsFrequency()->getDimension(), 3u);
    // No problem lists this equation, so the test releases it itself.
    bloch->Delete();
    mclass->Delete();
}

TEST_F(BlochPersistenceTest, AStoredThreeLevelModelLoadsAtThreeLevels) {
    ASSERT_TRUE(VT_Bloch::setLevelsNumber(3));
    VT_Bloch::getLongitudinalRelaxation()->setValue(2, 1, 7e7);
    // Initialize copies this into every vertex's density; by rows, entry (2, 2) of a 3 x 3 matrix
    // is value 2 * 3 + 2 = 8, the one read back at vertex 10 below.
    VT_Bloch::getInitialDensity()->setValue(2, 2, 0.5);
    LA_RealMatrix* P = LA_RealMatrix::New(3, 3);
    P->setValue(1, 2, 3e-29);
    VT_Bloch::setPolarization(*P, 0);
    P->Delete();
    for (VT_Bloch* bloch : mBlochs)
        captured([bloch] { bloch->initialize(8.0950123e14, 3e-29, 8.537e9); });
    save();
    // The process is back at two levels when the document is read.
    mProblem->Delete();
    // load deletes whatever mProblem points to, so it needs a live problem here. This one lists no
    // equations, and mBlochs is dangling from now on.
    mProblem = TestProblem::New();
    ASSERT_TRUE(VT_Bloch::setLevelsNumber(2));
    load();
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 3u);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getValue(2, 1), 7e7);
    EXPECT_EQ(VT_Bloch::getInitialDensity()->getValue(2, 2), cd(0.5));
    EXPECT_EQ(VT_Bloch::getPolarization(0)->getValue(1, 2), 3e-29);
    EXPECT_EQ(VT_Bloch::getPolarization(0)->getLinesNumber(), 3u);
    const VT_Bloch& bloch = mProblem->getBlochEquations()[0];
    EXPECT_EQ(bloch.getDensityLevelsNumber(), 3u);
    EXPECT_EQ(bloch.getDensitiesNumber(), 1333u);
    EXPECT_EQ(bloch.getDensityValues(10)[8], cd(0.5));
    EXPECT_EQ(bloch.getLevelsFrequency()->getDimension(), 3u);
}

TEST_F(BlochPersistenceTest, StoredMatricesAreBroughtToTheStoredLevelCount) {
    for (VT_Bloch* bloch : mBlochs)
        captured([bloch] { bloch->initialize(8.0950123e14, 1e-29, 8.537e9); });
    save();
    // The same document, but claiming three levels: its matrices and vectors hold two.
    const std::string file = mDir.file("model.xml");
    std::string xml = TempDir::read(file);
    // The text must match the writer's layout exactly, newline and tabs included; the count of
    // replacements below catches a layout that changed.
    const std::string two = "<MM_FIELD mName=\"mLevelsNumber\">\n\t\t\t<MM_VALUE>2</MM_VALUE>";
    const std::string three = "<MM_FIELD mName=\"mLevelsNumber\">\n\t\t\t<MM_VALUE>3</MM_VALUE>";
    int replaced = 0;
    // Searching again from the same position ends, since the text just put there says 3 and no
    // longer matches.
    for (std::size_t at = xml.find(two); at != std::string::npos; at = xml.find(two, at)) {
        xml.replace(at, two.size(), three);
        ++replaced;
    }
    // The level count is class-wide but stored with each equation, hence two places.
    ASSERT_EQ(replaced, 2);
    TempDir::write(file, xml);
    load();

    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 3u);
    for (unsigned long k = 0; k < 2; ++k) {
        const VT_Bloch& bloch = mProblem->getBlochEquations()[k];
        const LA_RealVector& omega = *bloch.getLevelsFrequency();
        ASSERT_EQ(omega.getDimension(), 3u);
        EXPECT_EQ(omega.getValue(1), 1.256e15);
        EXPECT_EQ(omega.getValue(2), 0.0);
        ASSERT_EQ(bloch.getDensityLevelsNumber(), 3u);
        ASSERT_EQ(bloch.getDensitiesNumber(), 1333u);
        const cd* rho = bloch.getDensityValues(1332);
        // Growing a density keeps each entry at its row and column: the excited population (1, 1)
        // moves from value 1 * 2 + 1 = 3 to value 1 * 3 + 1 = 4. A flat copy of the four old
        // values would leave the 1 at value 3, which is (1, 0).
        EXPECT_EQ(std::vector<cd>(rho, rho + 9), (std::vector<cd>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
    }
    ASSERT_EQ(VT_Bloch::getPolarizations()->size(), 1u);
    const LA_RealMatrix& P = *VT_Bloch::getPolarization(0);
    EXPECT_EQ(P.getLinesNumber(), 3u);
    EXPECT_EQ(P.getColumnsNumber(), 3u);
    EXPECT_EQ(P.getValue(1, 0), 1e-29);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getLinesNumber(), 3u);
    EXPECT_EQ(VT_Bloch::getInitialDensity()->getColumnsNumber(), 3u);
    EXPECT_EQ(VT_Bloch::getEquilibriumDensity()->getDimension(), 3u);
}

TEST_F(BlochPersistenceTest, MissingFieldsAreReportedAndKeepTheirMembers) {
    MM_Class* mclass = MM_Class::New(*mBlochs[0]);
    mBlochs[0]->saveToMetaClass(*mclass);
    mclass->removeFromMetaFields(mclass->getFromMetaFields("mTemperature"));
    mclass->removeFromMetaFields(mclass->getFromMetaFields("mTrPPower"));
    mclass->removeFromMetaFields(mclass->getFromMetaFields("mBeta"));
    mclass->addAttributeToMetaFields("mBeta", 1e-15);
    // Assigned directly, so mBeta is not derived from it. A temperature of 42 would give about
    // 1.8e-13, far from the 1e-15 that the document holds.
    VT_Bloch::mTemperature = 42.0;
    const std::string out = captured([&] { mBlochs[1]->loadFromMetaClass(*mclass); });
    // A missing single value and a missing vector are reported in different words, the second with
    // a space before its newline. The class name is the compiler's mangled form, its length 8 and
    // then the name.
    EXPECT_NE(out.find("no attribute mTemperature stored in class 8VT_Bloch.\n"),
              std::string::npos);
    EXPECT_NE(out.find("no field of name mTrPPower stored in class 8VT_Bloch. \n"),
              std::string::npos);
    EXPECT_EQ(VT_Bloch::mTemperature, 42.0);
    EXPECT_EQ(VT_Bloch::mBeta, 1e-15) << "not derived from the temperature while loading";
    mclass->Delete();
}

TEST_F(BlochPersistenceTest, AnEquationNamingAProblemThatDoesNotListItEndsCleanly) {
    MM_Class* mclass = MM_Class::New(*mBlochs[0]);
    mclass->addAttributeToMetaFields("mLevelsNumber", 2);
    // This factory is local, not mFactory, so TearDown does not release it and the test must.
    TestFactory* factory = TestFactory::New();
    // A package so that the association resolves: the problem is already known by its id.
    factory->addToInstanciatedClasses(mProblem->getIdentityString(), *mProblem);
    MM_Class* problemClass = MM_Class::New(*mProblem);
    factory->addToMetaClasses(*problemClass);
    factory->addToMetaClasses(*mclass);
    // The field refers to the problem by its identity, which the factory already maps to the live
    // object; loading then links to mProblem instead of making another problem.
    MM_Field* field = MM_Field::New("mProblem");
    field->setMetaValues(*mProblem);
    mclass->addToMetaFields(*field);
    field->Delete();

    VT_Bloch* stray = VT_Bloch::New();
    captured([&] { stray->loadFromMetaClass(*mclass); });
    EXPECT_EQ(stray->getProblem(), mProblem);
    // The link goes one way: loading sets the equation's problem but adds nothing to the problem's
    // list, which still holds the two equations from SetUp.
    EXPECT_EQ(mProblem->getBlochEquations().size(), 2u) << "the problem does not list it";
    stray->Delete();
    problemClass->Delete();
    mclass->Delete();
    factory->Delete();
    // The problem ends with its own equations although the stray one held it (leak check).
}

} // namespace
