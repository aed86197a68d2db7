// Runs on several threads: every result file of every method is the same, byte for byte, as
// on one thread, for the default problem and for three levels in two frequency classes.
#include "ProblemTest.h"

#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VT_Bloch.h"
#include "VT_Threads.h"

#include <map>

namespace {

class ThreadsTest : public ProblemTest, public ::testing::WithParamInterface<unsigned char> {
protected:
    void TearDown() override {
        VT_Threads::setCount(mThreads);
        ProblemTest::TearDown();
    }

    /// Every result file of a run of problem on the given number of threads, by name.
    std::map<std::string, std::string> runOn(VT_Problem& problem, int threads) {
        VT_Threads::setCount(threads);
        for (const std::string& name : resultFiles())
            std::filesystem::remove(mResults + name);
        std::string output;
        EXPECT_EQ(run(problem, &output), 0) << output;
        std::map<std::string, std::string> files;
        for (const std::string& name : resultFiles())
            files[name] = result(name);
        return files;
    }

    /// One thread, then four: the same files; and the pulse has reached the medium, so that
    /// the densities of the last record differ from those of the first.
    void expectTheSameFiles(VT_Problem& problem) {
        const auto one = runOn(problem, 1);
        const auto four = runOn(problem, 4);
        ASSERT_FALSE(one.empty());
        EXPECT_EQ(one.size(), four.size());
        for (const auto& [name, text] : one) {
            const auto other = four.find(name);
            ASSERT_NE(other, four.end()) << name;
            EXPECT_TRUE(other->second == text) << name << " differs with four threads";
        }
        bool reached = false;
        for (const auto& [name, text] : one)
            if (name.rfind("Rho_Bloch0_at_", 0) == 0) {
                const std::vector<std::string> records = lines(text);
                reached = reached || (records.size() >= 2 &&
                                      records.front().substr(14) != records.back().substr(14));
            }
        EXPECT_TRUE(reached) << "the pulse did not reach a probe of the medium";
    }

    const int mThreads = VT_Threads::count();
};

/// The problem a new project starts from, on fewer steps than its 2000.
VT_1DProblem* defaultProblem(unsigned char method, const std::string& results) {
    VT_1DProblem* problem = VT_1DProblem::New();
    problem->setMethod(method);
    problem->setMaxTimeStepsNumber(400);
    problem->setSavingPath(results);
    return problem;
}

TEST_P(ThreadsTest, TheDefaultProblemGivesTheSameFilesOnFourThreads) {
    VT_1DProblem* problem = defaultProblem(GetParam(), mResults);
    expectTheSameFiles(*problem);
    problem->Delete();
}

TEST_P(ThreadsTest, ThreeLevelsInTwoClassesGiveTheSameFilesOnFourThreads) {
    // A ladder 0 - 1 - 2 with transfers and dephasing; the second class is drawn about the
    // first one's frequencies.
    VT_Bloch::setLevelsNumber(3);
    VT_1DProblem* problem = defaultProblem(GetParam(), mResults);
    LA_RealMatrix* P = VT_Bloch::getPolarization(0);
    const double p[9] = {0.0, 1.0, 0.0, 1.0, 0.0, 0.7, 0.0, 0.7, 0.0};
    for (unsigned long e = 0; e < 9; ++e)
        P->getValues()[e] = 1e-29 * p[e];
    LA_RealMatrix* W = VT_Bloch::getLongitudinalRelaxation();
    W->setValue(1, 2, 2e9);
    W->setValue(0, 2, 1e9);
    VT_Bloch::setTransversalRelaxation(5e11);
    LA_RealVector* omega = problem->getBlochEquations()[0].getLevelsFrequency();
    omega->setValue(1, 1.256e15);
    omega->setValue(2, 2.49e15);
    VT_Bloch* second = VT_Bloch::New();
    problem->addToBlochEquations(*second);
    second->Delete();
    problem->setFrequenciesDistributionDelta(2e12);
    problem->generateBlochFrequencies();
    expectTheSameFiles(*problem);
    problem->Delete();
}

INSTANTIATE_TEST_SUITE_P(SixMethods, ThreadsTest,
                         ::testing::Values(VT_Problem::CN_Z_METHOD, VT_Problem::CN_P_METHOD,
                                           VT_Problem::CN_dtP_METHOD, VT_Problem::RELAX_METHOD,
                                           VT_Problem::SPLIT_METHOD, VT_Problem::PRED_CORR_METHOD),
                         [](const ::testing::TestParamInfo<unsigned char>& info) {
                             return VT_Problem::mMethodsName[info.param];
                         });

} // namespace
