// Fuzz target of the model parameter file: any bytes are loaded as an engine document through
// the engine's class factory, the problem found is saved again and run for a few steps on a
// small memory budget (its results under a folder of the fuzzer's own), and every counted
// object must be gone once the loader is released. A run may refuse the model, never abort.
//   VT_DocumentFuzzer -dict=fuzz/VT_DocumentFuzzer.dict fuzz/corpus/VT_DocumentFuzzer
#include "COM_Object.h"
#include "COM_Out.h"
#include "VT_Bloch.h"
#include "VT_LoaderWriter.h"
#include "VT_Maxwell.h"
#include "VT_Problem.h"
#include "VT_RunCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string folder;

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

/// The class-wide atomic data as they are at program start, so that each input is read alike.
void resetSharedSettings() {
    VT_Bloch::setLevelsNumber(2);
    VT_Bloch::setIterationsMaxNumber(50);
    VT_Bloch::setConvergenceRate(1e-6);
    VT_Bloch::setTemperature(300);
    VT_Bloch::setTransversalRelaxation(1e12);
    VT_Bloch::setAtomsNumber(1e24);
    VT_Bloch::setSplitType(VT_Bloch::HRN_SPLIT_TYPE);
    VT_Bloch::setRelaxationType(VT_Bloch::PAULI_RELAXATION_TYPE);
}

// Bounds that keep one input quick: a run's memory, its steps, and the work of each step.
constexpr double MEMORY_BUDGET = 32e6;
constexpr unsigned long MAX_STEPS = 3;
constexpr unsigned long MAX_LEVELS = 6;
constexpr unsigned long MAX_CLASSES = 4;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The engine's traces go to standard output; libFuzzer reports on standard error.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 0;
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-documents-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    folder = pattern + "/";
    std::filesystem::create_directory(folder + "results");
    std::atexit(removeFolder);
    VT_RunCheck::setMemoryBudget(MEMORY_BUDGET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(folder + "model.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    resetSharedSettings();
    const std::uint32_t liveBefore = COM_Object::getLiveObjectsCount();

    VT_LoaderWriter* loader = VT_LoaderWriter::New();
    loader->load(folder + "model.xml");
    if (VT_Problem* problem = loader->getProblem()) {
        loader->save(folder + "saved.xml");
        problem->setSavingPath(folder + "results/");
        problem->setMaxTimeStepsNumber(std::min(problem->getMaxTimeStepsNumber(), MAX_STEPS));
        if (VT_Bloch::getLevelsNumber() <= MAX_LEVELS &&
            problem->getBlochEquations().size() <= MAX_CLASSES) {
            // The snapshot of a run lands in the working directory: the fuzzer's folder for
            // the run, the caller's again for libFuzzer's own relative paths.
            const int caller = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (caller < 0 || chdir(folder.c_str()) != 0)
                std::abort();
            COM_Out* out = COM_Out::New();
            const int status = problem->run(*out);
            out->Delete();
            if (fchdir(caller) != 0)
                std::abort();
            close(caller);
            if (status > 0)
                __builtin_trap();
        }
    }
    loader->Delete();
    // The problem, its components and the class-wide atomic data go with the loader.
    if (COM_Object::getLiveObjectsCount() != liveBefore)
        __builtin_trap();
    return 0;
}
