// Tests of the problem's settings, frequency distribution and model parameter file, and of the
// loader-writer and the engine's class factory that read and write that file.
#include "ProblemTest.h"

#include "COM_Random.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "MM_Field.h"
#include "VT_1DMaxwell.h"
#include "VT_ClassFactory.h"
#include "VT_Field.h"
#include "VT_LoaderWriter.h"

#include <cmath>
#include <cstring>

namespace {

// Exercises problems built through New(), each reference taken being given back with Delete(), so
// ownership is tested along with the values. The settings tests read and write one problem
// directly, and the distribution tests change the width and mean and then let the problem generate
// the equations' frequencies. The model file tests send a problem through save, sometimes edit the
// text, and load it into a new or a held problem. The factory tests ask for objects by recorded
// type name. The number of levels is class-wide state in VT_Bloch, so a test that changes it
// affects more than its own problem.
class ProblemSettingsTest : public ProblemTest {};

TEST_F(ProblemSettingsTest, DefaultsAndComponentsOfANewProblem) {
    VT_1DProblem* problem = VT_1DProblem::New();
    EXPECT_EQ(problem->getSavingPath(), "resultats/");
    EXPECT_EQ(problem->getTimeStep(), 1.0);
    EXPECT_EQ(problem->getTimeStepNumber(), 0u);
    EXPECT_EQ(problem->getMaxTimeStepsNumber(), 2000u);
    EXPECT_EQ(problem->getRabiFrequency(), 0.0);
    EXPECT_EQ(problem->getMethod(), VT_Problem::CN_Z_METHOD);
    EXPECT_EQ(problem->getFrequenciesDistributionMethod(), VT_Problem::GAUSS_STATISTICAL_METHOD);
    EXPECT_EQ(problem->getFrequenciesDistributionDelta(), 0.0);
    EXPECT_EQ(problem->getFrequenciesDistributionMean(), 0.0);

    // ASSERT stops the test here, because the next lines call through this pointer.
    ASSERT_NE(dynamic_cast<VT_1DMaxwell*>(problem->getMaxwellSystem()), nullptr);
    EXPECT_EQ(problem->getMaxwellSystem()->getProblem(), problem);
    EXPECT_NE(problem->getMaxwellSystem()->getIncidentFields(), nullptr);
    EXPECT_NE(dynamic_cast<VT_1DMilieu*>(problem->getMilieu()), nullptr);
    ASSERT_EQ(problem->getBlochEquations().size(), 1u);
    EXPECT_EQ(problem->getBlochEquations()[0].getProblem(), problem);
    // The type names read from the base down.
    EXPECT_TRUE(problem->instanceOf("VT_Object"));
    EXPECT_TRUE(problem->instanceOf("VT_Problem"));
    EXPECT_TRUE(problem->instanceOf("VT_1DProblem"));
    // The field system and the Bloch equation hold the problem back.
    EXPECT_EQ(BackLinks::of(*problem), 2u);
    problem->Delete();
}

TEST_F(ProblemSettingsTest, NameTables) {
    // The table is copied by its own length, so a missing, extra or reordered name fails the
    // comparison. Order matters because a name's index is its method code.
    const std::vector<std::string> methods(
        VT_Problem::mMethodsName, VT_Problem::mMethodsName + VT_Problem::mMethodsNameLength);
    EXPECT_EQ(methods,
              (std::vector<std::string>{"CN_Z", "CN_P", "CN_dtP", "Relax", "Split", "pc"}));
    EXPECT_EQ(VT_Problem::mStatisticalMethodsNameLength, 1u);
    EXPECT_EQ(VT_Problem::mStatisticalMethodsName[0], "GAUSS");
}

TEST_F(ProblemSettingsTest, MethodsByName) {
    VT_1DProblem* problem = VT_1DProblem::New();
    // Ties each name to its index: setting entry i by name must make getMethod() return i. The six
    // names thus give the codes 0 to 5.
    for (unsigned char i = 0; i < VT_Problem::mMethodsNameLength; ++i) {
        EXPECT_TRUE(problem->setMethod(VT_Problem::mMethodsName[i]));
        EXPECT_EQ(problem->getMethod(), i);
    }
    EXPECT_TRUE(problem->setMethod("pc"));
    EXPECT_EQ(problem->getMethod(), VT_Problem::PRED_CORR_METHOD);

    // An unknown name lists the methods and keeps the previous one.
    bool accepted = true;
    // "PC" differs from the accepted "pc" by case alone, so the lookup is case-sensitive. The
    // result leaves the lambda through accepted, which starts as true so that the refusal has to
    // be written to it.
    const std::string output = captured([&] { accepted = problem->setMethod("PC"); });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(problem->getMethod(), VT_Problem::PRED_CORR_METHOD);
    EXPECT_EQ(output, "warning numerical method PC unknown !!\nchoose between:\n\tCN_Z\n\tCN_P\n"
                      "\tCN_dtP\n\tRelax\n\tSplit\n\tpc\n");
    problem->Delete();
}

TEST_F(ProblemSettingsTest, FrequencyDistributionByName) {
    VT_1DProblem* problem = VT_1DProblem::New();
    // Methods and distributions have parallel setters. A method other than the initial one is set
    // here to show that choosing a distribution by name leaves it alone.
    problem->setMethod(VT_Problem::SPLIT_METHOD);
    // The numeric overload takes a code that the one-entry name table does not have. Starting from
    // 7 proves that the call by name really writes the Gaussian code.
    problem->setFrequenciesDistributionMethod(static_cast<unsigned char>(7));
    EXPECT_TRUE(problem->setFrequenciesDistributionMethod("GAUSS"));
    EXPECT_EQ(problem->getFrequenciesDistributionMethod(), VT_Problem::GAUSS_STATISTICAL_METHOD);
    EXPECT_EQ(problem->getMethod(), VT_Problem::SPLIT_METHOD);

    // Code 3 has no name either, so finding it again after the refused name shows that the setting
    // was kept and not put back to the default.
    problem->setFrequenciesDistributionMethod(static_cast<unsigned char>(3));
    bool accepted = true;
    const std::string output =
        captured([&] { accepted = problem->setFrequenciesDistributionMethod("gauss"); });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(problem->getFrequenciesDistributionMethod(), 3);
    EXPECT_EQ(output, "warning frequenies Distribution numerical method gauss unknown !!\n"
                      "choose between:\n\tGAUSS\n");
    problem->Delete();
}

// ---------------------------------------------------------------- frequency distribution

class FrequencyDistributionTest : public ProblemTest {
protected:
    // The base fixture is set up first and torn down last, so the problem lives entirely within
    // what the base prepares.
    void SetUp() override {
        ProblemTest::SetUp();
        mProblem = VT_1DProblem::New();
    }
    void TearDown() override {
        mProblem->Delete();
        ProblemTest::TearDown();
    }
    // Adds n equations to the one a new problem already has: after addBlochEquations(3) the valid
    // indices are 0 to 3. Each local reference is released once the problem holds the equation.
    void addBlochEquations(unsigned long n) {
        for (unsigned long i = 0; i < n; ++i) {
            VT_Bloch* bloch = VT_Bloch::New();
            mProblem->addToBlochEquations(*bloch);
            bloch->Delete();
        }
    }
    // Returns the equation's own vector, not a copy, so tests can compare addresses as well as
    // values. Equation k must exist and must have a frequency vector, since neither is checked.
    LA_RealVector& frequencies(unsigned long k) {
        return *mProblem->getBlochEquations()[k].getLevelsFrequency();
    }
    // Created in SetUp and released in TearDown, so tests must not delete it.
    VT_1DProblem* mProblem = nullptr;
};

TEST_F(FrequencyDistributionTest, OneEquationOnlyReceivesTheVector) {
    LA_RealVector* omega = LA_RealVector::New(2);
    omega->setValue(0, 1.0);
    omega->setValue(1, 2e15);
    // With a single equation there is nothing to spread, so even a nonzero width must leave the
    // given vector in place.
    mProblem->setFrequenciesDistributionDelta(1e12);
    mProblem->generateBlochFrequencies(*omega);
    // Compares addresses: equation 0 shares the caller's vector instead of copying it. A later
    // change to omega would therefore be seen by the equation.
    EXPECT_EQ(&frequencies(0), omega);
    omega->Delete();
}

TEST_F(FrequencyDistributionTest, ZeroWidthGivesTheShiftedFrequencies) {
    // Makes four equations: number 0 supplies the reference frequencies, and numbers 1 to 3
    // receive generated ones.
    addBlochEquations(3);
    mProblem->setFrequenciesDistributionMean(5e10);
    // Without an argument the generation starts from the vector equation 0 already holds, here 0
    // and 1.256e15.
    mProblem->generateBlochFrequencies();
    for (unsigned long k = 1; k < 4; ++k) {
        // Exact equality is justified because a zero width adds no random part: level 0 becomes 0
        // + 5e10 and level 1 becomes 1.256e15 + 5e10.
        EXPECT_EQ(frequencies(k).getValue(0), 5e10);
        EXPECT_EQ(frequencies(k).getValue(1), 1.256e15 + 5e10);
        // Each generated equation needs a vector of its own. If it shared the one of equation 0,
        // the shift would also move the reference.
        EXPECT_NE(&frequencies(k), &frequencies(0));
    }
    EXPECT_EQ(frequencies(0).getValue(1), 1.256e15);
}

TEST_F(FrequencyDistributionTest, DrawsFollowTheGaussianOfEachLevel) {
    // Statistics of 2000 independent draws per level: mean within 5 standard errors, width
    // within 10 %.
    addBlochEquations(2000);
    const double delta = 1e13;
    mProblem->setFrequenciesDistributionDelta(delta);
    mProblem->setFrequenciesDistributionMean(-2e12);
    mProblem->generateBlochFrequencies();
    // Equation 0 is the reference and not a draw, so 2001 equations give K = 2000 samples, at
    // indices 1 to K.
    const unsigned long K = mProblem->getBlochEquations().size() - 1;
    for (std::uint32_t level = 0; level < 2; ++level) {
        // The expected centre is the reference plus the mean of -2e12: -2e12 for level 0 and
        // 1.254e15 for level 1.
        const double centre = frequencies(0).getValue(level) - 2e12;
        double sum = 0.0;
        double squares = 0.0;
        for (unsigned long k = 1; k <= K; ++k) {
            // Taking the centre away before squaring keeps the sums on the scale of the width,
            // 1e13, instead of the level's frequency of about 1e15.
            const double x = frequencies(k).getValue(level) - centre;
            sum += x;
            squares += x * x;
        }
        const double mean = sum / static_cast<double>(K);
        const double deviation = std::sqrt(squares / static_cast<double>(K) - mean * mean);
        // The bound is 5e13 / sqrt(2000), about 1.12e12. It is smaller than the 2e12 shift, so a
        // generation that ignored the mean would fail here.
        EXPECT_LT(std::abs(mean), 5.0 * delta / std::sqrt(static_cast<double>(K))) << level;
        // Accepts widths from 9e12 to 1.1e13. The standard error of the width is about delta /
        // sqrt(2 * 2000), or 1.6 %, so chance alone hardly ever reaches the 10 % limit.
        EXPECT_NEAR(deviation, delta, 0.1 * delta) << level;
    }
    // The levels are drawn independently of each other.
    double cross = 0.0;
    // Sums the products of the two levels' deviations from their centres. The added 2e12 undoes
    // the mean of -2e12, and level 1 also loses its reference of 1.256e15.
    for (unsigned long k = 1; k <= K; ++k)
        cross +=
            (frequencies(k).getValue(0) + 2e12) * (frequencies(k).getValue(1) - 1.256e15 + 2e12);
    // One draw used for both levels would give an average near delta squared, far above the limit.
    // Independent draws average zero with a standard error of about 0.022 delta squared.
    EXPECT_LT(std::abs(cross / static_cast<double>(K)), 0.15 * delta * delta);
}

TEST_F(FrequencyDistributionTest, AnotherDistributionLeavesTheOtherEquations) {
    addBlochEquations(1);
    LA_RealVector* before = &frequencies(1);
    // Code 1 lies past the single named distribution, so the generation has no rule for it and
    // must leave the equations as they are.
    mProblem->setFrequenciesDistributionMethod(static_cast<unsigned char>(1));
    mProblem->setFrequenciesDistributionDelta(1e13);
    mProblem->generateBlochFrequencies();
    // Both checks are needed: the address shows that the vector was not replaced, the value that
    // it was not changed in place.
    EXPECT_EQ(&frequencies(1), before);
    EXPECT_EQ(frequencies(1).getValue(1), 1.256e15);
}

TEST_F(FrequencyDistributionTest, NothingWithoutEquationsOrFrequencies) {
    // With no equations there is no reference to read, and the generation must return without
    // touching element 0.
    mProblem->resetBlochEquations();
    mProblem->generateBlochFrequencies();
    addBlochEquations(2);
    // Now equations exist, but the first has lost its vector, so there are no reference
    // frequencies to spread to the second.
    mProblem->getBlochEquations()[0].resetLevelsFrequency();
    // A mean of 1.0 is enough to reveal an unwanted shift, because doubles near 1.256e15 are 0.25
    // apart.
    mProblem->setFrequenciesDistributionMean(1.0);
    mProblem->generateBlochFrequencies();
    EXPECT_EQ(frequencies(1).getValue(1), 1.256e15);
}

// ---------------------------------------------------------------- model parameter file

class ModelFileTest : public ProblemTest {
protected:
    std::string file(const std::string& name) const { return mFolder.file(name); }

    // Saves through a temporary loader-writer, which needs its problem set before save() can
    // succeed. The caller keeps its own reference to the problem.
    static void save(VT_Problem& problem, const std::string& name) {
        VT_LoaderWriter* writer = VT_LoaderWriter::New();
        writer->setProblem(problem);
        EXPECT_TRUE(writer->save(name));
        writer->Delete();
    }
    /// The problem of a document, loaded without a problem; the caller releases it.
    static VT_Problem* load(const std::string& name, std::string* output = nullptr) {
        VT_LoaderWriter* loader = VT_LoaderWriter::New();
        const std::string text = captured([&] { loader->load(name); });
        if (output != nullptr)
            *output = text;
        // getProblem() hands over no reference, so one is added for the caller before the loader
        // is released. In the other order the loader could take the problem with it. Null means
        // that no problem was loaded.
        VT_Problem* problem = loader->getProblem();
        if (problem != nullptr)
            problem->addReference();
        loader->Delete();
        return problem;
    }
};

TEST_F(ModelFileTest, SavedAndLoadedProblemKeepsItsSettingsAndComponents) {
    // Most settings get values a new problem does not have, so a field lost in saving or loading
    // shows up as a default.
    VT_1DProblem* problem = VT_1DProblem::New();
    problem->setSavingPath("some folder/");
    problem->setTimeStep(3.5e-17);
    problem->setMaxTimeStepsNumber(1234);
    problem->setMethod(VT_Problem::RELAX_METHOD);
    problem->setFrequenciesDistributionMethod(static_cast<unsigned char>(0));
    problem->setFrequenciesDistributionDelta(2.5e11);
    problem->setFrequenciesDistributionMean(-1.25e10);
    milieu(*problem).setLength(2.5e-5);
    incident(*problem).setCFL(0.375);
    problem->getMaxwellSystem()->setDimension(2);
    VT_Bloch* second = VT_Bloch::New();
    problem->addToBlochEquations(*second);
    // The problem now holds the equation, so second stays usable below after the local reference
    // is gone.
    second->Delete();
    LA_RealVector* omega = LA_RealVector::New(2);
    omega->setValue(1, 3e15);
    second->setLevelsFrequency(*omega);
    omega->Delete();
    save(*problem, file("model.xml"));
    // The source is released before loading, so what is checked next can come only from the file.
    problem->Delete();

    VT_Problem* loaded = load(file("model.xml"));
    ASSERT_NE(dynamic_cast<VT_1DProblem*>(loaded), nullptr);
    EXPECT_EQ(loaded->getSavingPath(), "some folder/");
    // The comparison is exact, so the file must carry enough digits to give back the same double.
    EXPECT_EQ(loaded->getTimeStep(), 3.5e-17);
    EXPECT_EQ(loaded->getMaxTimeStepsNumber(), 1234u);
    EXPECT_EQ(loaded->getMethod(), VT_Problem::RELAX_METHOD);
    EXPECT_EQ(loaded->getFrequenciesDistributionDelta(), 2.5e11);
    EXPECT_EQ(loaded->getFrequenciesDistributionMean(), -1.25e10);
    EXPECT_EQ(milieu(*loaded).getLength(), 2.5e-5);
    EXPECT_EQ(incident(*loaded).getCFL(), 0.375);
    EXPECT_EQ(loaded->getMaxwellSystem()->getDimension(), 2u);
    EXPECT_EQ(loaded->getMaxwellSystem()->getProblem(), loaded);
    ASSERT_EQ(loaded->getBlochEquations().size(), 2u);
    for (unsigned long k = 0; k < 2; ++k)
        EXPECT_EQ(loaded->getBlochEquations()[k].getProblem(), loaded);
    // The first equation keeps its initial frequencies and the second the ones set above, so the
    // order and the separate vectors survive the file.
    EXPECT_EQ(loaded->getBlochEquations()[0].getLevelsFrequency()->getValue(1), 1.256e15);
    EXPECT_EQ(loaded->getBlochEquations()[1].getLevelsFrequency()->getValue(1), 3e15);
    // Three holders: the field system and two Bloch equations. A component left over from building
    // the loaded problem would raise the count.
    EXPECT_EQ(BackLinks::of(*loaded), 3u);
    loaded->Delete();
}

TEST_F(ModelFileTest, TheProblemsFieldsAreNamedLikeTheMembers) {
    VT_1DProblem* problem = VT_1DProblem::New();
    MM_Class* mclass = MM_Class::New();
    // Fills the description in memory, without a file, so the field names can be read directly.
    problem->saveToMetaClass(*mclass);
    // The keys come out in alphabetical order. Loading looks fields up by these names, so renaming
    // one means existing files no longer supply it. The current time step number is not among them
    // and is not saved.
    EXPECT_EQ(mclass->getMetaFields().keys(),
              (std::vector<std::string>{"mBlochEquations", "mDelta", "mMaxTimeStepsNumber",
                                        "mMaxwell", "mMean", "mMethod", "mMilieu", "mRabiFrequency",
                                        "mSavingPath", "mStatisticalMethod", "mTimeStep"}));
    mclass->Delete();
    problem->Delete();
}

TEST_F(ModelFileTest, ADocumentWithoutTheStepCountKeepsTheLoadingProblemsCount) {
    VT_1DProblem* problem = VT_1DProblem::New();
    save(*problem, file("model.xml"));
    problem->Delete();
    // The document as an older version wrote it.
    std::string text = TempDir::read(file("model.xml"));
    const auto start = text.find("<MM_FIELD mName=\"mMaxTimeStepsNumber\">");
    // Without this stop, a failed search would hand npos to erase(), which throws.
    ASSERT_NE(start, std::string::npos);
    // Searching from start finds the closing tag of this field and not that of an earlier one.
    const auto end = text.find("</MM_FIELD>", start);
    ASSERT_NE(end, std::string::npos);
    // end is where the closing tag begins, so its 11 characters are added to take it out too. With
    // start at 100 and end at 160, 71 characters go.
    text.erase(start, end + std::strlen("</MM_FIELD>") - start);
    TempDir::write(file("old.xml"), text);

    VT_1DProblem* target = VT_1DProblem::New();
    // 77 differs from the default of 2000, so the check tells a kept value from one that was
    // reset.
    target->setMaxTimeStepsNumber(77);
    VT_LoaderWriter* loader = VT_LoaderWriter::New();
    loader->setProblem(*target);
    const std::string output = captured([&] { loader->load(file("old.xml")); });
    loader->Delete();
    EXPECT_EQ(target->getMaxTimeStepsNumber(), 77u);
    // The class appears under its recorded type name, where 12 is the length of "VT_1DProblem".
    EXPECT_NE(output.find("no attribute mMaxTimeStepsNumber stored in class 12VT_1DProblem.\n"),
              std::string::npos)
        << output;
    target->Delete();
}

TEST_F(ModelFileTest, LoadingIntoAHeldProblemReplacesItsComponents) {
    VT_1DProblem* source = VT_1DProblem::New();
    source->setMethod(VT_Problem::SPLIT_METHOD);
    // Two more equations join the initial one, so the file describes three while the target starts
    // with one.
    for (int i = 0; i < 2; ++i) {
        VT_Bloch* bloch = VT_Bloch::New();
        source->addToBlochEquations(*bloch);
        bloch->Delete();
    }
    save(*source, file("model.xml"));
    source->Delete();

    VT_1DProblem* target = VT_1DProblem::New();
    VT_Maxwell* oldMaxwell = target->getMaxwellSystem();
    // This extra reference keeps the replaced system alive, so its back link can be read after
    // loading. It also prevents the new system from being placed at the same address.
    oldMaxwell->addReference();
    VT_LoaderWriter* loader = VT_LoaderWriter::New();
    loader->setProblem(*target);
    captured([&] { loader->load(file("model.xml")); });
    loader->Delete();
    EXPECT_EQ(target->getMethod(), VT_Problem::SPLIT_METHOD);
    EXPECT_EQ(target->getBlochEquations().size(), 3u);
    EXPECT_NE(target->getMaxwellSystem(), oldMaxwell);
    // The replaced system let go of the problem.
    EXPECT_EQ(oldMaxwell->getProblem(), nullptr);
    EXPECT_EQ(target->getMaxwellSystem()->getProblem(), target);
    oldMaxwell->Delete();
    target->Delete();
}

TEST_F(ModelFileTest, ADocumentOfAnotherRootChangesNothing) {
    LA_RealVector* vector = LA_RealVector::New(2);
    VT_ClassFactory* factory = VT_ClassFactory::New();
    // Here 0 means success, unlike the loader-writer's save(), which returns true.
    EXPECT_EQ(factory->save(file("vector.xml"), *vector), 0);
    factory->Delete();
    vector->Delete();

    VT_1DProblem* target = VT_1DProblem::New();
    // Set to something other than the initial method, so that a reset to defaults would be noticed
    // as well as a load.
    target->setMethod(VT_Problem::CN_P_METHOD);
    VT_Maxwell* maxwell = target->getMaxwellSystem();
    VT_LoaderWriter* loader = VT_LoaderWriter::New();
    loader->setProblem(*target);
    const std::string output = captured([&] { loader->load(file("vector.xml")); });
    EXPECT_EQ(output, "");
    EXPECT_EQ(loader->getProblem(), target);
    EXPECT_EQ(target->getMethod(), VT_Problem::CN_P_METHOD);
    EXPECT_EQ(target->getMaxwellSystem(), maxwell);
    loader->Delete();
    target->Delete();

    // Without a problem: the root is not a problem, none is kept.
    EXPECT_EQ(load(file("vector.xml")), nullptr);
    // Nor from a file that does not exist.
    EXPECT_EQ(load(file("missing.xml")), nullptr);
}

// A damaged model describes no problem to trust: nothing of it is taken, not even the
// class-wide atomic data, and the loader says how far it was read.
TEST_F(ModelFileTest, ADocumentThatDoesNotReadWholeIsNotLoaded) {
    VT_1DProblem* source = VT_1DProblem::New();
    source->setMaxTimeStepsNumber(4321);
    // The level count is class-wide, not part of one problem. It is 3 while the file is written
    // and goes back to 2 before loading, so taking anything from a damaged file would show as 3.
    VT_Bloch::setLevelsNumber(3);
    save(*source, file("model.xml"));
    source->Delete();
    VT_Bloch::setLevelsNumber(2);
    const std::string text = TempDir::read(file("model.xml"));
    std::string changed = text;
    // Renames the last opening tag with one of the same length, 9 characters. Its closing tag then
    // no longer matches, although the text is complete.
    changed.replace(changed.rfind("<MM_CLASS"), 9, "<XM_CLASS");
    // The two kinds of damage must be told apart: text cut in half ends too early, while the
    // renamed tag is out of place in a full document.
    const struct {
        std::string document;
        MM_Parser::Reading::Outcome outcome;
    } cases[] = {{text.substr(0, text.size() / 2), MM_Parser::Reading::ENDED},
                 {changed, MM_Parser::Reading::MISPLACED}};
    for (const auto& c : cases) {
        TempDir::write(file("damaged.xml"), c.document);
        VT_1DProblem* target = VT_1DProblem::New();
        VT_LoaderWriter* loader = VT_LoaderWriter::New();
        loader->setProblem(*target);
        MM_Parser::Reading reading;
        captured([&] { reading = loader->load(file("damaged.xml")); });
        EXPECT_EQ(reading.outcome, c.outcome);
        // A line beyond the first shows that the reading got into the document before it failed,
        // so the refusal comes after part of it was read.
        EXPECT_GT(reading.line, 1u);
        EXPECT_NE(target->getMaxTimeStepsNumber(), 4321u);
        EXPECT_EQ(VT_Bloch::getLevelsNumber(), 2u);
        loader->Delete();
        target->Delete();
        // The same document is loaded without a held problem, the other path through the loader.
        // It must yield no problem and must also leave the level count alone.
        EXPECT_EQ(load(file("damaged.xml")), nullptr);
        EXPECT_EQ(VT_Bloch::getLevelsNumber(), 2u);
    }
    // The whole document loads.
    VT_Problem* loaded = load(file("model.xml"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getMaxTimeStepsNumber(), 4321u);
    loaded->Delete();
}

TEST_F(ModelFileTest, TheFieldSystemsBackLinkNamesTheSameProblem) {
    VT_1DProblem* problem = VT_1DProblem::New();
    save(*problem, file("model.xml"));
    problem->Delete();
    const std::string text = TempDir::read(file("model.xml"));
    // The problem is described once, however many objects name it.
    std::string::size_type count = 0;
    // Each search restarts one character after the last match, so the loop moves on and ends at
    // npos.
    for (auto at = text.find("mName=\"12VT_1DProblem\""); at != std::string::npos;
         at = text.find("mName=\"12VT_1DProblem\"", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
    VT_Problem* loaded = load(file("model.xml"));
    ASSERT_NE(loaded, nullptr);
    // The links must lead to the loaded object itself. A description repeated for each link could
    // produce separate problems.
    EXPECT_EQ(loaded->getMaxwellSystem()->getProblem(), loaded);
    EXPECT_EQ(loaded->getBlochEquations()[0].getProblem(), loaded);
    loaded->Delete();
}

TEST_F(ModelFileTest, SaveWithoutAProblemWritesNothing) {
    VT_LoaderWriter* writer = VT_LoaderWriter::New();
    // The refusal must come before the file is opened for writing, or an empty file would be left
    // behind.
    EXPECT_FALSE(writer->save(file("none.xml")));
    EXPECT_FALSE(std::filesystem::exists(file("none.xml")));
    writer->Delete();
}

TEST_F(ModelFileTest, TheLoaderWriterHoldsItsProblem) {
    VT_1DProblem* problem = VT_1DProblem::New();
    VT_LoaderWriter* writer = VT_LoaderWriter::New();
    writer->setProblem(*problem);
    // Setting the same problem twice must leave the references balanced: the problem may neither
    // be released on the way nor be held twice.
    writer->setProblem(*problem);
    problem->Delete();
    // The loader-writer's reference alone keeps the problem.
    EXPECT_EQ(writer->getProblem(), problem);
    EXPECT_EQ(problem->getMethod(), VT_Problem::CN_Z_METHOD);
    // Gives up the last reference, so the problem pointer must not be used after this line.
    writer->resetProblem();
    EXPECT_EQ(writer->getProblem(), nullptr);
    writer->Delete();

    // A loader-writer is saved with no field.
    writer = VT_LoaderWriter::New();
    MM_Class* mclass = MM_Class::New();
    writer->saveToMetaClass(*mclass);
    EXPECT_EQ(mclass->getMetaFields().size(), 0u);
    mclass->Delete();
    writer->Delete();
}

TEST_F(ModelFileTest, StringToCharArray) {
    // The empty string is the edge case: the array must still hold the terminator, since strlen
    // reads up to it. The caller owns the returned array.
    for (const std::string& text : {std::string(), std::string("resultats/tps.res")}) {
        const std::unique_ptr<char[]> array = VT_LoaderWriter::stringToCharArray(text);
        EXPECT_EQ(std::strlen(array.get()), text.size());
        EXPECT_EQ(std::string(array.get()), text);
    }
}

// ---------------------------------------------------------------- class factory

struct FactoryCase {
    const char* recorded;
    const char* type;
};

class ClassFactoryTest : public ProblemTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(ClassFactoryTest, CreatesByContainedName) {
    VT_ClassFactory* factory = VT_ClassFactory::New();
    COM_Array<MM_Object>* parameters = COM_Array<MM_Object>::New();
    // The parameter list is empty, so these classes must be creatable without arguments. The
    // caller receives a reference and releases it below.
    MM_Object* object = factory->NewInstance(GetParam().recorded, *parameters);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->instanceOf(GetParam().type)) << object->getClassName();
    object->Delete();
    parameters->Delete();
    factory->Delete();
}

// Most recorded names carry their length in front, such as 8 for "VT_Bloch". VT_1DProblem is also
// given without it, because the factory must find the class name within the text.
INSTANTIATE_TEST_SUITE_P(EngineClasses, ClassFactoryTest,
                         ::testing::Values(FactoryCase{"15VT_ClassFactory", "VT_ClassFactory"},
                                           FactoryCase{"12VT_1DProblem", "VT_1DProblem"},
                                           FactoryCase{"VT_1DProblem", "VT_1DProblem"},
                                           FactoryCase{"8VT_Bloch", "VT_Bloch"},
                                           FactoryCase{"11VT_1DMilieu", "VT_1DMilieu"},
                                           FactoryCase{"12VT_1DMaxwell", "VT_1DMaxwell"},
                                           FactoryCase{"17VT_IncidentFields", "VT_IncidentFields"},
                                           FactoryCase{"8VT_Field", "VT_Field"},
                                           FactoryCase{"13LA_RealVector", "LA_RealVector"},
                                           FactoryCase{"16LA_ComplexMatrix", "LA_ComplexMatrix"},
                                           FactoryCase{"8MM_Class", "MM_Class"}));

// Uses the settings fixture because ClassFactoryTest is parameterised and its tests need a
// FactoryCase.
TEST_F(ProblemSettingsTest, TheFactoryKnowsNoAbstractOrUnknownClass) {
    VT_ClassFactory* factory = VT_ClassFactory::New();
    COM_Array<MM_Object>* parameters = COM_Array<MM_Object>::New();
    // The first three names are base classes that cannot be instantiated, and the last is unknown.
    // Both kinds give null rather than an object of a related class.
    for (const char* name : {"10VT_Problem", "10VT_Maxwell", "9VT_Milieu", "7Nothing"})
        EXPECT_EQ(factory->NewInstance(name, *parameters), nullptr) << name;
    MM_Object* field = factory->NewInstance("8VT_Field", *parameters);
    // A field made without parameters starts empty, with size and dimension both 0.
    EXPECT_EQ(dynamic_cast<VT_Field*>(field)->getSize(), 0u);
    EXPECT_EQ(dynamic_cast<VT_Field*>(field)->getDimension(), 0u);
    field->Delete();
    parameters->Delete();
    factory->Delete();
}

} // namespace
