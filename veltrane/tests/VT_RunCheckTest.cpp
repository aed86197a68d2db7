// Tests of the models a run refuses: each damaged or mistyped model, given directly, through a
// saved document and through a keyword file, gets its negative status and a line naming the
// value, before any file is written; the memory estimate and budget; a run whose values stop
// being finite numbers; and the lines of loading damaged documents.
#include "FrenchReasons.h"
#include "ProblemTest.h"

#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "MM_Class.h"
#include "MM_ClassFactory.h"
#include "MM_Package.h"
#include "MM_Parser.h"
#include "VT_Bloch.h"
#include "VT_Field.h"
#include "VT_LoaderWriter.h"
#include "VT_Maxwell.h"
#include "VT_RunCheck.h"
#include "VT_Threads.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <sys/resource.h>

namespace {

// A NaN compares unequal to everything, itself included, so the tests below look for it with
// std::isnan or in printed text and not with EXPECT_EQ.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The state at stake here is class-wide: the memory budget of VT_RunCheck and the settings of
// VT_Bloch outlive any one problem, and would carry a spoiled value from one model into the next.
// The fixture notes the values it found and offers three ways to run a model: as it stands,
// through a saved document and through keyword files. Each way gives back the run's status
// together with what was printed.
class RunCheckTest : public ProblemTest {
protected:
    void SetUp() override {
        // The budget is in bytes. The small problem has 100 vertices, so 200 levels already take
        // 100 x 200 x 200 x 16 = 64 MB for one set of complex densities. The case of 200 levels is
        // expected to pass 1e8 because the estimate counts more than that one set.
        ProblemTest::SetUp();
        // A budget of its own, so that what is refused does not depend on the machine.
        VT_RunCheck::setMemoryBudget(1e8);
        // Read before the test spoils anything: resetClassWide() puts these two back, so a value
        // read later would bring the spoiled one with it.
        mTransversalRelaxation = VT_Bloch::getTransversalRelaxation();
        mAtomsNumber = VT_Bloch::getAtomsNumber();
    }
    void TearDown() override {
        // A budget of 0 ends the override: getMemoryBudget() then goes back to a value drawn from
        // the machine's memory, as TheMachineBudgetIsAMarginUnderItsMemory checks. Without this
        // the 1e8 bytes would bind later tests of the same process.
        VT_RunCheck::setMemoryBudget(0.0);
        ProblemTest::TearDown();
    }
    /// The class-wide values as a fresh process has them, so that a loaded model's values
    /// come from its document only.
    void resetClassWide() const {
        // Called once the spoiled model is saved and before it is read back. If a NaN set directly
        // were still in place, the loaded model would be refused for it even when the document had
        // lost the value, and the test would pass for nothing.
        VT_Bloch::setTransversalRelaxation(mTransversalRelaxation);
        VT_Bloch::setAtomsNumber(mAtomsNumber);
        // Setting the count does more than restore 2: it also ends the refusal of a level count
        // that could not be taken, which VT_Bloch keeps for the whole class (see
        // ARefusedLevelCountStandsUntilACountIsSetAnew).
        VT_Bloch::setLevelsNumber(2);
    }

    /// Runs problem; its status, with what it printed in output.
    int runChecked(VT_Problem& problem, std::string& output) {
        // Set here for every problem, whether built, loaded or read from keywords, so that
        // resultFiles() looks in the folder the run would write to. An empty list then does mean
        // that nothing was written.
        problem.setSavingPath(mResults);
        return run(problem, &output);
    }

    /// Saves problem into the folder's "model.xml".
    void saveModel(VT_Problem& problem) {
        // Only the file matters, so what captured() returns is dropped. The writer is released
        // here, while the problem remains the caller's to release.
        VT_LoaderWriter* writer = VT_LoaderWriter::New();
        writer->setProblem(problem);
        captured([&] { writer->save(mFolder.file("model.xml")); });
        writer->Delete();
    }

    /// Saves problem (then released) and runs the problem loaded back from the document; the
    /// run's reason in *reason.
    int runThroughDocument(VT_1DProblem* problem, std::string& output,
                           VT_RunReason* reason = nullptr) {
        // The order matters: the document also holds the class-wide values, so the model is saved
        // while they are still spoiled. Only then is the problem released, the class-wide state
        // put back and the document read.
        saveModel(*problem);
        problem->Delete();
        resetClassWide();
        VT_LoaderWriter* reader = VT_LoaderWriter::New();
        const std::string loading = captured([&] { reader->load(mFolder.file("model.xml")); });
        EXPECT_EQ(loading.find("no association"), std::string::npos) << loading;
        // Neither 0, the status of a run that succeeds, nor one of the negative statuses of a
        // refusal, so a document that loads nothing cannot be taken for either.
        int status = 1;
        if (VT_Problem* loaded = reader->getProblem()) {
            status = runChecked(*loaded, output);
            if (reason != nullptr)
                *reason = loaded->getTranslatableRunReason();
        } else
            ADD_FAILURE() << "nothing loaded";
        // The loaded problem is reached through the reader and is not released on its own. Its
        // status and reason are therefore taken before this line.
        reader->Delete();
        return status;
    }

    /// Writes a keyword file "vt1.dat" of records and, when given, the matrix file "vt2.dat",
    /// reads them and runs the problem they give; what the reading printed in *reading, the
    /// run's reason in *reason.
    int runThroughKeywords(const std::string& records, const std::string& matrices,
                           std::string& output, std::string* reading = nullptr,
                           VT_RunReason* reason = nullptr) {
        std::ofstream(mFolder.file("vt1.dat")) << "&numerique methode='CN_Z' /\n" << records;
        if (!matrices.empty())
            std::ofstream(mFolder.file("vt2.dat")) << matrices;
        VT_LoaderWriter* reader = VT_LoaderWriter::New();
        // The reader is given the folder, with its closing slash, and not a file name: both
        // "vt1.dat" and "vt2.dat" are looked for there.
        const std::string read =
            captured([&] { reader->create1DMaxwellProblem(mFolder.path() + "/"); });
        if (reading != nullptr)
            *reading = read;
        int status = 1;
        // Inside this branch read is the problem and hides the string of the same name above. The
        // string has to be handed to *reading before this point.
        if (VT_Problem* read = reader->getProblem()) {
            status = runChecked(*read, output);
            if (reason != nullptr)
                *reason = read->getTranslatableRunReason();
        } else
            ADD_FAILURE() << "nothing read";
        reader->Delete();
        return status;
    }

    // The class-wide values found by SetUp(), which resetClassWide() puts back. The zeros stand
    // only until SetUp() has run.
    double mTransversalRelaxation = 0.0;
    double mAtomsNumber = 0.0;
};

// One spoiled model described in up to three forms: a change made to a built problem, keyword
// records, and a matrix file. The status and the words of the refusal must be the same whichever
// form is used, which is why line often stops short of digits that the forms print differently.
struct RefusedCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only, as GoogleTest demands.
    const char* name;
    /// Spoils a small problem.
    std::function<void(VT_1DProblem&)> spoil;
    /// The same model as keyword records and matrix file; both empty when the format cannot
    /// say it (it derives the carrier from the wavelength, refuses a step count beyond 32 bits
    /// and an undefined temperature itself, and holds no polarization weights).
    const char* keywords;
    // A std::string where keywords is a plain pointer, because matrixFile() builds this text when
    // the table is made and something has to own it.
    std::string matrices;
    int status;
    /// What the refusal line says.
    const char* line;
    /// False when the document of the model is too large for a quick test.
    bool document = true;
};

/// The matrix file of two levels with one spoiled value: frequencies, initial density, dipole
/// matrix, relaxation rates and transverse rate, each default value replaced by its key.
std::string matrixFile(const std::string& key, const std::string& value) {
    // The four capital words are place holders, each present once. matrixFile("GAMMA", "nan")
    // gives 1.256e15 for OMEGA, 1e-29 for DIPOLE, 1e8 for RATE and nan for GAMMA.
    std::string text =
        "0 OMEGA\n(0,0) (0,0)\n(0,0) (1,0)\n0 DIPOLE\n1e-29 0\n0 1e8\nRATE 0\nGAMMA\n";
    // Each round replaces the first occurrence of its name, so no standard or spoiled value may
    // contain a later name of the list. A key that is not in the list spoils nothing and gives the
    // plain default file.
    for (const auto& [name, standard] : std::vector<std::pair<std::string, std::string>>{
             {"OMEGA", "1.256e15"}, {"DIPOLE", "1e-29"}, {"RATE", "1e8"}, {"GAMMA", "1e12"}})
        text.replace(text.find(name), name.size(), name == key ? value : standard);
    return text;
}

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// RefusedCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<RefusedCase>& refusedCases() {
    // Built at the first call and then kept, so the table does not depend on the order in which
    // the program's globals are initialized. The vertex counts in the expected lines follow from
    // the grid step of 1.5e-6 / 20 = 7.5e-8 m: a length of 0.075 m gives 1e6 vertices, and 1 m
    // gives 1.33333e7.
    static const std::vector<RefusedCase> cases = {
        {"ThousandLevels", [](VT_1DProblem&) { VT_Bloch::setLevelsNumber(1000); },
         "&dim n=1000 /\n", "", VT_Problem::MEMORY_ERROR, "1000 levels", false},
        {"TwoHundredLevels", [](VT_1DProblem&) { VT_Bloch::setLevelsNumber(200); },
         "&dim n=200 /\n", "", VT_Problem::MEMORY_ERROR, "200 levels"},
        {"MillionVertices",
         [](VT_1DProblem& p) { dynamic_cast<VT_1DMilieu&>(*p.getMilieu()).setLength(0.075); },
         "&geom long=0.075 /\n", "", VT_Problem::MEMORY_ERROR, "1e+06 vertices"},
        {"DiscretizationOfAMillion",
         [](VT_1DProblem& p) {
             // The step becomes 1.5e-6 / 1e6 = 1.5e-12 m, so the small problem's 7.5375e-6 m would
             // take about five million vertices. The keyword form sets no length of its own, and
             // the expected line therefore names no count.
             dynamic_cast<VT_1DMilieu&>(*p.getMilieu()).setDiscretizationNumber(1000000);
         },
         "&numerique parlambda=1000000 /\n", "", VT_Problem::MEMORY_ERROR, "the model needs about"},
        {"LengthOfOneMetre",
         [](VT_1DProblem& p) { dynamic_cast<VT_1DMilieu&>(*p.getMilieu()).setLength(1.0); },
         "&geom long=1 /\n", "", VT_Problem::MEMORY_ERROR, "1.33333e+07 vertices"},
        {"NaNTransverseRate", [](VT_1DProblem&) { VT_Bloch::setTransversalRelaxation(NaN); }, "",
         matrixFile("GAMMA", "nan"), VT_Problem::CONFIGURATION_ERROR,
         "the transverse relaxation rate is nan"},
        {"NaNAtomDensity", [](VT_1DProblem&) { VT_Bloch::setAtomsNumber(NaN); },
         "&autres na=nan /\n", "", VT_Problem::CONFIGURATION_ERROR, "the atom density is nan"},
        {"NegativeAtomDensity", [](VT_1DProblem&) { VT_Bloch::setAtomsNumber(-1e20); },
         "&autres na=-1e20 /\n", "", VT_Problem::CONFIGURATION_ERROR, "the atom density is -1e+20"},
        {"NaNLevelFrequency",
         [](VT_1DProblem& p) { p.getBlochEquations()[0].getLevelsFrequency()->setValue(1, NaN); },
         "", matrixFile("OMEGA", "nan"), VT_Problem::CONFIGURATION_ERROR,
         "the level frequency of class 0 [1] is nan"},
        {"NaNCarrierFrequency",
         [](VT_1DProblem& p) { p.getMaxwellSystem()->getIncidentFields()->setOmega0(NaN); }, "", "",
         VT_Problem::CONFIGURATION_ERROR, "the carrier frequency is nan"},
        {"NaNWavelength",
         [](VT_1DProblem& p) { p.getMaxwellSystem()->getIncidentFields()->setWaveLength(NaN); },
         // The keyword sets the medium's characteristic length from it too.
         "&champ lambda=nan /\n", "", VT_Problem::CONFIGURATION_ERROR, "length is nan"},
        {"IndexOfZero", [](VT_1DProblem& p) { p.getMilieu()->setIndice(0.0); }, "&autres ind=0 /\n",
         "", VT_Problem::CONFIGURATION_ERROR, "the refractive index is 0"},
        {"TimeStepsOfMinusOne", [](VT_1DProblem& p) { p.setMaxTimeStepsNumber(4294967295ul); }, "",
         "", VT_Problem::CONFIGURATION_ERROR, "the number of time steps is "},
        {"InfiniteDipole",
         [](VT_1DProblem&) {
             // Only row 0, column 1 is spoiled, the same element that DIPOLE stands for in the
             // matrix file, so one expected line serves both forms.
             VT_Bloch::getPolarization(0)->setValue(0, 1, std::numeric_limits<double>::infinity());
         },
         "", matrixFile("DIPOLE", "inf"), VT_Problem::CONFIGURATION_ERROR,
         "the dipole matrix 0 element(0,1) is inf"},
        {"NaNRelaxationRate",
         [](VT_1DProblem&) { VT_Bloch::getLongitudinalRelaxation()->setValue(1, 0, NaN); }, "",
         matrixFile("RATE", "nan"), VT_Problem::CONFIGURATION_ERROR,
         "the longitudinal relaxation rate(1,0) is nan"},
        {"NaNTemperature", [](VT_1DProblem&) { VT_Bloch::setTemperature(NaN); }, "", "",
         VT_Problem::CONFIGURATION_ERROR, "the temperature is nan"},
        // Stored as typed in the atom panel, with the last finite thermal factor kept.
        {"ZeroTemperature", [](VT_1DProblem&) { VT_Bloch::setTemperature(0.0); }, "", "",
         VT_Problem::CONFIGURATION_ERROR, "the temperature is 0"},
        {"NaNPolarizationWeight",
         [](VT_1DProblem& p) {
             LA_RealVector* weights = LA_RealVector::New(1);
             weights->setValue(0, NaN);
             p.getMaxwellSystem()->setPolarizationTermFactors(*weights);
             weights->Delete();
         },
         "", "", VT_Problem::CONFIGURATION_ERROR, "the polarization weight[0] is nan"},
        {"TenThousandProbePositions",
         [](VT_1DProblem& p) {
             // The number of positions alone is refused, 10000 being four past the limit; what the
             // vector holds plays no part in the expected line.
             LA_RealVector* positions = LA_RealVector::New(10000);
             dynamic_cast<VT_1DMilieu&>(*p.getMilieu()).setCaptors(*positions);
             positions->Delete();
         },
         "", "", VT_Problem::CONFIGURATION_ERROR,
         "the number of probe positions is 10000; it must be from 0 to 9996"},
        {"ProbePastTheEnd",
         [](VT_1DProblem& p) {
             // The third probe. The keyword gives a fraction, so z3=1.5 stands for the same 150 %.
             // The expected text stops at the first digit because the forms may write the number
             // differently, as with the ending position below.
             dynamic_cast<VT_1DMilieu&>(*p.getMilieu()).getCaptors()->setValue(2, 150.0);
         },
         "&ES z3=1.5 /\n", "", VT_Problem::CONFIGURATION_ERROR, "the probe position[2] is 1"},
        {"MediumPastItsEnd",
         [](VT_1DProblem& p) {
             dynamic_cast<VT_1DMilieu&>(*p.getMilieu()).setEndingPosition(250.0);
         },
         // 250 as set and as the keyword file gives it, 2.500000e+02 as the document writes it.
         "&geom fin=2.5 /\n", "", VT_Problem::CONFIGURATION_ERROR,
         "the ending position of the medium is 2"},
    };
    return cases;
}

/// The process's peak resident memory so far, in kilobytes.
long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux this is counted in kilobytes. It is a high-water mark that never falls, so the
    // difference of two readings is the growth of the peak between them and not the memory in use.
    return usage.ru_maxrss;
}

// Puts each case of the table through the same expectations along every path a model can take to a
// run: built directly, by the checks alone, loaded from a document and read from keywords. Each
// test builds and spoils its own problem.
class RefusedModelTest : public RunCheckTest, public ::testing::WithParamInterface<RefusedCase> {
protected:
    // Shared by the tests that try to run the model; how only names the path in the failure
    // message, since the case is the same for all of them.
    void expectRefused(int status, const std::string& output, const char* how) {
        const RefusedCase& c = GetParam();
        EXPECT_EQ(status, c.status) << how << "\n" << output;
        EXPECT_NE(output.find(c.line), std::string::npos) << how << "\n" << output;
        // Refused before the grid: no snapshot and no result file.
        EXPECT_FALSE(std::filesystem::exists(mFolder.file("paramBeforeSolving.xml"))) << how;
        EXPECT_TRUE(resultFiles().empty()) << how;
    }
};

TEST_P(RefusedModelTest, AsItStands) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
    GetParam().spoil(*problem);
    std::string output;
    // Read after spoil(), which may itself allocate: with 1000 levels one class-wide matrix of
    // doubles is already 1000 x 1000 x 8 bytes = 8 MB. Only what the run adds is to be measured.
    const long peakBefore = peakResidentKilobytes();
    const int status = runChecked(*problem, output);
    expectRefused(status, output, "as it stands");
    // Refused from the settings alone, without building what they describe: the largest
    // cases describe tens of gigabytes, the process's peak grows by far less than one.
    EXPECT_LT(peakResidentKilobytes() - peakBefore, 256L * 1024);
    problem->Delete();
}

// The checks can be asked for without a run. They must give the status the run would give, leave
// the same words behind as the reason, and write nothing.
TEST_P(RefusedModelTest, ByTheChecksBeforeTheRun) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
    GetParam().spoil(*problem);
    int status = 0;
    const std::string output = captured([&] { status = problem->checkBeforeRun(); });
    EXPECT_EQ(status, GetParam().status) << output;
    // The refusal's line is the reason a caller shows, as one line.
    EXPECT_NE(problem->getRunReason().find(GetParam().line), std::string::npos)
        << problem->getRunReason();
    EXPECT_EQ(problem->getRunReason().find('\n'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(mFolder.file("paramBeforeSolving.xml")));
    EXPECT_TRUE(resultFiles().empty());
    problem->Delete();
}

// This looks at the reason as an object, which keeps its sentence apart from the values put into
// it, and not at the printed English line. The checks alone are enough to set it, so no run is
// needed.
TEST_P(RefusedModelTest, KeepsAReasonTheProgramTranslates) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
    GetParam().spoil(*problem);
    captured([&] { problem->checkBeforeRun(); });
    french_reasons::expectReadsInFrench(problem->getTranslatableRunReason());
    problem->Delete();
}

TEST_F(RunCheckTest, AModelTheChecksAcceptHasNoReasonAndRuns) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
    // A value that is not a status expected anywhere here, so that the 0 below can only come from
    // checkBeforeRun().
    int status = -100;
    captured([&] { status = problem->checkBeforeRun(); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(problem->getRunReason(), "");
    std::string output;
    // The same problem goes on to run, so the checks must leave it in a state a run can start
    // from.
    EXPECT_EQ(runChecked(*problem, output), 0) << output;
    problem->Delete();
}

TEST_P(RefusedModelTest, ThroughADocument) {
    if (!GetParam().document)
        GTEST_SKIP() << "its class-wide matrices alone make a document of a hundred megabytes";
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
    GetParam().spoil(*problem);
    std::string output;
    VT_RunReason reason;
    // The problem is saved and released inside this call, and must be neither used nor deleted
    // after it.
    const int status = runThroughDocument(problem, output, &reason);
    expectRefused(status, output, "through a document");
    french_reasons::expectReadsInFrench(reason);
}

TEST_P(RefusedModelTest, ThroughAKeywordFile) {
    // One of the two is enough: a case with only a matrix file runs with the method record alone
    // in "vt1.dat". The conversion to std::string makes this a test of the text, where comparing
    // the pointer would say nothing about its content.
    if (std::string(GetParam().keywords).empty() && GetParam().matrices.empty())
        GTEST_SKIP() << "the keyword format cannot say it";
    std::string output;
    VT_RunReason reason;
    const int status =
        runThroughKeywords(GetParam().keywords, GetParam().matrices, output, nullptr, &reason);
    expectRefused(status, output, "through a keyword file");
    french_reasons::expectReadsInFrench(reason);
}

// Each TEST_P of the suite is run once for each entry of the table, so a new entry is tried along
// all the paths without further code.
INSTANTIATE_TEST_SUITE_P(Models, RefusedModelTest, ::testing::ValuesIn(refusedCases()),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- values refused while read

struct WrittenValueCase {
    // Unlike RefusedCase, nothing here can be set on a built problem: the value is a text that
    // cannot be turned into the setting, so it exists only in a file.
    const char* name;
    /// The document field given the text, and the text as the file writes it.
    const char* field;
    const char* text;
    /// The same value in a keyword record, and the refusal line of each way.
    const char* keywords;
    // The two lines are kept apart because the two texts may differ. The number of steps is 1e30
    // in the document and -5 in the keyword record, and a method is a number in the one and a name
    // in the other.
    const char* documentLine;
    const char* keywordLine;
};

void PrintTo(const WrittenValueCase& c, std::ostream* out) {
    *out << c.name;
}

class WrittenValueTest : public RunCheckTest,
                         public ::testing::WithParamInterface<WrittenValueCase> {};

/// The text of the last value of keyword records, as the reader takes it (without quotes).
std::string keywordValue(const std::string& records) {
    // Takes what follows the last equals sign up to a blank, a slash or a line end: "&geom maxt=-5
    // /" gives -5. With several values in the records only the last one is returned, and a value
    // that itself holds a blank or a slash would be cut there.
    const std::size_t from = records.rfind('=') + 1;
    std::string text = records.substr(from, records.find_first_of(" /\n", from) - from);
    // 'CN_W' becomes CN_W. The test of the size keeps a single quote mark, which is both the first
    // and the last character, from being taken for a pair.
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'')
        text = text.substr(1, text.size() - 2);
    return text;
}

// A value the file gives that cannot be taken refuses the run and is shown as the file wrote
// it; the value kept in its place is never run.
TEST_P(WrittenValueTest, RefusesTheRunAndShowsTheValueAsWritten) {
    const WrittenValueCase& c = GetParam();
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
    // A sound model is saved first and then spoiled as text, since the setters take numbers and
    // could not put such a value into the document.
    saveModel(*problem);
    problem->Delete();
    resetClassWide();
    std::string spoiled = TempDir::read(mFolder.file("model.xml"));
    const std::size_t field = spoiled.find("<MM_FIELD mName=\"" + std::string(c.field) + "\">");
    ASSERT_NE(field, std::string::npos);
    // The 10 is the length of "<MM_VALUE>", so from is the first character of the value, and the
    // text up to the next tag is replaced. The first field of that name in the whole document is
    // the one changed.
    const std::size_t from = spoiled.find("<MM_VALUE>", field) + 10;
    spoiled.replace(from, spoiled.find('<', from) - from, c.text);
    TempDir::write(mFolder.file("model.xml"), spoiled);

    VT_LoaderWriter* reader = VT_LoaderWriter::New();
    const std::string loading = captured([&] { reader->load(mFolder.file("model.xml")); });
    // The blank in front makes the match begin where the value begins, so that a longer text that
    // merely ends in the same characters does not satisfy it.
    EXPECT_NE(loading.find(std::string(" ") + c.text + " refused"), std::string::npos) << loading;
    ASSERT_NE(reader->getProblem(), nullptr);
    std::string output;
    EXPECT_EQ(runChecked(*reader->getProblem(), output), VT_Problem::CONFIGURATION_ERROR);
    EXPECT_NE(output.find(c.documentLine), std::string::npos) << output;
    french_reasons::expectReadsInFrench(reader->getProblem()->getTranslatableRunReason(), c.text);
    EXPECT_TRUE(resultFiles().empty());
    reader->Delete();

    // Cleared so that the second half cannot be satisfied by the first half's line; for the level
    // counts the two expected lines are the same text.
    output.clear();
    VT_RunReason reason;
    EXPECT_EQ(runThroughKeywords(c.keywords, "", output, nullptr, &reason),
              VT_Problem::CONFIGURATION_ERROR);
    EXPECT_NE(output.find(c.keywordLine), std::string::npos) << output;
    french_reasons::expectReadsInFrench(reason, keywordValue(c.keywords));
    EXPECT_TRUE(resultFiles().empty());
    // A refused level count is kept by the class and not by the problem, so releasing the problem
    // does not end it. Left standing, it would refuse the models of later tests.
    resetClassWide();
}

INSTANTIATE_TEST_SUITE_P(
    Models, WrittenValueTest,
    ::testing::Values(
        WrittenValueCase{"LevelsOfMinusThree", "mLevelsNumber", "-3", "&dim n=-3 /\n",
                         "the number of levels is -3; it must be from 1 to 1000",
                         "the number of levels is -3; it must be from 1 to 1000"},
        WrittenValueCase{"LevelsOf1e20", "mLevelsNumber", "1e20", "&dim n=1e20 /\n",
                         "the number of levels is 1e20;", "the number of levels is 1e20;"},
        WrittenValueCase{"StepsOf1e30", "mMaxTimeStepsNumber", "1e30", "&geom maxt=-5 /\n",
                         "the number of time steps is 1e30;", "the number of time steps is -5;"},
        WrittenValueCase{"MethodOfMinusOne", "mMethod", "-1", "&numerique methode='CN_W' /\n",
                         "the numerical method is -1; it must be from 0 to 5",
                         "the numerical method is CN_W;"}),
    [](const ::testing::TestParamInfo<WrittenValueCase>& info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------- every value of a document

struct DocumentValueCase {
    // Each case follows one value through a full cycle: spoiled in the document, refused by name,
    // then set through the ordinary setter, after which the same problem must run.
    const char* name;
    /// The class of the document that holds the field (a part of its class name), the field
    /// and the text given to its first value; with probe, the field is the second value of
    /// the medium's probe positions.
    const char* className;
    const char* field;
    const char* text;
    /// The refusal line of the run.
    const char* line;
    /// Sets the value anew, after which the problem runs.
    std::function<void(VT_Problem&)> setAnew;
    // When true, className and field are left empty: the vector of positions is found through the
    // medium's link to it, as its identity is known only once the document is written.
    bool probe = false;
};

void PrintTo(const DocumentValueCase& c, std::ostream* out) {
    *out << c.name;
}

/// text with the value `index` of the field `field` replaced by value, in the first class
/// whose identity or class name ends with className.
std::string spoiled(std::string text, const std::string& className, const std::string& field,
                    unsigned index, const std::string& value) {
    // Only the opening tag is searched, for className followed by a closing quote. A class name
    // written with characters in front, such as 13LA_RealVector, still matches, while a name that
    // merely begins with className does not.
    std::size_t holder = text.find("<MM_CLASS");
    while (holder != std::string::npos &&
           text.substr(holder, text.find('>', holder) - holder).find(className + "\"") ==
               std::string::npos)
        holder = text.find("<MM_CLASS", holder + 1);
    EXPECT_NE(holder, std::string::npos) << className;
    // Searched from the holder onwards, then checked to lie before the end of that class: a field
    // missing there could otherwise be found in a later class. A failed search gives npos, the
    // largest size, and fails the same check.
    std::size_t at = text.find("<MM_FIELD mName=\"" + field + "\">", holder);
    EXPECT_LT(at, text.find("</MM_CLASS>", holder)) << className << " " << field;
    // Each round moves just past the next value tag. Index 0 takes one round and stops at the
    // first value, index 1 takes two and stops at the second.
    for (unsigned k = 0; k <= index; ++k)
        at = text.find("<MM_VALUE>", at) + std::strlen("<MM_VALUE>");
    // The old text ends at the next '<'. Both it and the new text may be empty, which is how the
    // atom density of nothing is written.
    text.replace(at, text.find('<', at) - at, value);
    return text;
}

class DocumentValueTest : public RunCheckTest,
                          public ::testing::WithParamInterface<DocumentValueCase> {
protected:
    /// The small problem's document with the case's value, loaded back; held by mReader.
    VT_Problem& loadSpoiled(std::string& loading) {
        // To be called once in a test, since mReader is overwritten. The order is that of
        // runThroughDocument(), with the text changed between saving and loading.
        const DocumentValueCase& c = GetParam();
        VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
        saveModel(*problem);
        problem->Delete();
        resetClassWide();
        std::string text = TempDir::read(mFolder.file("model.xml"));
        if (c.probe) {
            // The probe positions are a vector of their own, named by the medium's link.
            const std::size_t link = text.find("<MM_FIELD mName=\"mCaptors\">");
            // The link's value is the identity of the vector it names. Given to spoiled() in place
            // of a class name, it picks out that one vector among all those in the document; index
            // 1 is then the second position.
            const std::size_t id = text.find("<MM_VALUE>", link) + std::strlen("<MM_VALUE>");
            text = spoiled(text, text.substr(id, text.find('<', id) - id), "mValues", 1, c.text);
        } else {
            text = spoiled(text, c.className, c.field, 0, c.text);
        }
        TempDir::write(mFolder.file("model.xml"), text);
        mReader = VT_LoaderWriter::New();
        loading = captured([&] { mReader->load(mFolder.file("model.xml")); });
        EXPECT_NE(mReader->getProblem(), nullptr);
        return *mReader->getProblem();
    }
    void TearDown() override {
        // Null when the test ended before a reader was made. The reader has to last until here
        // because the problem returned by loadSpoiled() belongs to it.
        if (mReader != nullptr)
            mReader->Delete();
        // Some refusals, such as that of the atom density, are ended by the setters of VT_Bloch,
        // so they are cleared here too in case the test stopped before setAnew.
        resetClassWide();
        RunCheckTest::TearDown();
    }

    VT_LoaderWriter* mReader = nullptr;
};

// A count, position or other value of a document that is not taken whole refuses the run and
// is named as the document wrote it; the value in its place is never run. Setting the value
// anew ends the refusal.
TEST_P(DocumentValueTest, RefusesTheRunAsWrittenUntilSetAnew) {
    const DocumentValueCase& c = GetParam();
    std::string loading;
    VT_Problem& problem = loadSpoiled(loading);
    // For the empty text this looks for " " + "" + " refused", that is two blanks before the word:
    // the message leaves a gap where the value would stand.
    EXPECT_NE(loading.find(std::string(" ") + c.text + " refused"), std::string::npos) << loading;
    std::string output;
    EXPECT_EQ(runChecked(problem, output), VT_Problem::CONFIGURATION_ERROR) << output;
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
    EXPECT_NE(problem.getRunReason().find(c.line), std::string::npos) << problem.getRunReason();
    french_reasons::expectReadsInFrench(problem.getTranslatableRunReason(), c.text);
    EXPECT_TRUE(resultFiles().empty());
    if (c.probe) {
        // The refused position is no number, so that it makes no probe; the others are the
        // document's.
        const LA_RealVector* positions = milieu(problem).getCaptors();
        // An assertion that ends the test, since the reads below need all three elements.
        ASSERT_EQ(positions->getDimension(), 3u);
        EXPECT_EQ(positions->getValue(0), 30.0);
        // This holds for -5 and 1e308 as well: they are numbers, yet out of range they are stored
        // as NaN and not as written.
        EXPECT_TRUE(std::isnan(positions->getValue(1)));
        EXPECT_EQ(positions->getValue(2), 70.0);
    }

    c.setAnew(problem);
    output.clear();
    // The very problem that was refused runs now, without being loaded again: the refusal was held
    // for the one setting and left nothing else behind.
    EXPECT_EQ(runChecked(problem, output), 0) << output;
}

VT_1DMilieu& mediumOf(VT_Problem& p) {
    // The cast to a reference throws std::bad_cast if the problem has another kind of medium, so
    // the test fails at this point and not through a null pointer later.
    return dynamic_cast<VT_1DMilieu&>(*p.getMilieu());
}
VT_IncidentFields& incidentOf(VT_Problem& p) {
    return *p.getMaxwellSystem()->getIncidentFields();
}

// Several counts are chosen to become valid if they were cut to size. 4294967316 is 2^32 + 20 and
// -4294967276 is 20 - 2^32, so both would wrap to the good value 20 in 32 bits, and 4294967297
// would wrap to 1. In eight bits 257 would become 1 and 258 would become 2, both allowed. Each
// must be refused as written.
INSTANTIATE_TEST_SUITE_P(
    Models, DocumentValueTest,
    ::testing::Values(
        DocumentValueCase{"DiscretizationWithLetters", "VT_1DMilieu", "mDiscretizationNumber",
                          "20abc", "the discretization number is 20abc; it must be from 1 to",
                          [](VT_Problem& p) { mediumOf(p).setDiscretizationNumber(20); }},
        DocumentValueCase{"DiscretizationPast32Bits", "VT_1DMilieu", "mDiscretizationNumber",
                          "4294967316", "the discretization number is 4294967316;",
                          [](VT_Problem& p) { mediumOf(p).setDiscretizationNumber(20); }},
        DocumentValueCase{"NegativeDiscretization", "VT_1DMilieu", "mDiscretizationNumber",
                          "-4294967276", "the discretization number is -4294967276;",
                          [](VT_Problem& p) { mediumOf(p).setDiscretizationNumber(20); }},
        DocumentValueCase{"IterationsOf1e308", "VT_Bloch", "mIterationsMaxNumber", "1e308",
                          "the maximum number of iterations is 1e308; it must be from 0 to "
                          "4294967295",
                          [](VT_Problem&) { VT_Bloch::setIterationsMaxNumber(50); }},
        DocumentValueCase{"MethodWithLetters", "VT_1DProblem", "mMethod", "0x",
                          "the numerical method is 0x; it must be from 0 to 5",
                          [](VT_Problem& p) { p.setMethod(VT_Problem::CN_Z_METHOD); }},
        DocumentValueCase{"DistributionOfOne", "VT_1DProblem", "mStatisticalMethod", "1",
                          "the frequency distribution is 1; it must be from 0 to 0",
                          [](VT_Problem& p) { p.setFrequenciesDistributionMethod("GAUSS"); }},
        DocumentValueCase{"PulseTypeOf257", "VT_IncidentFields", "mType", "257",
                          "the incident field type is 257; it must be from 0 to 6",
                          [](VT_Problem& p) {
                              p.getMaxwellSystem()->getIncidentFields()->setIncidentFieldsType(
                                  VT_IncidentFields::SIT_TYPE);
                          }},
        DocumentValueCase{"SplitTypeWithLetters", "VT_Bloch", "mSplitType", "1st",
                          "the split type is 1st;",
                          [](VT_Problem&) { VT_Bloch::setSplitType(VT_Bloch::HRN_SPLIT_TYPE); }},
        DocumentValueCase{"RelaxationTypeOf258", "VT_Bloch", "mRelaxationType", "258",
                          "the relaxation type is 258; it must be from 0 to 2",
                          [](VT_Problem&) { VT_Bloch::setRelaxationType("Pauli"); }},
        DocumentValueCase{"FieldDimensionPast32Bits", "VT_1DMaxwell", "mDimension", "4294967297",
                          "the field dimension is 4294967297; it must be from 1 to 2",
                          [](VT_Problem& p) { p.getMaxwellSystem()->setDimension(1); }},
        DocumentValueCase{"LaserFlagWithLetters", "VT_1DMaxwell", "mIsLaserType", "0abc",
                          "the laser type is 0abc;",
                          [](VT_Problem& p) { p.getMaxwellSystem()->setLaserType(false); }},
        DocumentValueCase{"ProbePositionNaN", "", "", "NaN",
                          "the probe position[1] is NaN; it must be a percentage from 0 to 100",
                          // The positions' editor changes the vector in place.
                          [](VT_Problem& p) { mediumOf(p).getCaptors()->setValue(1, 50.0); }, true},
        DocumentValueCase{"ProbePositionMinusFive", "", "", "-5",
                          "the probe position[1] is -5; it must be a percentage from 0 to 100",
                          [](VT_Problem& p) { mediumOf(p).getCaptors()->setValue(1, 0.0); }, true},
        DocumentValueCase{"ProbePosition1e308", "", "", "1e308",
                          "the probe position[1] is 1e308; it must be a percentage from 0 to 100",
                          [](VT_Problem& p) { mediumOf(p).getCaptors()->setValue(1, 100.0); },
                          true},
        DocumentValueCase{"ProbePositionWithLetters", "", "", "50abc",
                          "the probe position[1] is 50abc;",
                          [](VT_Problem& p) {
                              // A new vector with a single position takes the place of the three.
                              // The refused position[1] no longer exists then, and its refusal
                              // must go with it.
                              LA_RealVector* positions = LA_RealVector::New(1);
                              positions->setValue(0, 50.0);
                              mediumOf(p).setCaptors(*positions);
                              positions->Delete();
                          },
                          true},
        DocumentValueCase{"StartInPercent", "VT_1DMilieu", "mStartingPosition", "10%",
                          "the starting position of the medium is 10%; it must be a percentage",
                          [](VT_Problem& p) { mediumOf(p).setStartingPosition(10.0); }},
        DocumentValueCase{"EndOfNaN", "VT_1DMilieu", "mEndingPosition", "NaN",
                          "the ending position of the medium is NaN;",
                          [](VT_Problem& p) { mediumOf(p).setEndingPosition(90.0); }},
        DocumentValueCase{"LengthWithLetters", "VT_1DMilieu", "mLength", "7.5375e-6m",
                          "the medium length is 7.5375e-6m; it must be a number",
                          [](VT_Problem& p) { mediumOf(p).setLength(100.5 * 7.5e-8); }},
        DocumentValueCase{"IndexWithADecimalComma", "VT_1DMilieu", "mIndice", "1,5",
                          "the refractive index is 1,5;",
                          [](VT_Problem& p) { mediumOf(p).setIndice(1.0); }},
        DocumentValueCase{
            "CourantNumberWithLetters", "VT_IncidentFields", "mCFL", "0.8x",
            "the Courant number is 0.8x;",
            [](VT_Problem& p) { p.getMaxwellSystem()->getIncidentFields()->setCFL(0.8); }},
        DocumentValueCase{"TemperatureInKelvin", "VT_Bloch", "mTemperature", "300K",
                          "the temperature is 300K;",
                          [](VT_Problem&) { VT_Bloch::setTemperature(300.0); }},
        DocumentValueCase{"AtomDensityOfNothing", "VT_Bloch", "mAtomsNumber", "",
                          "the atom density is ;",
                          [](VT_Problem&) { VT_Bloch::setAtomsNumber(1e24); }},
        DocumentValueCase{"CharacteristicLengthInMicrometres", "VT_1DMilieu",
                          "mCaracteristicLength", "1.5um",
                          "the characteristic length is 1.5um; it must be a number",
                          [](VT_Problem& p) { mediumOf(p).setCaracteristicLength(1.5e-6); }},
        DocumentValueCase{
            "ReflectorFactorAsAFraction", "VT_1DMaxwell", "mR", "1/2",
            "the laser reflector factor is 1/2;",
            [](VT_Problem& p) { p.getMaxwellSystem()->setLaserReflectorFactor(1.0); }},
        DocumentValueCase{"PulseMaximumInVoltsPerMetre", "VT_IncidentFields", "mFieldMaxValue",
                          "8.537e9V/m", "the pulse maximum is 8.537e9V/m;",
                          [](VT_Problem& p) { incidentOf(p).setFieldMaxValue(8.537e9); }},
        DocumentValueCase{"WavelengthWithLetters", "VT_IncidentFields", "mWaveLength", "1.5e-6x",
                          "the wavelength is 1.5e-6x;",
                          [](VT_Problem& p) { incidentOf(p).setWaveLength(1.5e-6); }},
        DocumentValueCase{"DurationInSeconds", "VT_IncidentFields", "mWavePackageDuration",
                          "1e-13 s", "the pulse duration is 1e-13 s;",
                          [](VT_Problem& p) { incidentOf(p).setWavePackageDuration(1e-13); }},
        DocumentValueCase{
            "CarrierInHertz", "VT_IncidentFields", "mOmega0", "1.256e15Hz",
            "the carrier frequency is 1.256e15Hz;",
            [](VT_Problem&
                   p) { incidentOf(p).setOmega0(VT_IncidentFields::angularFrequency(1.5e-6)); }},
        DocumentValueCase{"DistributionWidthWithLetters", "VT_1DProblem", "mDelta", "1e9rad/s",
                          "the width of the frequency distribution is 1e9rad/s;",
                          [](VT_Problem& p) { p.setFrequenciesDistributionDelta(1e9); }},
        DocumentValueCase{"DistributionShiftOfTwoNumbers", "VT_1DProblem", "mMean", "0 0",
                          "the shift of the frequency distribution is 0 0;",
                          [](VT_Problem& p) { p.setFrequenciesDistributionMean(0.0); }},
        DocumentValueCase{"ConvergenceInPercent", "VT_Bloch", "mConvergenceRate", "1e-4%",
                          "the convergence rate is 1e-4%;",
                          [](VT_Problem&) { VT_Bloch::setConvergenceRate(1e-6); }},
        // The thermal factor follows the temperature, which sets it anew.
        DocumentValueCase{"ThermalFactorWithLetters", "VT_Bloch", "mBeta", "beta",
                          "the thermal factor mBeta is beta;",
                          [](VT_Problem&) { VT_Bloch::setTemperature(300.0); }},
        DocumentValueCase{"TransverseRateWithAUnit", "VT_Bloch", "mTransversalRelaxation", "1e12/s",
                          "the transverse relaxation rate is 1e12/s;",
                          [](VT_Problem&) { VT_Bloch::setTransversalRelaxation(0.0); }}),
    [](const ::testing::TestParamInfo<DocumentValueCase>& info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------- every value of a keyword file

struct KeywordValueCase {
    // The reading and the run speak separately: the reader says which keyword it would not take,
    // and the run then names the setting in words. Both texts are checked, each in its own output.
    const char* name;
    /// Records after the method's.
    const char* records;
    /// The line of the reading, and the refusal line of the run.
    const char* readLine;
    const char* line;
};

void PrintTo(const KeywordValueCase& c, std::ostream* out) {
    *out << c.name;
}

class KeywordValueTest : public RunCheckTest,
                         public ::testing::WithParamInterface<KeywordValueCase> {};

// A count not written as a whole number, a real that is not a finite number and a name that
// names nothing refuse the run, named as the file wrote them.
TEST_P(KeywordValueTest, RefusesTheRunAsWritten) {
    const KeywordValueCase& c = GetParam();
    std::string output;
    std::string reading;
    VT_RunReason reason;
    EXPECT_EQ(runThroughKeywords(c.records, "", output, &reading, &reason),
              VT_Problem::CONFIGURATION_ERROR)
        << output;
    EXPECT_NE(reading.find(c.readLine), std::string::npos) << reading;
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
    french_reasons::expectReadsInFrench(reason, keywordValue(c.records));
    EXPECT_TRUE(resultFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Models, KeywordValueTest,
    ::testing::Values(
        KeywordValueCase{"StepsInExponentForm", "&geom maxt=2e5 /\n",
                         "maxt=2e5 refused in line 2: a whole number from 0 to 4294967295 is "
                         "expected",
                         "the number of time steps is 2e5; it must be a whole number from 0 to "
                         "4294967295"},
        KeywordValueCase{"PointsPerWaveLengthInExponentForm", "&numerique parlambda=2e1 /\n",
                         "parlambda=2e1 refused in line 2", "the discretization number is 2e1;"},
        KeywordValueCase{"StepsWithLetters", "&geom maxt=20abc /\n", "maxt=20abc refused",
                         "the number of time steps is 20abc;"},
        KeywordValueCase{"LevelsOf1e308", "&dim n=1e308 /\n", "n=1e308 refused",
                         "the number of levels is 1e308; it must be from 1 to 1000"},
        KeywordValueCase{"FrequencyClassesOfHalfAClass", "&freq_dist n=0.5 /\n", "n=0.5 refused",
                         "the number of frequency classes is 0.5;"},
        KeywordValueCase{"InfiniteCourantNumber", "&numerique CFL=inf /\n",
                         "CFL=inf refused in line 2: a finite number is expected",
                         "the Courant number is inf; it must be a finite number"},
        KeywordValueCase{"CourantNumberPastTheDoubles", "&numerique CFL=1e999 /\n",
                         "CFL=1e999 refused", "the Courant number is 1e999;"},
        KeywordValueCase{"NegativeInfiniteConvergence", "&numerique conv=-inf /\n",
                         "conv=-inf refused", "the convergence rate is -inf;"},
        KeywordValueCase{"ProbeOfNaN", "&ES z1=NaN /\n", "z1=NaN refused",
                         "the probe position[0] is NaN;"},
        KeywordValueCase{"LengthWithLetters", "&geom long=1e-4abc /\n", "long=1e-4abc refused",
                         "the medium length is 1e-4abc; it must be a finite number"},
        KeywordValueCase{"StartOfNaN", "&geom debut=nan /\n", "debut=nan refused",
                         "the starting position of the medium is nan;"},
        KeywordValueCase{"InfiniteTemperature", "&autres temper=inf /\n", "temper=inf refused",
                         "the temperature is inf;"},
        KeywordValueCase{"WidthOfNaN", "&freq_dist delta=NaN /\n", "delta=NaN refused",
                         "the width of the frequency distribution is NaN;"},
        KeywordValueCase{"UnknownPulseType", "&champ Einc='sech' /\n",
                         "warning incident fields type sech unknown",
                         "the incident field type is sech; it must be a type name listed"},
        KeywordValueCase{"UnknownRelaxationType", "&autres relaxation='Pauly' /\n",
                         "warning relaxation type  Pauly unknown", "the relaxation type is Pauly;"},
        KeywordValueCase{"UnknownDistribution", "&freq_dist method=LORENTZ /\n",
                         "warning frequenies Distribution numerical method LORENTZ unknown",
                         "the frequency distribution is LORENTZ; it must be a distribution name "
                         "listed"},
        KeywordValueCase{"PulseMaximumWithAUnit", "&champ Emax=8.5e9V /\n", "Emax=8.5e9V refused",
                         "the pulse maximum is 8.5e9V;"},
        KeywordValueCase{"WavelengthOfNaN", "&champ lambda=NaN /\n", "lambda=NaN refused",
                         "the wavelength is NaN;"},
        KeywordValueCase{"InfiniteDuration", "&champ t_on=inf /\n", "t_on=inf refused",
                         "the pulse duration is inf;"},
        KeywordValueCase{"AtomDensityWithAUnit", "&autres na=1e24cm /\n", "na=1e24cm refused",
                         "the atom density is 1e24cm;"},
        KeywordValueCase{"IndexOfNaN", "&autres ind=nan /\n", "ind=nan refused",
                         "the refractive index is nan;"},
        KeywordValueCase{"EndWithLetters", "&geom fin=0.9x /\n", "fin=0.9x refused",
                         "the ending position of the medium is 0.9x;"},
        KeywordValueCase{"ProbeInPercent", "&ES z3=70% /\n", "z3=70% refused",
                         "the probe position[2] is 70%; it must be a percentage from 0 to 100"},
        KeywordValueCase{"UnknownSplitType", "&numerique type_split='hnr' /\n",
                         "warning split type  hnr unknown",
                         "the split type is hnr; it must be a type name listed"},
        KeywordValueCase{"UnknownMethod", "&numerique methode='CN_W' /\n",
                         "warning numerical method CN_W unknown",
                         "the numerical method is CN_W; it must be a method name listed"},
        KeywordValueCase{"MoreFrequencyClassesThanTaken", "&freq_dist n=20000 /\n",
                         "number of frequency classes 20000 refused for 2 levels",
                         "the number of frequency classes is 20000; it must be at most 10000 and "
                         "at most 1e+07 density elements with the first class"}),
    [](const ::testing::TestParamInfo<KeywordValueCase>& info) {
        return std::string(info.param.name);
    });

// Three settings are refused in the first two records and given again, whole, in the next two. The
// run succeeds only if each of the three refusals is ended by its own later value.
TEST_F(RunCheckTest, ALaterRecordThatGivesAWholeValueEndsTheRefusal) {
    std::string output;
    EXPECT_EQ(runThroughKeywords("&geom maxt=2e5 long=1e-4abc /\n&ES z2=inf /\n"
                                 "&geom maxt=20 long=7.5375e-6 /\n&ES z2=0.5 /\n",
                                 "", output),
              0)
        << output;
}

struct TakenValueCase {
    const char* className;
    const char* field;
    // Written into the document as it stands, with its blanks, sign or exponent letter.
    const char* text;
    /// The value the problem then holds.
    std::function<double(VT_Problem&)> value;
    // Compared for equality and not within a tolerance, so 7.5375D-06 has to be read as exactly
    // the double that the compiler makes of 7.5375e-6.
    double expected;
};

// The texts a document may hold for a value it gives whole: blanks around it, a sign, a
// Fortran exponent, the largest count, a percentage of 100; each is taken as it stands.
TEST_F(RunCheckTest, ValuesWrittenWholeAreTaken) {
    // 4294967295 is 2^32 - 1, the largest count allowed, and 100 the largest percentage: the two
    // limits themselves must be accepted.
    const TakenValueCase cases[] = {
        {"VT_1DMilieu", "mDiscretizationNumber", " 20 ",
         [](VT_Problem& p) { return double(mediumOf(p).getDiscretizationNumber()); }, 20.0},
        {"VT_Bloch", "mIterationsMaxNumber", "+4294967295",
         [](VT_Problem&) { return double(VT_Bloch::getIterationsMaxNumber()); }, 4294967295.0},
        {"VT_1DMilieu", "mLength", "7.5375D-06",
         [](VT_Problem& p) { return mediumOf(p).getLength(); }, 7.5375e-6},
        {"VT_1DMilieu", "mEndingPosition", "1.000000e+02",
         [](VT_Problem& p) { return mediumOf(p).getEndingPosition(); }, 100.0},
    };
    for (const TakenValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
        saveModel(*problem);
        problem->Delete();
        TempDir::write(mFolder.file("model.xml"), spoiled(TempDir::read(mFolder.file("model.xml")),
                                                          c.className, c.field, 0, c.text));
        VT_LoaderWriter* reader = VT_LoaderWriter::New();
        const std::string loading = captured([&] { reader->load(mFolder.file("model.xml")); });
        EXPECT_EQ(loading.find("refused"), std::string::npos) << loading;
        ASSERT_NE(reader->getProblem(), nullptr);
        EXPECT_EQ(c.value(*reader->getProblem()), c.expected);
        EXPECT_TRUE(reader->getProblem()->getRefusedSettings().empty());
        reader->Delete();
        // Put back inside the loop, as the value is class-wide: the model saved in the next round
        // would otherwise carry 4294967295 iterations into its document.
        VT_Bloch::setIterationsMaxNumber(50);
    }
}

TEST_F(RunCheckTest, ARefusedLevelCountStandsUntilACountIsSetAnew) {
    std::string output;
    ASSERT_EQ(runThroughKeywords("&dim n=-3 /\n", "", output), VT_Problem::CONFIGURATION_ERROR);
    EXPECT_EQ(VT_Bloch::getRefusedLevelsNumber(), "-3");
    // The count set is the one already in force, so the number does not change. It is the act of
    // setting it that ends the refusal.
    VT_Bloch::setLevelsNumber(VT_Bloch::getLevelsNumber());
    EXPECT_EQ(VT_Bloch::getRefusedLevelsNumber(), "");
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
    output.clear();
    EXPECT_EQ(runChecked(*problem, output), 0) << output;
    problem->Delete();
}

// ---------------------------------------------------------------- memory

TEST_F(RunCheckTest, TheEstimateFollowsTheDensitiesAndTheGrid) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
    VT_1DMilieu& medium = milieu(*problem);
    // The length is 100.5 steps, 7.5375e-6 / 7.5e-8, and the planned count is the whole part. It
    // is had from the settings, before any grid is built.
    EXPECT_EQ(medium.getPlannedVerticesNumber(), 100.0);
    const double two = VT_RunCheck::estimateMemory(*problem);
    VT_Bloch::setLevelsNumber(20);
    // Taking the difference of the two estimates leaves only what depends on the number of levels.
    // For one set of densities that is 100 x (400 - 4) x 16 = 633600 bytes; the limits below allow
    // from one to eight such sets.
    const double twenty = VT_RunCheck::estimateMemory(*problem);
    // At least the densities themselves: 100 vertices of 20 x 20 complex numbers.
    EXPECT_GE(twenty - two, 100.0 * (400 - 4) * 16);
    EXPECT_LE(twenty - two, 100.0 * (400 - 4) * 16 * 8);
    // The grid goes from 100 vertices to about 1005, a factor of 10.05. The tolerance covers that
    // half step and the parts of the estimate that do not grow with the grid.
    medium.setLength(medium.getLength() * 10);
    EXPECT_NEAR(VT_RunCheck::estimateMemory(*problem) / twenty, 10.0, 0.2);
    medium.setDiscretizationNumber(0);
    EXPECT_TRUE(std::isnan(medium.getPlannedVerticesNumber()));
    // With no points per wavelength there is no grid step and no count. The estimate turns this
    // into infinity, which exceeds any finite budget, whereas a comparison with NaN would be false
    // and could let the model through.
    EXPECT_EQ(VT_RunCheck::estimateMemory(*problem), std::numeric_limits<double>::infinity());
    problem->Delete();
}

TEST_F(RunCheckTest, TheMachineBudgetIsAMarginUnderItsMemory) {
    // Lifts the 1e8 bytes set by SetUp(), so that the machine's own figure is returned.
    VT_RunCheck::setMemoryBudget(0.0);
    const double budget = VT_RunCheck::getMemoryBudget();
    const double physical =
        static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    EXPECT_GT(budget, 0.0);
    EXPECT_LE(budget, 0.75 * physical);
    VT_RunCheck::setMemoryBudget(1e6);
    EXPECT_EQ(VT_RunCheck::getMemoryBudget(), 1e6);
}

TEST_F(RunCheckTest, AModelWithinTheBudgetRuns) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 5);
    // The limit itself is allowed: a need equal to the budget runs, and a budget one hundredth
    // below the need refuses the model.
    VT_RunCheck::setMemoryBudget(VT_RunCheck::estimateMemory(*problem));
    std::string output;
    EXPECT_EQ(runChecked(*problem, output), 0) << output;
    VT_RunCheck::setMemoryBudget(VT_RunCheck::estimateMemory(*problem) * 0.99);
    EXPECT_EQ(runChecked(*problem, output), VT_Problem::MEMORY_ERROR);
    problem->Delete();
}

// ---------------------------------------------------------------- during the run

TEST_F(RunCheckTest, ARunWhoseValuesStopBeingNumbersStopsThere) {
    // A density of atoms so large that the polarization drives the field past every double.
    // CN_Z looks at E after its update; Split and CN_dtP record E before it, found by the
    // field's own loop, in chunks on several threads over a grid of 2000 vertices.
    const int threadsBefore = VT_Threads::count();
    for (const unsigned char method :
         {VT_Problem::CN_Z_METHOD, VT_Problem::SPLIT_METHOD, VT_Problem::CN_dtP_METHOD}) {
        // For each thread count, the whole matched line, with its step, value and vertex. The
        // comparison after the loop is therefore stricter than one of step numbers alone.
        std::string stops[2];
        const int threads[2] = {1, 4};
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(std::string(VT_Problem::mMethodsName[method]) + " on " +
                         std::to_string(threads[k]) + " threads");
            VT_Threads::setCount(threads[k]);
            VT_1DProblem* problem = smallProblem(method, 400);
            // 2000.5 steps of 7.5e-8 m. The extra half step keeps rounding in the division from
            // giving one vertex fewer than 2000.
            milieu(*problem).setLength(2000.5 * 7.5e-8);
            // Large but finite, so the checks before the run accept it, and the overflow can only
            // happen in the course of the steps.
            VT_Bloch::setAtomsNumber(1e300);
            std::string output;
            const int status = runChecked(*problem, output);
            EXPECT_EQ(status, VT_Problem::NON_FINITE_ERROR) << output;
            const std::smatch found = [&] {
                std::smatch m;
                // The match holds positions within output and not copies, so output must stay
                // unchanged while found is in use. Group 0 is the message up to the end of its
                // line, group 1 the step number.
                std::regex_search(
                    output, m, std::regex("the run stopped at step ([0-9]+): the field E[^\n]*"));
                return m;
            }();
            ASSERT_FALSE(found.empty()) << output;
            stops[k] = found[0];
            const unsigned long stopped = std::stoul(found[1]);
            EXPECT_GT(stopped, 1u);
            EXPECT_LT(stopped, 400u);
            // The files hold the steps before it, every value a number.
            EXPECT_EQ(lines(result("tps.res")).size(), stopped - 1);
            // A plain search for the letters is enough, as the fixed words of the result files
            // contain neither "nan" nor "inf".
            for (const std::string& name : resultFiles()) {
                const std::string text = result(name);
                EXPECT_EQ(text.find("nan"), std::string::npos) << name;
                EXPECT_EQ(text.find("inf"), std::string::npos) << name;
            }
            problem->Delete();
        }
        // The same step and vertex whatever the number of threads.
        EXPECT_EQ(stops[0], stops[1]);
    }
    // The number of threads belongs to the process and not to the problem, so it is given back for
    // the tests that follow.
    VT_Threads::setCount(threadsBefore);
}

/// A problem whose B field at one line becomes NaN before a given step: E at the vertex after
/// that line is the first value of E to stop being a number.
class PoisonedProblem : public VT_1DProblem {
public:
    static PoisonedProblem* New() { return new PoisonedProblem(); }
    int solveStep(unsigned long n, bool record) override {
        // The value is put in before the base class takes the step, so step n itself is the first
        // to compute with it. All other steps pass through unchanged.
        if (n == step)
            getMaxwellSystem()->getField(VT_Maxwell::B_FIELD)->getValues()[line] = NaN;
        return VT_1DProblem::solveStep(n, record);
    }
    unsigned long step = 0;
    unsigned long line = 0;

protected:
    // With a protected constructor and destructor an object can only come from New() and go
    // through Delete(), so it cannot be put on the stack by mistake.
    PoisonedProblem() = default;
    ~PoisonedProblem() override = default;
};

TEST_F(RunCheckTest, AFieldValueThatStopsBeingANumberIsFoundByTheLoopThatWritesIt) {
    // A grid of 2000 vertices, the medium from vertex 99 to 1899, on 4 threads: the vertex
    // lies before the medium, inside it, after it. CN_Z and Relax look at E after its update,
    // Split and CN_dtP before the next one.
    const int threadsBefore = VT_Threads::count();
    VT_Threads::setCount(4);
    const struct {
        unsigned char method;
        unsigned long vertex;
        // The B value is always spoiled before step 5. A stop of 5 means the field is looked at in
        // the step that wrote it, a stop of 6 that it is first seen when the next step begins.
        unsigned long stop;
    } cases[] = {{VT_Problem::CN_Z_METHOD, 50, 5},     {VT_Problem::CN_Z_METHOD, 1000, 5},
                 {VT_Problem::CN_Z_METHOD, 1950, 5},   {VT_Problem::SPLIT_METHOD, 50, 6},
                 {VT_Problem::SPLIT_METHOD, 1000, 6},  {VT_Problem::SPLIT_METHOD, 1950, 6},
                 {VT_Problem::CN_dtP_METHOD, 1000, 6}, {VT_Problem::RELAX_METHOD, 50, 5},
                 {VT_Problem::RELAX_METHOD, 1000, 5},  {VT_Problem::RELAX_METHOD, 1950, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(VT_Problem::mMethodsName[c.method]) + " at vertex " +
                     std::to_string(c.vertex));
        PoisonedProblem* problem = PoisonedProblem::New();
        // This problem is not made by smallProblem(), so its length, method and number of steps
        // are set here by hand. Twenty steps leave room after the expected stop at 5 or 6.
        milieu(*problem).setLength(2000.5 * 7.5e-8);
        problem->setMethod(c.method);
        problem->setMaxTimeStepsNumber(20);
        problem->step = 5;
        problem->line = c.vertex;
        std::string output;
        EXPECT_EQ(runChecked(*problem, output), VT_Problem::NON_FINITE_ERROR);
        // The line end closes the expected text, so that a stop at vertex 500 would not pass for
        // one at vertex 50.
        EXPECT_NE(output.find("the run stopped at step " + std::to_string(c.stop) +
                              ": the field E is nan at vertex " + std::to_string(c.vertex) + "\n"),
                  std::string::npos)
            << output;
        problem->Delete();
    }
    VT_Threads::setCount(threadsBefore);
}

TEST_F(RunCheckTest, TheFirstValueThatIsNotANumberIsFoundWhereverItStands) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    // The places include both ends of the array and both sides of 256, where a search made in
    // blocks could lose a value. The values cover NaN and infinity in either sign.
    const struct {
        unsigned long at;
        double value;
    } cases[] = {{0, NaN}, {255, INF}, {256, -INF}, {511, -NaN}, {700, NaN}, {999, INF}};
    std::vector<double> values(1000, 1.0);
    // Finite values that are easily mistaken for bad ones: the largest and lowest doubles, the
    // smallest denormals of both signs and a negative zero. None of them may be reported.
    values[17] = std::numeric_limits<double>::max();
    values[18] = std::numeric_limits<double>::denorm_min();
    values[19] = -0.0;
    values[20] = std::numeric_limits<double>::lowest();
    values[21] = -std::numeric_limits<double>::denorm_min();
    // When every value is finite the answer is the end of the range, here 1000, which is not an
    // index within it.
    EXPECT_EQ(VT_RunCheck::firstNotFinite(values.data(), 0, 1000), 1000u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        std::vector<double> v = values;
        // The second bad value goes halfway between the first and the end: for 0 at 999 - 499 =
        // 500, for 700 at 999 - 149 = 850. For 999 the halfway point is 999 itself, and the NaN
        // simply replaces the infinity there.
        v[c.at] = c.value;
        // A later one does not hide it.
        v[999 - (999 - c.at) / 2] = NaN;
        EXPECT_EQ(VT_RunCheck::firstNotFinite(v.data(), 0, 1000), c.at);
        // Outside the range it is not seen.
        EXPECT_EQ(VT_RunCheck::firstNotFinite(v.data(), 0, c.at), c.at);
        // The end of a range is not part of it. Here c.at is the index of the one value searched,
        // while the same number from the range that ends at c.at means that nothing was found.
        EXPECT_EQ(VT_RunCheck::firstNotFinite(v.data(), c.at, c.at + 1), c.at);
    }
}

// ---------------------------------------------------------------- counts from text

TEST_F(RunCheckTest, AValueThatStoppedBeingANumberIsNamedWhereItStands) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 2);
    std::string output;
    // The run is needed first: it leaves a grid, fields and densities of finite numbers, into
    // which single bad values can then be put.
    ASSERT_EQ(runChecked(*problem, output), 0) << output;
    VT_Bloch& bloch = problem->getBlochEquations()[0];
    // The matrix is stored row by row, so with two levels element 2 is 1 x 2 + 0, row 1 and column
    // 0, as the printed line says.
    bloch.getDensityValues(29)[2] = {NaN, 0.0};
    int status = 0;
    output = captured([&] { status = VT_RunCheck::checkFinite(*problem, 7, {1, 29}); });
    EXPECT_EQ(status, VT_Problem::NON_FINITE_ERROR);
    EXPECT_EQ(output, "the run stopped at step 7: the density (1,0) of frequency class 0 is "
                      "(nan,0) at vertex 29\n");
    // Rows and columns from 1 and the class as the list of frequency classes numbers it.
    EXPECT_EQ(VT_Object::getLastReason().toString(),
              "The run stopped at step 7: the density (2,1) of Bloch Equation Number 1 is (nan,0) "
              "at vertex 29.");

    // The bad density is still there, yet the field is what must be named next: E is looked at
    // before the densities. Vertex 40 is not among the vertices handed over either, so the field
    // is searched over the whole grid.
    problem->getMaxwellSystem()->getField(VT_Maxwell::E_FIELD)->getValues()[40] =
        std::numeric_limits<double>::infinity();
    output = captured([&] { status = VT_RunCheck::checkFinite(*problem, 8, {1, 29}); });
    EXPECT_EQ(status, VT_Problem::NON_FINITE_ERROR);
    EXPECT_EQ(VT_Object::getLastReason().getSentence(), VT_RunReason::FIELD_NOT_FINITE);
    EXPECT_EQ(VT_Object::getLastReason().toString(),
              "The run stopped at step 8: the field E is inf at vertex 40.");
    // A trace printed without a reason leaves none.
    captured([] { VT_Object::print("a trace\n"); });
    // The last reason is shared by the whole program and follows the latest print, so a caller has
    // to read it before anything else is printed.
    EXPECT_TRUE(VT_Object::getLastReason().empty());
    problem->Delete();
}

TEST_F(RunCheckTest, KeywordCountsAreNeitherNegativeNorWrapped) {
    std::ofstream(mFolder.file("vt1.dat"))
        << "&numerique methode='CN_Z' parlambda=-20 /\n&geom maxt=-1 /\n&dim n=-2 /\n"
        << "&freq_dist n=4294967296 /\n";
    VT_LoaderWriter* reader = VT_LoaderWriter::New();
    const std::string output =
        captured([&] { reader->create1DMaxwellProblem(mFolder.path() + "/"); });
    VT_Problem* problem = reader->getProblem();
    ASSERT_NE(problem, nullptr);
    for (const char* line : {"parlambda=-20 refused in line 1", "maxt=-1 refused in line 2",
                             "n=-2 refused in line 3", "n=4294967296 refused in line 4"})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    // The refused settings keep a new problem's values.
    EXPECT_EQ(problem->getMaxTimeStepsNumber(), 2000u);
    EXPECT_EQ(milieu(*problem).getDiscretizationNumber(), 20u);
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 2u);
    // The single class a new problem starts with; the refused count adds none.
    EXPECT_EQ(problem->getBlochEquations().size(), 1u);
    reader->Delete();
}

// ---------------------------------------------------------------- loading documents

TEST_F(RunCheckTest, AModelSavedBeforeAnyRunLoadsWithoutMissingAssociations) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 5);
    saveModel(*problem);
    problem->Delete();
    VT_LoaderWriter* reader = VT_LoaderWriter::New();
    const std::string output = captured([&] { reader->load(mFolder.file("model.xml")); });
    // Stricter than the search in runThroughDocument(): loading such a model must print nothing at
    // all.
    EXPECT_EQ(output, "");
    ASSERT_NE(reader->getProblem(), nullptr);
    // The dimensionless dipole matrices, saved as missing, load as missing.
    EXPECT_EQ(reader->getProblem()->getBlochEquations()[0].getPolarizationsAdim(), nullptr);
    reader->Delete();
}

TEST_F(RunCheckTest, ALinkToAnObjectOfTheWrongClassIsNamed) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 5);
    saveModel(*problem);
    // The field system's link now names the medium's captor vector.
    std::string text = TempDir::read(mFolder.file("model.xml"));
    // Group 0 is the field's opening tag with its value, group 1 the identity alone. Like every
    // smatch it points into text, which must not change before both matches have been copied.
    const std::smatch maxwell = [&] {
        std::smatch m;
        std::regex_search(text, m,
                          std::regex("<MM_FIELD mName=\"mMaxwell\">\\s*<MM_VALUE>([^<]*)<"));
        return m;
    }();
    const std::smatch captors = [&] {
        std::smatch m;
        std::regex_search(text, m,
                          std::regex("<MM_FIELD mName=\"mCaptors\">\\s*<MM_VALUE>([^<]*)<"));
        return m;
    }();
    ASSERT_FALSE(maxwell.empty());
    ASSERT_FALSE(captors.empty());
    const std::string from = maxwell[0].str();
    // Both strings are copied out of the matches before the replacement on the next line, which
    // changes text and leaves the matches pointing at nothing valid. Only the identity is
    // exchanged, so the tags around it stay as they were.
    const std::string to = std::regex_replace(from, std::regex(maxwell[1].str()), captors[1].str());
    text.replace(text.find(from), from.size(), to);
    std::ofstream(mFolder.file("model.xml")) << text;

    VT_LoaderWriter* reader = VT_LoaderWriter::New();
    // The reader is given the existing problem, so the document is loaded into it. That is why the
    // message bears this problem's identity, and why its field system can be looked at afterwards.
    reader->setProblem(*problem);
    const std::string output = captured([&] { reader->load(mFolder.file("model.xml")); });
    // The class appears under the name the C++ runtime gives it, its length followed by the name
    // itself: LA_RealVector has 13 characters.
    EXPECT_NE(output.find("the field mMaxwell of " + problem->getIdentityString() +
                          " links an object of class 13LA_RealVector where VT_Maxwell is "
                          "expected"),
              std::string::npos)
        << output;
    // The problem keeps the field system it had.
    EXPECT_NE(problem->getMaxwellSystem(), nullptr);
    reader->Delete();
    problem->Delete();
}

} // namespace
