// Reading the result files of a self-induced-transparency run (5 probes, 26 000 records each:
// the field and the two-level density of every probe, and the times) into the curves that the
// visualisation draws: bytes of result text per second.
#include "SilentOut.h"
#include "SitBenchmark.h"
#include "VTG_ResultCurves.h"
#include "VT_1DProblem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The run of the benchmark of whole runs on a tenth of its grid: the result files hold one
// record per step and probe whatever the grid, so they are the same size.
constexpr unsigned long VERTICES = 3280;
constexpr unsigned long STEPS = 26000;
constexpr unsigned long POINTS_PER_WAVELENGTH = 200;

/// The result files of one run, made once for every benchmark of this program and removed at
/// its end.
class RunFolder {
public:
    RunFolder() {
        mFolder = std::filesystem::temp_directory_path() /
                  ("veltrane-bench-visualize-" + std::to_string(getpid()));
        std::filesystem::create_directories(mFolder);
        VT_1DProblem* problem = VT_1DProblem::New();
        problem->setMaxTimeStepsNumber(STEPS);
        problem->setSavingPath(mFolder.string() + "/");
        sit::setUp(*problem, VERTICES, POINTS_PER_WAVELENGTH, sit::E_2PI, 1e24);
        SilentOut* out = SilentOut::New();
        // The run leaves its parameter snapshot in the working directory: the folder's.
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(mFolder);
        std::fflush(stdout);
        const int saved = dup(1);
        std::FILE* null = std::fopen("/dev/null", "w");
        dup2(fileno(null), 1);
        mStatus = problem->run(*out);
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
        std::fclose(null);
        std::filesystem::current_path(previous);
        out->Delete();
        problem->Delete();
    }
    ~RunFolder() { std::filesystem::remove_all(mFolder); }

    std::string path() const { return mFolder.string() + "/"; }
    int status() const { return mStatus; }

private:
    std::filesystem::path mFolder;
    int mStatus = 0;
};

const RunFolder& runFolder() {
    static const RunFolder folder;
    return folder;
}

/// Ex and the four density elements of every probe listed in "captors.res".
std::vector<VTG_ResultCurves::Choice> everyQuantity(const std::string& folder, double& bytes) {
    std::vector<VTG_ResultCurves::Choice> choices;
    std::FILE* file = std::fopen((folder + "captors.res").c_str(), "r");
    if (file == nullptr)
        return choices;
    std::vector<VTG_ResultReader::CaptorRecord> captors;
    {
        VTG_ResultReader::Scanner in(file);
        VTG_ResultReader::readCaptors(in, captors);
    }
    std::fclose(file);
    bytes = static_cast<double>(std::filesystem::file_size(folder + "tps.res"));
    for (const auto& captor : captors) {
        VTG_ResultCurves::Choice choice;
        choice.location = captor.location;
        choice.eDimension = captor.eDimension.value_or(1);
        choice.blochEquations = captor.blochEquationsNumber.value_or(1);
        choice.rhoSize = captor.rhoSize.value_or(1);
        choice.rho.assign(choice.blochEquations * choice.rhoSize * choice.rhoSize, 1);
        choices.push_back(choice);
        const std::string at = "_at_" + std::to_string(captor.location) + ".res";
        bytes += static_cast<double>(std::filesystem::file_size(folder + "E" + at));
        for (unsigned long b = 0; b < choice.blochEquations; ++b)
            bytes += static_cast<double>(
                std::filesystem::file_size(folder + "Rho_Bloch" + std::to_string(b) + at));
    }
    return choices;
}

void readResultCurves(benchmark::State& state) {
    const RunFolder& run = runFolder();
    if (run.status() != 0) {
        state.SkipWithError(("run status " + std::to_string(run.status())).c_str());
        return;
    }
    double bytes = 0.0;
    const std::vector<VTG_ResultCurves::Choice> choices = everyQuantity(run.path(), bytes);
    VTG_ResultCurves::Plot plot;
    for (auto _ : state) {
        VTG_ResultCurves::build(run.path(), choices, VTG_ResultCurves::Words(), plot);
        benchmark::DoNotOptimize(plot.curves.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["probes"] = static_cast<double>(choices.size());
    state.counters["curves"] = static_cast<double>(plot.curves.size());
    state.counters["records"] = static_cast<double>(plot.times.size());
    state.counters["MB"] = bytes / 1e6;
}

BENCHMARK(readResultCurves)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
