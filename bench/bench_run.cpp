// Whole runs of the self-induced-transparency benchmark (32 800 vertices, 26 000 steps, a 2 pi
// pulse through a two-level medium) by each method on 1, 2, 4 and 8 threads and on the count
// the engine chooses itself, on an idle machine and beside one busy process per core that the
// benchmark starts and ends: grid-point updates per second, the time spent handing the records
// over and writing the parameter snapshot, the serial share of the run (its time outside the
// loops over vertices), and the count the run ended with. Beside them, 4 and 8 one-thread runs
// side by side in processes of their own tell what the machine's cores give independent copies
// of the same work. The grid's set-up is timed apart, with and without a window of probes.
#include "LA_RealVector.h"
#include "SilentOut.h"
#include "SitBenchmark.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_LoaderWriter.h"
#include "VT_Milieu.h"
#include "VT_Threads.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned long VERTICES = 32800;
constexpr unsigned long STEPS = 26000;
constexpr unsigned long POINTS_PER_WAVELENGTH = 200;

using Clock = std::chrono::steady_clock;

/// The one-dimensional problem, with the time spent in its result files measured.
class TimedProblem : public VT_1DProblem {
public:
    static TimedProblem* New() { return new TimedProblem(); }
    bool initSaving(const std::string& path) override {
        return timed([&] { return VT_1DProblem::initSaving(path); });
    }
    bool save(double t) override {
        return timed([&] { return VT_1DProblem::save(t); });
    }
    bool closeSaving() override {
        return timed([&] { return VT_1DProblem::closeSaving(); });
    }
    double recordSeconds = 0.0;

protected:
    TimedProblem() = default;
    ~TimedProblem() override = default;

private:
    template <class F> bool timed(F&& f) {
        const auto start = Clock::now();
        const bool ok = f();
        recordSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        return ok;
    }
};

TimedProblem* benchmarkProblem(unsigned char method, const std::string& results) {
    TimedProblem* problem = TimedProblem::New();
    problem->setMethod(method);
    problem->setMaxTimeStepsNumber(STEPS);
    problem->setSavingPath(results);
    sit::setUp(*problem, VERTICES, POINTS_PER_WAVELENGTH, sit::E_2PI, 1e24);
    return problem;
}

/// One process per core that only computes, for the life of the object: a machine busy with
/// other work. They end with the object, and with the benchmark if it dies.
class BusyMachine {
public:
    BusyMachine() {
        const int cores = VT_Threads::cores();
        for (int k = 0; k < cores; ++k) {
            const pid_t child = fork();
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (child > 0)
                mChildren.push_back(child);
        }
    }
    ~BusyMachine() {
        for (const pid_t child : mChildren)
            kill(child, SIGKILL);
        for (const pid_t child : mChildren)
            waitpid(child, nullptr, 0);
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::vector<pid_t> mChildren;
};

/// Runs f with standard output sent to /dev/null: the engine's traces are not measured here.
template <class F> void silently(F&& f) {
    std::fflush(stdout);
    const int saved = dup(1);
    std::FILE* null = std::fopen("/dev/null", "w");
    dup2(fileno(null), 1);
    f();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::fclose(null);
}

/// threads 0: the count the engine chooses (VT_Threads::useDefault); busy 1: beside a busy
/// machine.
void wholeRun(benchmark::State& state) {
    const auto method = static_cast<unsigned char>(state.range(0));
    const auto threads = static_cast<int>(state.range(1));
    const bool busy = state.range(2) != 0;
    const int before = VT_Threads::count();
    if (threads > 0)
        VT_Threads::setCount(threads);
    else
        VT_Threads::useDefault();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("veltrane-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "results");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    double records = 0.0;
    double snapshot = 0.0;
    double serial = 0.0;
    double total = 0.0;
    int ended = 0;
    int status = 0;
    {
        // Ended with the benchmark, whatever becomes of it.
        std::unique_ptr<BusyMachine> machine = busy ? std::make_unique<BusyMachine>() : nullptr;
        for (auto _ : state) {
            state.PauseTiming();
            TimedProblem* problem = benchmarkProblem(method, (folder / "results").string() + "/");
            SilentOut* out = SilentOut::New();
            state.ResumeTiming();
            const double loops = VT_Threads::loopSeconds();
            const auto start = Clock::now();
            silently([&] { status = problem->run(*out); });
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            state.PauseTiming();
            serial += seconds - (VT_Threads::loopSeconds() - loops);
            total += seconds;
            ended = VT_Threads::count();
            records += problem->recordSeconds;
            // The snapshot as the loop writes it, after the set-up of the run.
            silently([&] {
                problem->getMilieu()->create();
                problem->initialize();
                const auto begin = Clock::now();
                VT_LoaderWriter* writer = VT_LoaderWriter::New();
                writer->setProblem(*problem);
                writer->save("paramBeforeSolving.xml");
                writer->Delete();
                snapshot += std::chrono::duration<double>(Clock::now() - begin).count();
            });
            out->Delete();
            problem->Delete();
            state.ResumeTiming();
        }
    }
    if (status != 0)
        state.SkipWithError(("run status " + std::to_string(status)).c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["updates/s"] = benchmark::Counter(static_cast<double>(VERTICES) * STEPS * runs,
                                                     benchmark::Counter::kIsRate);
    state.counters["records_s"] = records / runs;
    state.counters["snapshot_s"] = snapshot / runs;
    state.counters["serial_s"] = serial / runs;
    state.counters["serial_share"] = total > 0 ? serial / total : 0.0;
    state.counters["threads_end"] = ended;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;

    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    VT_Threads::setCount(before);
}

/// Seconds of a one-thread run of the benchmark in each of copies processes started together,
/// each in a folder of its own; an entry is negative for a copy that failed.
std::vector<double> copiesSideBySide(unsigned char method, int copies) {
    std::vector<double> seconds(static_cast<std::size_t>(copies), -1.0);
    std::vector<std::pair<pid_t, int>> children;
    std::fflush(stdout);
    for (int k = 0; k < copies; ++k) {
        int ends[2];
        if (pipe(ends) != 0)
            break;
        const pid_t child = fork();
        if (child == 0) {
            // The child has only this thread: it keeps to one, and ends without the destructors
            // of what the parent's threads had.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ends[0]);
            VT_Threads::setCount(1);
            const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                                 ("veltrane-bench-" + std::to_string(getpid()));
            std::filesystem::create_directories(folder / "results");
            std::filesystem::current_path(folder);
            TimedProblem* problem = benchmarkProblem(method, (folder / "results").string() + "/");
            SilentOut* out = SilentOut::New();
            int status = -1;
            const auto start = Clock::now();
            silently([&] { status = problem->run(*out); });
            double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            if (status != 0)
                elapsed = -1.0;
            std::filesystem::current_path(std::filesystem::temp_directory_path());
            std::filesystem::remove_all(folder);
            const ssize_t written = write(ends[1], &elapsed, sizeof elapsed);
            _exit(written == sizeof elapsed ? 0 : 1);
        }
        close(ends[1]);
        if (child < 0) {
            close(ends[0]);
            break;
        }
        children.emplace_back(child, ends[0]);
    }
    for (std::size_t k = 0; k < children.size(); ++k) {
        double elapsed = -1.0;
        if (read(children[k].second, &elapsed, sizeof elapsed) == sizeof elapsed)
            seconds[k] = elapsed;
        close(children[k].second);
        waitpid(children[k].first, nullptr, 0);
    }
    return seconds;
}

/// What the machine gives copies independent one-thread runs started together, against one
/// run alone: about the most that as many threads of one run can expect from its cores, their
/// shared caches and a clock that may run faster for a lone busy core. side_speedup is the work
/// done per second by all copies over that of the run alone; lockstep_speedup counts each copy
/// at the pace of the slowest, as threads that wait for each other at every step would go. The
/// run alone is timed before and after the copies, as a machine shared with others changes
/// pace.
void sideBySide(benchmark::State& state) {
    const auto method = static_cast<unsigned char>(state.range(0));
    const auto copies = static_cast<int>(state.range(1));
    double alone = 0.0;
    double side = 0.0;
    double lockstep = 0.0;
    bool failed = false;
    for (auto _ : state) {
        const double before = copiesSideBySide(method, 1)[0];
        const std::vector<double> many = copiesSideBySide(method, copies);
        const double after = copiesSideBySide(method, 1)[0];
        const double one = (before + after) / 2.0;
        double slowest = 0.0;
        double rate = 0.0;
        for (const double seconds : many) {
            failed = failed || seconds <= 0.0;
            slowest = std::max(slowest, seconds);
            rate += seconds > 0.0 ? 1.0 / seconds : 0.0;
        }
        failed = failed || before <= 0.0 || after <= 0.0;
        if (failed)
            break;
        alone += one;
        side += one * rate;
        lockstep += one * copies / slowest;
        state.SetIterationTime(slowest);
    }
    if (failed) {
        state.SkipWithError("a copy of the run failed");
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["alone_s"] = alone / runs;
    state.counters["side_speedup"] = side / runs;
    state.counters["lockstep_speedup"] = lockstep / runs;
}

/// The grid of the benchmark's medium built with probes probes spread over it, as every run
/// starts: a window of probes must not make the set-up the longest part of a run.
void gridWithProbes(benchmark::State& state) {
    const auto probes = static_cast<std::uint32_t>(state.range(0));
    VT_1DMilieu* medium = VT_1DMilieu::New();
    medium->setLength(static_cast<double>(VERTICES));
    medium->setCaracteristicLength(1.0);
    medium->setDiscretizationNumber(1);
    LA_RealVector* positions = LA_RealVector::New(probes);
    for (std::uint32_t k = 0; k < probes; ++k)
        positions->setValue(k, 100.0 * k / probes);
    medium->setCaptors(*positions);
    positions->Delete();
    bool built = true;
    for (auto _ : state)
        silently([&] { built = built && medium->create(); });
    medium->Delete();
    if (!built)
        state.SkipWithError("the grid was not built");
}

BENCHMARK(gridWithProbes)->ArgName("probes")->Arg(0)->Arg(1500)->Unit(benchmark::kMillisecond);

BENCHMARK(wholeRun)
    ->ArgNames({"method", "threads", "busy"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, VT_Problem::mMethodsNameLength - 1, 1),
                   {1, 2, 4, 8, 0},
                   {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

BENCHMARK(sideBySide)
    ->ArgNames({"method", "copies"})
    ->ArgsProduct({{VT_Problem::CN_Z_METHOD, VT_Problem::SPLIT_METHOD}, {4, 8}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseManualTime();

} // namespace
