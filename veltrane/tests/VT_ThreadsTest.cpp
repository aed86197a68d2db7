// Runs on several threads: every result file of every method is the same, byte for byte, as
// on one thread, for the default problem and for three levels in two frequency classes, also
// when the count changes during the run; the count a run chooses from the machine's idle cores,
// and the watch that lowers it when the run's steps slow down.
#include "ProblemTest.h"

#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VT_Bloch.h"
#include "VT_ThreadPace.h"
#include "VT_Threads.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>

namespace {

class ThreadsTest : public ProblemTest, public ::testing::WithParamInterface<unsigned char> {
protected:
    void TearDown() override {
        VT_Threads::setCount(mThreads);
        VT_Threads::setIdleReader(nullptr);
        ProblemTest::TearDown();
    }

    /// Every result file of a run of problem, by name, the count left as the caller set it.
    std::map<std::string, std::string> runAsSet(VT_Problem& problem) {
        for (const std::string& name : resultFiles())
            std::filesystem::remove(mResults + name);
        std::string output;
        EXPECT_EQ(run(problem, &output), 0) << output;
        std::map<std::string, std::string> files;
        for (const std::string& name : resultFiles())
            files[name] = result(name);
        return files;
    }

    /// Every result file of a run of problem on the given number of threads, by name.
    std::map<std::string, std::string> runOn(VT_Problem& problem, int threads) {
        VT_Threads::setCount(threads);
        return runAsSet(problem);
    }

    static void expectSameFiles(const std::map<std::string, std::string>& one,
                                const std::map<std::string, std::string>& other) {
        ASSERT_FALSE(one.empty());
        EXPECT_EQ(one.size(), other.size());
        for (const auto& [name, text] : one) {
            const auto found = other.find(name);
            ASSERT_NE(found, other.end()) << name;
            EXPECT_TRUE(found->second == text) << name << " differs";
        }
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

/// The default problem whose thread count changes every few steps, between 1 and 4.
class ChangingThreadsProblem : public VT_1DProblem {
public:
    static ChangingThreadsProblem* New() { return new ChangingThreadsProblem(); }
    int solveStep(unsigned long n, bool record) override {
        static constexpr int COUNTS[] = {4, 3, 1, 2};
        VT_Threads::setCount(COUNTS[(n / 37) % 4]);
        return VT_1DProblem::solveStep(n, record);
    }

protected:
    ChangingThreadsProblem() = default;
    ~ChangingThreadsProblem() override = default;
};

TEST_P(ThreadsTest, TheDefaultProblemGivesTheSameFilesWhenTheCountChangesDuringTheRun) {
    VT_1DProblem* problem = defaultProblem(GetParam(), mResults);
    const auto one = runOn(*problem, 1);
    problem->Delete();
    ChangingThreadsProblem* changing = ChangingThreadsProblem::New();
    changing->setMethod(GetParam());
    changing->setMaxTimeStepsNumber(400);
    changing->setSavingPath(mResults);
    expectSameFiles(one, runAsSet(*changing));
    changing->Delete();
}

INSTANTIATE_TEST_SUITE_P(SixMethods, ThreadsTest,
                         ::testing::Values(VT_Problem::CN_Z_METHOD, VT_Problem::CN_P_METHOD,
                                           VT_Problem::CN_dtP_METHOD, VT_Problem::RELAX_METHOD,
                                           VT_Problem::SPLIT_METHOD, VT_Problem::PRED_CORR_METHOD),
                         [](const ::testing::TestParamInfo<unsigned char>& info) {
                             return VT_Problem::mMethodsName[info.param];
                         });

/// OMP_NUM_THREADS set to a value, or unset, for the life of the guard.
class EnvironmentCount {
public:
    explicit EnvironmentCount(const char* value) {
        if (const char* old = std::getenv(NAME))
            mOld = old;
        if (value != nullptr)
            setenv(NAME, value, 1);
        else
            unsetenv(NAME);
    }
    ~EnvironmentCount() {
        if (mOld)
            setenv(NAME, mOld->c_str(), 1);
        else
            unsetenv(NAME);
    }
    EnvironmentCount(const EnvironmentCount&) = delete;
    EnvironmentCount& operator=(const EnvironmentCount&) = delete;

private:
    static constexpr const char* NAME = "OMP_NUM_THREADS";
    std::optional<std::string> mOld;
};

// The stand-in of the machine's idle cores.
double idleCores = 0.0;
double standInReader(int) {
    return idleCores;
}

class ThreadChoiceTest : public ::testing::Test {
protected:
    void TearDown() override {
        VT_Threads::setIdleReader(nullptr);
        VT_Threads::setCount(mThreads);
    }
    const int mThreads = VT_Threads::count();
};

TEST_F(ThreadChoiceTest, ARunTakesTheIdleCoresUnlessACountIsSet) {
    const int cores = VT_Threads::cores();
    const double all = cores;
    const unsigned long large =
        static_cast<unsigned long>(cores) * 4 * VT_Threads::MIN_VERTICES_PER_THREAD;
    const struct {
        const char* name;
        const char* environment; // OMP_NUM_THREADS, or null when unset
        int fixed;               // setCount, or 0 for the default
        double idle;             // what the machine's reading says
        unsigned long vertices;
        int expected;
    } cases[] = {
        {"a busy machine", nullptr, 0, 0.05, large, 1},
        {"an idle machine", nullptr, 0, all * 0.98, large, cores},
        {"half of it idle", nullptr, 0, all / 2.0, large, std::max(1, cores / 2)},
        {"a grid too small for threads", nullptr, 0, all, 2000, 1},
        {"a grid for two threads", nullptr, 0, all, 2 * VT_Threads::MIN_VERTICES_PER_THREAD,
         std::min(2, cores)},
        {"OMP_NUM_THREADS on a busy machine", "3", 0, 0.0, large, 3},
        {"OMP_NUM_THREADS on a small grid", "5", 0, all, 100, 5},
        {"a count set over OMP_NUM_THREADS", "2", 6, all, large, 6},
        {"a count set on a busy machine", nullptr, 6, 0.0, large, 6},
        {"an OMP_NUM_THREADS that is no count", "many", 0, 0.05, large, 1},
    };
    VT_Threads::setIdleReader(&standInReader);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EnvironmentCount environment(c.environment);
        if (c.fixed > 0)
            VT_Threads::setCount(c.fixed);
        else
            VT_Threads::useDefault();
        idleCores = c.idle;
        EXPECT_EQ(VT_Threads::startRun(c.vertices), c.expected);
        EXPECT_EQ(VT_Threads::count(), c.expected);
        // A fixed count is never lowered; the run's own count is.
        VT_Threads::lowerTo(1);
        const int fixed = c.fixed > 0 ? c.fixed : VT_Threads::environmentCount();
        EXPECT_EQ(VT_Threads::count(), fixed > 0 ? fixed : 1);
    }
}

// While the run's snapshot is written by a copy of the process beside it, a count that would
// take every core leaves the copy one, fixed or chosen by the run; smaller counts stay.
TEST_F(ThreadChoiceTest, WhileACopyWorksBesideTheRunTheLoopsLeaveItACore) {
    const int cores = VT_Threads::cores();
    if (cores < 2)
        GTEST_SKIP() << "one core: none to leave";
    const EnvironmentCount environment(nullptr);
    const struct {
        int fixed;
        int whileLeft;
    } cases[] = {{1, 1}, {cores - 1, cores - 1}, {cores, cores - 1}, {cores + 3, cores - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixed);
        VT_Threads::setCount(c.fixed);
        VT_Threads::leaveCore(true);
        EXPECT_EQ(VT_Threads::count(), c.whileLeft);
        VT_Threads::leaveCore(false);
        EXPECT_EQ(VT_Threads::count(), c.fixed);
    }
    // The run's own count: left while the copy works, taken back after, unless lowered since.
    VT_Threads::setIdleReader(&standInReader);
    idleCores = cores;
    const unsigned long large =
        static_cast<unsigned long>(cores) * 4 * VT_Threads::MIN_VERTICES_PER_THREAD;
    for (const bool lowered : {false, true}) {
        SCOPED_TRACE(lowered ? "lowered meanwhile" : "not lowered");
        VT_Threads::useDefault();
        ASSERT_EQ(VT_Threads::startRun(large), cores);
        VT_Threads::leaveCore(true);
        EXPECT_EQ(VT_Threads::count(), cores - 1);
        if (lowered)
            VT_Threads::lowerTo(1);
        VT_Threads::leaveCore(false);
        EXPECT_EQ(VT_Threads::count(), lowered ? 1 : cores);
    }
}

TEST(ThreadPace, HalvesTheCountOnlyWhenItsStepsStaySlow) {
    const unsigned W = VT_ThreadPace::WINDOW;
    // Steps of 0.1 ms slowed enough in each measure, for a tenth of a second over six of them.
    const double SLOWER = 0.1 / (6 * W * 1e-4);
    ASSERT_GT(SLOWER, VT_ThreadPace::SLOWDOWN);
    const struct {
        const char* name;
        std::vector<double> steps;
        int expected;
    } cases[] = {
        {"an even pace", std::vector<double>(10 * W, 1e-3), 8},
        {"one slow step in each measure",
         [&] {
             std::vector<double> s(10 * W, 1e-3);
             for (unsigned k = 3; k < s.size(); k += W)
                 s[k] = 1.0;
             return s;
         }(),
         8},
        {"one slow measure",
         [&] {
             std::vector<double> s(10 * W, 1e-3);
             std::fill(s.begin() + 4 * W, s.begin() + 5 * W, 5e-3);
             return s;
         }(),
         8},
        {"slow measures for a tenth of a second",
         [&] {
             std::vector<double> s(14 * W, 1e-4);
             std::fill(s.begin() + 4 * W, s.begin() + 10 * W, 1e-4 * SLOWER);
             return s;
         }(),
         8},
        {"steps slowed for good",
         [&] {
             std::vector<double> s(10 * W, 1e-3);
             std::fill(s.begin() + 4 * W, s.end(), 5e-3);
             return s;
         }(),
         4},
        {"steps slowed twice",
         [&] {
             std::vector<double> s(12 * W, 1e-3);
             std::fill(s.begin() + 2 * W, s.end(), 5e-3);
             std::fill(s.begin() + 7 * W, s.end(), 2e-2);
             return s;
         }(),
         2},
        {"a slow start, then the pace",
         [&] {
             std::vector<double> s(10 * W, 1e-3);
             std::fill(s.begin(), s.begin() + W, 5e-3);
             return s;
         }(),
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VT_ThreadPace pace(8);
        for (const double seconds : c.steps)
            pace.afterStep(seconds);
        EXPECT_EQ(pace.threads(), c.expected);
    }
    VT_ThreadPace one(1);
    for (unsigned k = 0; k < 4 * W; ++k)
        one.afterStep(k < W ? 1e-3 : 1.0);
    EXPECT_EQ(one.threads(), 1);
}

/// A problem whose steps take five times longer from step SLOW_FROM on, as if the machine had
/// been taken by other work. The run watches its pace once the copy that writes its snapshot
/// has ended: step COPY_ENDED waits for that, and the run sees it within 32 steps.
class SlowingProblem : public VT_1DProblem {
public:
    static constexpr unsigned long COPY_ENDED = 40;
    static constexpr unsigned long SLOW_FROM = 120;
    static SlowingProblem* New() { return new SlowingProblem(); }
    int solveStep(unsigned long n, bool record) override {
        using Clock = std::chrono::steady_clock;
        if (n == 1)
            mBefore = {};
        if (n == COPY_ENDED) {
            // The copy is the process's only child; it stays to be collected by the run.
            const auto until = Clock::now() + std::chrono::seconds(60);
            siginfo_t info{};
            while (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0 &&
                   Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Slow for longer than the watch waits for, whatever the machine's speed.
        if (n >= SLOW_FROM && n < SLOW_FROM + 6 * VT_ThreadPace::WINDOW)
            std::this_thread::sleep_for(std::max<Clock::duration>(
                4 * mBefore / (SLOW_FROM - 1),
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                    1.5 * VT_ThreadPace::SLOW_SECONDS / (6 * VT_ThreadPace::WINDOW)))));
        const auto start = Clock::now();
        const int status = VT_1DProblem::solveStep(n, record);
        if (n < SLOW_FROM)
            mBefore += Clock::now() - start;
        return status;
    }

protected:
    SlowingProblem() = default;
    ~SlowingProblem() override = default;

private:
    std::chrono::steady_clock::duration mBefore{};
};

class SlowingRunTest : public ThreadsTest {};

TEST_F(SlowingRunTest, ARunWhoseStepsSlowDownLowersItsCountAndKeepsItsFiles) {
    const EnvironmentCount environment(nullptr);
    VT_Threads::setIdleReader(&standInReader);
    idleCores = 4.0;
    // A grid of about 9 300 vertices, where four threads pay.
    SlowingProblem* problem = SlowingProblem::New();
    milieu(*problem).setLength(7e-4);
    problem->setMaxTimeStepsNumber(SlowingProblem::SLOW_FROM + 8 * VT_ThreadPace::WINDOW);
    problem->setSavingPath(mResults);
    problem->setMethod(VT_Problem::SPLIT_METHOD);
    const auto one = runOn(*problem, 1);
    VT_Threads::useDefault();
    const auto slowed = runAsSet(*problem);
    EXPECT_LT(VT_Threads::count(), 4) << "the count was not lowered";
    EXPECT_GE(VT_Threads::count(), 1);
    expectSameFiles(one, slowed);
    problem->Delete();
}

} // namespace
