// Tests of whole runs: each method on a small problem, the orders of the split method, the
// progress reports, the statuses of the runs that cannot be made, the snapshot of the problem
// before solving, and runs of a saved and reloaded problem.
#include "FrenchReasons.h"
#include "ProblemTest.h"

#include "LA_RealMatrix.h"
#include "VT_Bloch.h"
#include "VT_LoaderWriter.h"
#include "VT_ResultFiles.h"

#include <fnmatch.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

namespace {

// The static helpers here build what the tests expect or collect what a run gives; the
// value-parameterized fixtures below derive from this class to share them.
class RunTest : public ProblemTest {
protected:
    /// The step numbers reported by a run of problem.
    static std::vector<int> reports(VT_Problem& problem, int* status = nullptr) {
        // The recorder is made and released here, so its list of steps is copied out before Delete
        // and stays valid for the caller.
        RecordingOut* out = RecordingOut::New();
        const int result = run(problem, *out);
        if (status != nullptr)
            *status = result;
        std::vector<int> reported = out->reported();
        out->Delete();
        return reported;
    }
    // The interval must be at least 1, since the loop advances by it. The last step appears only
    // when it is itself a multiple: (2, 25) gives 2, 4 up to 24, and (1, 0) gives an empty list.
    static std::vector<int> multiples(int interval, int last) {
        std::vector<int> out;
        for (int n = interval; n <= last; n += interval)
            out.push_back(n);
        return out;
    }
    /// The names of a run's files with probes 1, 29, 49, 69, 98 and K Bloch equations.
    static std::vector<std::string> runFiles(unsigned long K) {
        // Three files belong to the run as a whole, and each probe adds one field file and K
        // density files: 3 + 5 * (1 + K) names, so 13 for one Bloch equation and 8 for none.
        std::vector<std::string> names = {"captors.res", "level_Frequencies.res", "tps.res"};
        for (int probe : {1, 29, 49, 69, 98}) {
            names.push_back("E_at_" + std::to_string(probe) + ".res");
            for (unsigned long k = 0; k < K; ++k)
                names.push_back("Rho_Bloch" + std::to_string(k) + "_at_" + std::to_string(probe) +
                                ".res");
        }
        // The tests compare this list with resultFiles() as whole vectors, so the order counts.
        // Sorting is by character: capitals come before small letters and, with many equations,
        // Rho_Bloch10 comes before Rho_Bloch2.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// ---------------------------------------------------------------- every method

class MethodRunTest : public RunTest, public ::testing::WithParamInterface<unsigned char> {};

// Runs once for each method of the instantiation below and checks the status, the step counter,
// the reports, the set of files and the shape of their records.
TEST_P(MethodRunTest, ASmallRunWritesEveryRecord) {
    const unsigned char method = GetParam();
    const unsigned long N = 40;
    VT_1DProblem* problem = smallProblem(method, N);
    int status = -99;
    const std::vector<int> reported = reports(*problem, &status);
    ASSERT_EQ(status, 0);
    // The counter ends one past the last step made: 41 after 40 steps, and 1 when a run has no
    // step at all.
    EXPECT_EQ(problem->getTimeStepNumber(), N + 1);
    // CN_dtP reports twenty times in a run and the other methods ten times, so 40 steps give
    // intervals of 40 / 20 = 2 and 40 / 10 = 4.
    EXPECT_EQ(reported, multiples(method == VT_Problem::CN_dtP_METHOD ? 2 : 4, 40));

    EXPECT_EQ(resultFiles(), runFiles(1));
    // The program clears and copies a run's results by one pattern.
    for (const std::string& name : resultFiles())
        EXPECT_EQ(fnmatch(VT_ResultFiles::resultsPattern().c_str(), name.c_str(), 0), 0) << name;
    // One line for each of the five probes, whatever the number of steps.
    EXPECT_EQ(lines(result("captors.res")).size(), 5u);
    const std::vector<std::string> times = lines(result("tps.res"));
    // This must be an ASSERT, because front() and back() below have no meaning on an empty vector.
    ASSERT_EQ(times.size(), N);
    // The first record at one step, the last at N steps, the time as a product.
    const double dt = problem->getTimeStepAdim();
    // A time is written in 12 characters, such as 1.620620e-01, and a blank parts it from what
    // follows; the 13 characters compared take in both.
    EXPECT_EQ(times.front().substr(0, 13), COM_Real::toString(dt, 7, 6) + " ");
    EXPECT_EQ(times.back().substr(0, 13), COM_Real::toString(40.0 * dt, 7, 6) + " ");
    for (int probe : {1, 29, 49, 69, 98}) {
        const std::string at = "_at_" + std::to_string(probe) + ".res";
        EXPECT_EQ(lines(result("E" + at)).size(), N) << probe;
        const std::vector<std::string> rho = lines(result("Rho_Bloch0" + at));
        ASSERT_EQ(rho.size(), N) << probe;
        // The density records carry the same time column as tps.res, so the last lines of both
        // files must agree in their first 13 characters.
        EXPECT_EQ(rho.back().substr(0, 13), times.back().substr(0, 13));
    }
    problem->Delete();
}

// The second run uses the same object without any reset by the test. The files can only agree if
// the run itself puts the fields, the atoms and the step counter back to their start, and replaces
// the old files instead of adding to them.
TEST_P(MethodRunTest, SuccessiveRunsOfOneProblemGiveTheSameFiles) {
    VT_1DProblem* problem = smallProblem(GetParam(), 30);
    ASSERT_EQ(run(*problem), 0);
    std::vector<std::string> first;
    for (const std::string& name : resultFiles())
        first.push_back(result(name));
    ASSERT_EQ(run(*problem), 0);
    std::vector<std::string> second;
    for (const std::string& name : resultFiles())
        second.push_back(result(name));
    // Contents are compared in the order of resultFiles(); a file more or less in the second run
    // changes the length of the vector and fails here too.
    EXPECT_EQ(first, second);
    problem->Delete();
}

// The method's value serves as index into mMethodsName for the test's name, so that table must
// keep the order of the constants, and its entries must be distinct and fit for a test name.
INSTANTIATE_TEST_SUITE_P(SixMethods, MethodRunTest,
                         ::testing::Values(VT_Problem::CN_Z_METHOD, VT_Problem::CN_P_METHOD,
                                           VT_Problem::CN_dtP_METHOD, VT_Problem::RELAX_METHOD,
                                           VT_Problem::SPLIT_METHOD, VT_Problem::PRED_CORR_METHOD),
                         [](const ::testing::TestParamInfo<unsigned char>& info) {
                             return VT_Problem::mMethodsName[info.param];
                         });

// ---------------------------------------------------------------- progress reports

struct ReportCase {
    unsigned char method;
    unsigned long steps;
    // The expected distance between two reports, in steps. It is the whole part of steps / 10, or
    // of steps / 20 for CN_dtP, and at least 1.
    int interval;
};

class ReportTest : public RunTest, public ::testing::WithParamInterface<ReportCase> {};

// The last step is reported only if the interval divides it: 25 steps at interval 2 give twelve
// reports, the last at step 24. With zero steps the expected list is empty.
TEST_P(ReportTest, ReportsAtTheInterval) {
    const ReportCase c = GetParam();
    VT_1DProblem* problem = smallProblem(c.method, c.steps);
    int status = -99;
    EXPECT_EQ(reports(*problem, &status), multiples(c.interval, static_cast<int>(c.steps)));
    EXPECT_EQ(status, 0);
    problem->Delete();
}

// The cases cover exact division (2000 / 10 = 200, 2000 / 20 = 100), division with a remainder (25
// / 10 gives 2, 25 / 20 gives 1) and quotients of 0 raised to 1 (9 / 10, 19 / 20). Ten steps are
// the shortest run whose quotient is 1 without being raised.
INSTANTIATE_TEST_SUITE_P(
    Intervals, ReportTest,
    ::testing::Values(ReportCase{VT_Problem::CN_Z_METHOD, 2000, 200},
                      ReportCase{VT_Problem::CN_dtP_METHOD, 2000, 100},
                      ReportCase{VT_Problem::CN_Z_METHOD, 25, 2},
                      ReportCase{VT_Problem::CN_dtP_METHOD, 25, 1},
                      // Too short for ten (twenty) reports: every step is reported.
                      ReportCase{VT_Problem::SPLIT_METHOD, 9, 1},
                      ReportCase{VT_Problem::CN_dtP_METHOD, 19, 1},
                      ReportCase{VT_Problem::RELAX_METHOD, 10, 1},
                      ReportCase{VT_Problem::PRED_CORR_METHOD, 0, 1}));

// Takes the run() without a recorder, whose reports go to the standard output, and reads them back
// from the captured text.
TEST_F(RunTest, TheConsoleRunPrintsTheReportedSteps) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_P_METHOD, 25);
    int status = -99;
    const std::string output = captured([&] { status = problem->run(); });
    EXPECT_EQ(status, 0);
    // The reports stand between the method's line and the execution time, without separator.
    const auto begin = output.find(" \t Crant Nicholson with P computing \n");
    const auto end = output.find("execution time:");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // The two asserts above come first because a position that was not found would make this cut
    // meaningless.
    std::string steps = output.substr(begin, end - begin);
    std::string digits;
    // The method's line holds no digit, so the digits kept are those of the step numbers alone,
    // run together.
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(digits),
                 [](char c) { return c >= '0' && c <= '9'; });
    // The even steps 2, 4, 6, 8, 10 up to 24: 25 steps at an interval of 2.
    EXPECT_EQ(digits, "24681012141618202224");
    problem->Delete();
}

// ---------------------------------------------------------------- zero steps

TEST_F(RunTest, ZeroStepsWriteTheHeadersAndEmptyRecordFiles) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 0);
    std::string output;
    int status = -99;
    // The lambda is called on the spot: it fills status and output by reference and returns a copy
    // of the steps, made before the recorder is released.
    const std::vector<int> reported = [&] {
        RecordingOut* out = RecordingOut::New();
        status = run(*problem, *out, &output);
        std::vector<int> r = out->reported();
        out->Delete();
        return r;
    }();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(problem->getTimeStepNumber(), 1u);
    EXPECT_EQ(resultFiles(), runFiles(1));
    EXPECT_EQ(lines(result("captors.res")).size(), 5u);
    // The level frequencies are written while the files are set up, not step by step, so they are
    // there even without a step. The files of records below exist but stay empty.
    EXPECT_FALSE(result("level_Frequencies.res").empty());
    EXPECT_EQ(result("tps.res"), "");
    EXPECT_EQ(result("E_at_49.res"), "");
    EXPECT_EQ(result("Rho_Bloch0_at_49.res"), "");
    EXPECT_NE(output.find("execution time:"), std::string::npos);
    EXPECT_NE(output.find(" secondes.\n"), std::string::npos);
    problem->Delete();
}

// ---------------------------------------------------------------- the traces of a run

TEST_F(RunTest, TheTracesOfASetUp) {
    // Three steps are enough to pass through the whole set-up, and they make the final time easy
    // to check: 3 * 2.002e-16 s gives the 6.00601e-16 of the trace.
    VT_1DProblem* problem = smallProblem(VT_Problem::SPLIT_METHOD, 3);
    std::string output;
    ASSERT_EQ(run(*problem, &output), 0);
    const double omega = problem->getRabiFrequency();
    // The quotient is about 8.09501e+14, the value that the first trace below prints with six
    // digits.
    EXPECT_DOUBLE_EQ(omega, 8.537e9 * 1e-29 / 1.0546e-34);
    // The time step of the grid: wavelength * CFL / (points per wavelength * C).
    EXPECT_DOUBLE_EQ(problem->getTimeStep(), 1.5e-6 * 0.8 / (20 * 2.997e8));
    // The solver's time has no unit: 8.09501e+14 * 2.002e-16 gives the 0.162062 printed as the
    // numerical time step.
    EXPECT_DOUBLE_EQ(problem->getTimeStepAdim(), omega * problem->getTimeStep());
    for (const char* line :
         {"Rabi Frequency:8.09501e+14\n", "adimensionize maxwell \n",
          "adimensionize bloch equations.. \n", "adimensionize the milieu \n",
          "adimensionize the time \n", "pas de temps:2.002e-16\n", "temps final:6.00601e-16\n",
          "pas de temps numerique:0.162062\n", "solve..\n", " init Saving \n",
          " init Saving done\n", " \t split method \n", "Init Bloch Splitting \n"})
        EXPECT_NE(output.find(line), std::string::npos) << line;
    // In this order.
    EXPECT_LT(output.find("Rabi Frequency:"), output.find("pas de temps numerique:"));
    // The time step without unit needs the Rabi frequency, and solving needs both, so their traces
    // follow one another in that order.
    EXPECT_LT(output.find("pas de temps numerique:"), output.find("solve..\n"));
    EXPECT_LT(output.find(" init Saving done\n"), output.find(" \t split method \n"));
    EXPECT_LT(output.find(" \t split method \n"), output.find("execution time:"));
    problem->Delete();
}

// ---------------------------------------------------------------- records before or after E

TEST_F(RunTest, SomeMethodsRecordTheFieldBeforeItsUpdate) {
    // Vertex 1 receives the incident pulse through line 0 in the first step: the methods that
    // update E before the record see it there; CN_dtP and Split record E before the update.
    for (unsigned char method = 0; method < VT_Problem::mMethodsNameLength; ++method) {
        // One step is enough to tell the two orders apart: a field recorded before its first
        // update is still exactly zero. Each pass writes to the same folder, so the record is read
        // before the next method runs.
        VT_1DProblem* problem = smallProblem(method, 1);
        ASSERT_EQ(run(*problem), 0) << int(method);
        const std::string record = result("E_at_1.res");
        const bool before =
            method == VT_Problem::CN_dtP_METHOD || method == VT_Problem::SPLIT_METHOD;
        // The time fills positions 0 to 11 and a blank position 12, so a zero field starts at 13.
        // The time of the first step is not zero, so for the other methods the text must not occur
        // anywhere.
        EXPECT_EQ(record.find("0.000000e+00"), before ? 13u : std::string::npos)
            << VT_Problem::mMethodsName[method] << ": " << record;
        problem->Delete();
    }
}

// ---------------------------------------------------------------- split orders

TEST_F(RunTest, TheSplitItemPCRunsInTheOrderOfTheFirst) {
    // The files of a split run of each order the numerical page lists, long enough for the
    // pulse to cross the probes in the medium.
    std::vector<std::string> files;
    for (unsigned char type = 0; type < VT_Bloch::mSplitTypesLabelLength; ++type) {
        // The split type is a static setting of VT_Bloch, not of one problem, so each pass must
        // set it before its run.
        VT_Bloch::setSplitType(type);
        VT_1DProblem* problem = smallProblem(VT_Problem::SPLIT_METHOD, 80);
        std::string output;
        EXPECT_EQ(run(*problem, &output), 0) << VT_Bloch::mSplitTypesLabel[type] << "\n" << output;
        std::string texts;
        // The name goes in with the contents, so a file that one order writes and another does not
        // also counts as a difference.
        for (const std::string& name : resultFiles())
            texts += name + "\n" + result(name);
        files.push_back(texts);
        problem->Delete();
        // The folder is emptied between two orders so that no file of the previous one can be read
        // as a result of the next.
        std::filesystem::remove_all(mResults);
        std::filesystem::create_directory(mResults);
    }
    // Indices up to 4 are read below, so a change in the number of split types must stop the test
    // here.
    ASSERT_EQ(files.size(), 5u);
    // Two empty texts would also be equal; this makes sure that the compared texts hold density
    // files.
    ASSERT_NE(files[0].find("Rho_Bloch0_at_49.res"), std::string::npos);
    // The comparison is made inside EXPECT_TRUE, so a failure prints the short message and not two
    // whole sets of result files.
    EXPECT_TRUE(files[4] == files[0]) << "PC runs in an order of its own";
    // The orders are told apart: the comparison would see a fifth order of its own.
    for (int type = 1; type < 4; ++type)
        EXPECT_FALSE(files[type] == files[0]) << VT_Bloch::mSplitTypesLabel[type];
}

// ---------------------------------------------------------------- statuses

TEST_F(RunTest, ANullDipoleStopsBeforeAnyFile) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 5);
    LA_RealMatrix* zero = LA_RealMatrix::New(2, 2);
    // The dipole is shared by the Bloch equations through a static setting, so replacing component
    // 0 reaches the problem that is already built.
    VT_Bloch::setPolarization(*zero, 0);
    zero->Delete();
    std::string output;
    // The Rabi frequency is proportional to the dipole, so a zero matrix makes it zero. The run
    // has to stop before its scaling, the snapshot and the result files.
    EXPECT_EQ(run(*problem, &output), VT_Problem::RABBI_FREQUENCY_ERROR);
    EXPECT_NE(output.find("muc:0\nEmax:8.537e+09\nFATAL ERROR: Rabi frequency is null \n"),
              std::string::npos)
        << output;
    EXPECT_EQ(problem->getRabiFrequency(), 0.0);
    EXPECT_TRUE(resultFiles().empty());
    // A relative name: the snapshot goes to the working folder, not to the folder of the results.
    EXPECT_FALSE(std::filesystem::exists("paramBeforeSolving.xml"));
    problem->Delete();
}

// One way to spoil a valid problem and what its run must then give. The name becomes part of the
// test's name, so it holds only letters and must be unique.
struct StatusCase {
    const char* name;
    // A plain function pointer: the lambdas of the table can not capture anything and work on the
    // problem they are given and on static settings.
    void (*configure)(VT_1DProblem&);
    int status;
    // A piece of the console output. Without its final blanks and line end it must also be the
    // beginning of the reason kept by the problem.
    const char* line;
};

class StatusTest : public RunTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTest, TheRunStopsBeforeAnyFile) {
    const StatusCase c = GetParam();
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 5);
    // The problem is valid until this call, so the status comes from the one setting spoiled here.
    c.configure(*problem);
    std::string output;
    EXPECT_EQ(run(*problem, &output), c.status);
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
    // The reason kept for the caller is that line, on one line.
    std::string line = c.line;
    // Line ends and blanks are taken off in any mixture: "superior to 1 \n" loses its line end,
    // then its blank.
    while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    // Position 0 means that the reason starts with the line. It may go on after it, as "grid not
    // built:" does with the cause.
    EXPECT_EQ(problem->getRunReason().find(line), 0u) << problem->getRunReason();
    EXPECT_EQ(problem->getRunReason().find('\n'), std::string::npos);
    EXPECT_TRUE(resultFiles().empty());
    EXPECT_FALSE(std::filesystem::exists("paramBeforeSolving.xml"));
    problem->Delete();
}

// The first cases keep the CN_Z method and spoil the method number, the grid or the pulse. The
// later ones also change the method, because the limits they reach belong to the coupled and split
// methods.
INSTANTIATE_TEST_SUITE_P(
    Configurations, StatusTest,
    ::testing::Values(
        StatusCase{"MethodNumber",
                   [](VT_1DProblem& p) { p.setMethod(static_cast<unsigned char>(6)); },
                   VT_Problem::CONFIGURATION_ERROR, "method number 6 too large !\n"},
        StatusCase{"RefusedGrid",
                   [](VT_1DProblem& p) {
                       dynamic_cast<VT_1DMilieu*>(p.getMilieu())->setStartingPosition(0.0);
                   },
                   VT_Problem::CONFIGURATION_ERROR, "grid not built: "},
        StatusCase{"NoStep",
                   [](VT_1DProblem& p) {
                       // Zero is the value just below the range; the upper end in the message is
                       // 2^32 - 1.
                       dynamic_cast<VT_1DMilieu*>(p.getMilieu())->setDiscretizationNumber(0);
                   },
                   VT_Problem::CONFIGURATION_ERROR,
                   "the discretization number is 0; it must be from 1 to 4294967295"},
        StatusCase{"PulseMaximum",
                   [](VT_1DProblem& p) {
                       p.getMaxwellSystem()->getIncidentFields()->setFieldMaxValue(0.0);
                   },
                   VT_Problem::CONFIGURATION_ERROR,
                   "the pulse maximum is 0; it must be a finite number above 0"},
        StatusCase{"PulseDuration",
                   [](VT_1DProblem& p) {
                       p.getMaxwellSystem()->getIncidentFields()->setWavePackageDuration(0.0);
                   },
                   VT_Problem::CONFIGURATION_ERROR,
                   "the pulse duration is 0; it must be a finite number above 0"},
        StatusCase{"CourantNumber",
                   [](VT_1DProblem& p) { p.getMaxwellSystem()->getIncidentFields()->setCFL(0.0); },
                   VT_Problem::CONFIGURATION_ERROR,
                   "the Courant number is 0; it must be a finite number above 0"},
        StatusCase{
            "Wavelength",
            [](VT_1DProblem& p) { p.getMaxwellSystem()->getIncidentFields()->setWaveLength(0.0); },
            VT_Problem::CONFIGURATION_ERROR,
            "the wavelength is 0; it must be a finite number above 0"},
        StatusCase{"CoupledMethodOfTwoComponents",
                   [](VT_1DProblem& p) {
                       // The method must change with the dimension: this refusal is the coupled
                       // method's own, and it has a status of its own.
                       p.setMethod(VT_Problem::CN_P_METHOD);
                       p.getMaxwellSystem()->setDimension(2);
                   },
                   VT_Problem::FIELD_DIMENSION_ERROR,
                   "Bloch P  method  not implemented for a field dimension superior to 1 \n"},
        StatusCase{"SplitOfTwoComponentsAndOneDipole",
                   [](VT_1DProblem& p) {
                       // The split method does not refuse two components as such. Here it stops
                       // because two components need two dipole matrices and the atoms have one,
                       // hence another status than in the case above.
                       p.setMethod(VT_Problem::SPLIT_METHOD);
                       p.getMaxwellSystem()->setDimension(2);
                   },
                   VT_Problem::CONFIGURATION_ERROR,
                   "the atoms have 1 dipole matrices for a field of 2 components"},
        StatusCase{"SplitOfFiveLevels",
                   [](VT_1DProblem& p) {
                       p.setMethod(VT_Problem::SPLIT_METHOD);
                       // One level above the limit of 4 that the message names.
                       VT_Bloch::setLevelsNumber(5);
                   },
                   VT_Problem::SPLIT_LEVELS_ERROR,
                   "FATAL ERROR: No more than 4 levels for the splitting !! 5 used.\n"},
        StatusCase{"SplitOfOneLevel",
                   [](VT_1DProblem& p) {
                       p.setMethod(VT_Problem::SPLIT_METHOD);
                       LA_RealMatrix* dipole = LA_RealMatrix::New(1, 1);
                       // The dipole is not zero, so the run is not stopped by a null Rabi
                       // frequency before the number of levels is judged.
                       dipole->setValue(0, 0, 1e-29);
                       VT_Bloch::setLevelsNumber(1);
                       // The 1 by 1 matrix goes with the number of levels set just before it. A
                       // single level is refused with the same words as too many.
                       VT_Bloch::setPolarization(*dipole, 0);
                       dipole->Delete();
                   },
                   VT_Problem::SPLIT_LEVELS_ERROR,
                   "FATAL ERROR: No more than 4 levels for the splitting !! 1 used.\n"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST_F(RunTest, AMissingResultFolderStopsTheRun) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 5);
    // The path already ends with a slash and the message adds another before the file name, hence
    // the two slashes expected below.
    problem->setSavingPath(mFolder.file("nowhere") + "/");
    std::string output;
    EXPECT_EQ(run(*problem, &output), VT_Problem::RESULT_FILE_ERROR);
    EXPECT_NE(output.find("impossible to save the initialization in " + mFolder.file("nowhere") +
                          "//captors.res\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find(" init Saving done"), std::string::npos);
    EXPECT_EQ(problem->getRunReason(), "impossible to save the initialization in " +
                                           mFolder.file("nowhere") + "//captors.res");
    // A complete run keeps no reason.
    problem->setSavingPath(mResults);
    // The same object runs again with a good folder: the new run must clear the reason left by the
    // failed one.
    EXPECT_EQ(run(*problem, &output), 0);
    EXPECT_EQ(problem->getRunReason(), "");
    problem->Delete();
}

TEST_F(RunTest, AFileThatCannotBeCreatedClosesTheOthers) {
    // A folder where the time file should be: every other file is made first.
    std::filesystem::create_directory(mResults + "tps.res");
    // A folder can not be opened as a file for writing, whatever the user's rights, so the
    // creation of tps.res fails here even for an administrator.
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 5);
    std::string output;
    EXPECT_EQ(run(*problem, &output), VT_Problem::RESULT_FILE_ERROR);
    EXPECT_NE(output.find("FATAL ERROR: Problem of creation of file " + mResults + "tps.res\n"),
              std::string::npos)
        << output;
    // The density file of the last probe is there, which shows that the time file comes after the
    // record files in the order of creation.
    EXPECT_TRUE(std::filesystem::exists(mResults + "Rho_Bloch0_at_98.res"));
    EXPECT_EQ(problem->getRunReason(),
              "FATAL ERROR: Problem of creation of file " + mResults + "tps.res");
    // Every file opened by the run is closed again: the problem runs once the way is clear.
    std::filesystem::remove(mResults + "tps.res");
    EXPECT_EQ(run(*problem), 0);
    problem->Delete();
}

TEST_F(RunTest, AFieldFileThatCannotBeCreated) {
    std::filesystem::create_directory(mResults + "E_at_49.res");
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 5);
    std::string output;
    // The run stops at the first file it can not create. The level frequencies come after the
    // field files, so their file must not exist afterwards.
    EXPECT_EQ(run(*problem, &output), VT_Problem::RESULT_FILE_ERROR);
    EXPECT_NE(output.find("FATAL ERROR: Problem of creation of file " + mResults + "E_at_49.res\n"),
              std::string::npos)
        << output;
    // The files after it are not made.
    EXPECT_FALSE(std::filesystem::exists(mResults + "level_Frequencies.res"));
    problem->Delete();
}

TEST_F(RunTest, ARecordThatCannotBeWrittenFailsTheRunAndTheOtherFilesAreComplete) {
    // A field file on a device that is always full: its records are lost when they are
    // written, which a writer of its own may do long after their step.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // Opening the device succeeds and only writing to it fails, so the error appears after the
    // set-up, when buffered records are passed on.
    std::filesystem::create_symlink("/dev/full", mResults + "E_at_49.res");
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 300);
    std::string output;
    EXPECT_EQ(run(*problem, &output), VT_Problem::RESULT_FILE_ERROR);
    EXPECT_NE(output.find("the result files could not be written completely in " + mResults + "\n"),
              std::string::npos)
        << output;
    // All 300 records are in the other files: the lost field file changes the status at the end
    // but does not cut the run short.
    EXPECT_EQ(lines(result("tps.res")).size(), 300u);
    EXPECT_EQ(lines(result("E_at_29.res")).size(), 300u);
    EXPECT_EQ(lines(result("Rho_Bloch0_at_49.res")).size(), 300u);
    problem->Delete();
}

TEST_F(RunTest, APredictorCorrectorThatDoesNotConvergeStopsTheRun) {
    VT_1DProblem* problem = smallProblem(VT_Problem::PRED_CORR_METHOD, 5);
    // With a limit of 0 the first iteration is already one too many, so the run stops at step 1
    // whatever the values of the fields. The limit is a static setting.
    VT_Bloch::setIterationsMaxNumber(0);
    std::string output;
    EXPECT_EQ(run(*problem, &output), VT_Problem::CONVERGENCE_ERROR);
    EXPECT_NE(output.find("Le predicteur-correcteur ne converge plus, iteration 1\n"),
              std::string::npos)
        << output;
    // The traces that close the run do not hide the reason.
    EXPECT_NE(
        problem->getRunReason().find("Le predicteur-correcteur ne converge plus, iteration 1"),
        std::string::npos)
        << problem->getRunReason();
    // The program shows it in its user's language, naming the method, the step, the limit and
    // the criterion the user may change.
    const VT_RunReason& reason = problem->getTranslatableRunReason();
    // The translatable reason has its own wording, apart from the console line: it gives the
    // method, the step and the values in force, here 0 iterations and 1e-06.
    EXPECT_EQ(reason.toString(), "The method PC did not converge at step 1 within 0 iterations "
                                 "(Convergence Criterium is 1e-06): the run stopped.");
    french_reasons::expectReadsInFrench(reason);
    // The files were made and are closed; no record of the failed step.
    EXPECT_EQ(resultFiles(), runFiles(1));
    // A step is recorded only after it has converged, so the failure at step 1 leaves the time
    // file empty.
    EXPECT_EQ(result("tps.res"), "");
    problem->Delete();
}

// Takes the parts away one after the other without putting any back. In the last run both the
// medium and the field system are absent and the medium is named, so the run must look for the
// medium first.
TEST_F(RunTest, WithoutComponents) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 5);
    problem->getMaxwellSystem()->resetIncidentFields();
    std::string output;
    EXPECT_EQ(run(*problem, &output), VT_Problem::CONFIGURATION_ERROR);
    EXPECT_NE(output.find("the problem has no incident field"), std::string::npos) << output;
    EXPECT_EQ(problem->getTranslatableRunReason().getSentence(), VT_RunReason::NO_INCIDENT_FIELD);
    french_reasons::expectReadsInFrench(problem->getTranslatableRunReason());
    problem->resetMaxwellSystem();
    EXPECT_EQ(run(*problem, &output), VT_Problem::CONFIGURATION_ERROR);
    EXPECT_NE(output.find("the problem has no field system"), std::string::npos) << output;
    EXPECT_EQ(problem->getTranslatableRunReason().getSentence(), VT_RunReason::NO_FIELD_SYSTEM);
    french_reasons::expectReadsInFrench(problem->getTranslatableRunReason());
    problem->resetMilieu();
    EXPECT_EQ(run(*problem, &output), VT_Problem::CONFIGURATION_ERROR);
    EXPECT_NE(output.find("the problem has no medium"), std::string::npos) << output;
    EXPECT_EQ(problem->getTranslatableRunReason().getSentence(), VT_RunReason::NO_MEDIUM);
    french_reasons::expectReadsInFrench(problem->getTranslatableRunReason());
    problem->Delete();
}

TEST_F(RunTest, ACourantNumberThatGivesNoTimeStepIsNamed) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 5);
    // Above 0, but the time step it gives is below the smallest double.
    problem->getMaxwellSystem()->getIncidentFields()->setCFL(1e-310);
    // The step would be 1.5e-6 * 1e-310 / (20 * 2.997e8), about 2.5e-326, while the smallest
    // double above 0 is about 4.9e-324: the result is rounded to 0. The check of the Courant
    // number lets it pass, so the time step needs a check of its own.
    std::string output;
    EXPECT_EQ(run(*problem, &output), VT_Problem::CONFIGURATION_ERROR);
    EXPECT_NE(output.find("the time step must be positive: the problem can not be run.\n"),
              std::string::npos)
        << output;
    const VT_RunReason& reason = problem->getTranslatableRunReason();
    // The time step is not a setting, so the reason names the three settings it is computed from.
    EXPECT_EQ(reason.toString(), "The time step given by Wave Length, C.F.L. and Number of "
                                 "Points by Wave Length is 0 s; it must be above 0: the problem "
                                 "can not be run.");
    french_reasons::expectReadsInFrench(reason);
    EXPECT_TRUE(resultFiles().empty());
    problem->Delete();
}

// ---------------------------------------------------------------- more Bloch equations

TEST_F(RunTest, ManyBlochEquationsFitTheDescriptorLimit) {
    // 300 frequency classes and 5 probes hold 1506 files open, more than a common soft limit.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // An unlimited hard limit has to be tested apart. A process without privileges can not go
    // above its hard limit, so a lower one leaves this run no way to succeed.
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 1700)
        GTEST_SKIP() << "the hard limit on open files is too low for this run";
    struct rlimit low = saved;
    // The soft limit is lowered on purpose: where it is already high, the run would pass without
    // having to raise it.
    low.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);

    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 3);
    // Starts from 1 because the small problem already has one Bloch equation; 299 more make 300,
    // numbered 0 to 299 in the file names.
    for (int k = 1; k < 300; ++k) {
        VT_Bloch* bloch = VT_Bloch::New();
        problem->addToBlochEquations(*bloch);
        bloch->Delete();
    }
    const int status = run(*problem);
    // The limit is put back before the first check, so a failure does not leave it changed for the
    // tests that follow in this process.
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(resultFiles(), runFiles(300));
    EXPECT_EQ(lines(result("Rho_Bloch299_at_98.res")).size(), 3u);
    // Takes the end of the line from the label on, so the comparison also shows that nothing
    // follows the field dimension.
    EXPECT_EQ(lines(result("captors.res"))[0].substr(
                  lines(result("captors.res"))[0].find("BlochEquationsNumber:")),
              "BlochEquationsNumber: 300 EDim: 1");
    problem->Delete();
}

TEST_F(RunTest, NoBlochEquation) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_dtP_METHOD, 4);
    // The atomic data (the dipole scale) live while a frequency class does.
    VT_Bloch* atoms = VT_Bloch::New();
    // The extra object must be made before this call, which removes the problem's own frequency
    // class.
    problem->resetBlochEquations();
    ASSERT_EQ(run(*problem), 0);
    // The file is made but has nothing to list. The field files of the five probes are still
    // there, so runFiles(0) gives 8 names.
    EXPECT_EQ(result("level_Frequencies.res"), "");
    EXPECT_EQ(resultFiles(), runFiles(0));
    for (const std::string& line : lines(result("captors.res")))
        EXPECT_NE(line.find(" BlochEquationsNumber: 0 "), std::string::npos) << line;
    atoms->Delete();
    problem->Delete();
}

TEST_F(RunTest, NoProbe) {
    // Probes are made by the grid; a problem whose medium lost them writes no record file.
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 0);
    // A complete run comes first: it builds the grid and prepares the values that initSaving
    // writes.
    ASSERT_EQ(run(*problem), 0);
    problem->getMilieu()->resetSavingVertices();
    // initSaving is called directly because a new run would build the grid, and its probes, again.
    // The prefix none_ keeps its files apart from those of the run above.
    captured([&] { problem->initSaving(mResults + "none_"); });
    // Outside a run nothing else closes what initSaving opened, so the two calls go in pairs.
    problem->closeSaving();
    EXPECT_EQ(result("none_captors.res"), "");
    EXPECT_FALSE(std::filesystem::exists(mResults + "none_E_at_1.res"));
    EXPECT_TRUE(std::filesystem::exists(mResults + "none_tps.res"));
    problem->Delete();
}

// ---------------------------------------------------------------- snapshot and documents

TEST_F(RunTest, TheSnapshotLandsInTheWorkingFolderWithTheRunsValues) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_P_METHOD, 2);
    ASSERT_EQ(run(*problem), 0);
    EXPECT_TRUE(std::filesystem::exists(mFolder.file("paramBeforeSolving.xml")));
    EXPECT_FALSE(std::filesystem::exists(mResults + "paramBeforeSolving.xml"));
    // Both values are read before the problem is released; they are needed to judge the document.
    const double omega = problem->getRabiFrequency();
    const double dt = problem->getTimeStep();
    problem->Delete();

    VT_LoaderWriter* loader = VT_LoaderWriter::New();
    captured([&] { loader->load(mFolder.file("paramBeforeSolving.xml")); });
    VT_Problem* snapshot = loader->getProblem();
    ASSERT_NE(snapshot, nullptr);
    // The document holds a number as rounded text, so the expected value takes the same way
    // through toString and parseReal. The double of the run itself could differ in its last
    // digits.
    EXPECT_EQ(snapshot->getRabiFrequency(), COM_Real::parseReal(COM_Real::toString(omega)));
    EXPECT_EQ(snapshot->getTimeStep(), COM_Real::parseReal(COM_Real::toString(dt)));
    EXPECT_EQ(snapshot->getMaxTimeStepsNumber(), 2u);
    // The snapshot belongs to the loader and is not released on its own; it must not be used after
    // this line.
    loader->Delete();
}

TEST_F(RunTest, ASavedAndReloadedProblemRunsToTheSameFiles) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_dtP_METHOD, 30);
    // The settings changed from here on all act on the results, so a value lost in the document
    // would show as a difference between files.
    milieu(*problem).setIndice(1.5);
    incident(*problem).setCFL(0.5);
    VT_Bloch* second = VT_Bloch::New();
    problem->addToBlochEquations(*second);
    second->Delete();
    // The document keeps seven significant digits: the settings are chosen among the values
    // it holds exactly (the default carrier 2 pi C / lambda and thermal factor are not).
    problem->setFrequenciesDistributionMean(5e10);
    // Called after the second equation is added and the mean is set, since the frequencies are
    // drawn up for the equations present and from that mean.
    problem->generateBlochFrequencies();
    incident(*problem).setOmega0(1.25538e15);
    VT_Bloch::mBeta = 2.5e-14;
    VT_Bloch::setTransversalRelaxation(3e12);

    VT_LoaderWriter* writer = VT_LoaderWriter::New();
    writer->setProblem(*problem);
    // Saved before the run, so the document holds the settings as they were made and nothing that
    // the run computes.
    writer->save(mFolder.file("model.xml"));
    writer->Delete();
    ASSERT_EQ(run(*problem), 0);
    const std::vector<std::string> names = resultFiles();
    std::vector<std::string> first;
    for (const std::string& name : names)
        first.push_back(result(name));
    problem->Delete();
    // Static settings outlive the problem. With another value put here, the 3e12 found after
    // loading can only come from the document.
    VT_Bloch::setTransversalRelaxation(1e12);
    // Without an empty folder, a file that the reloaded problem fails to write would still be
    // found from the first run.
    std::filesystem::remove_all(mResults);
    std::filesystem::create_directory(mResults);

    VT_LoaderWriter* loader = VT_LoaderWriter::New();
    captured([&] { loader->load(mFolder.file("model.xml")); });
    VT_Problem* loaded = loader->getProblem();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(VT_Bloch::getTransversalRelaxation(), 3e12);
    ASSERT_EQ(run(*loaded), 0);
    // The names must agree before the contents are compared, because the loop pairs the files by
    // index.
    ASSERT_EQ(resultFiles(), names);
    for (unsigned long i = 0; i < names.size(); ++i)
        EXPECT_EQ(result(names[i]), first[i]) << names[i];
    loader->Delete();
}

} // namespace
