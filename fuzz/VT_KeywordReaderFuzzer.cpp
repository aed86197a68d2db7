// Fuzz target of the reader of the older keyword input files: the bytes up to a line "%%" are the
// keyword file "vt1.dat", the rest the matrix file (under each of its four names). The problem
// built from them must hold consistent atomic data, and every counted object must be gone once
// the reader is released.
//   VT_KeywordReaderFuzzer -len_control=0 -dict=fuzz/VT_KeywordReaderFuzzer.dict
//   fuzz/corpus/VT_KeywordReaderFuzzer
#include "COM_Object.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VT_Bloch.h"
#include "VT_LoaderWriter.h"
#include "VT_Maxwell.h"
#include "VT_Problem.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string folder;

void write(const std::string& name, const std::string& bytes) {
    std::ofstream out(folder + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

bool square(const LA_RealMatrix* M, unsigned long L) {
    return M != nullptr && M->getLinesNumber() == L && M->getColumnsNumber() == L;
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader's traces go to standard output; libFuzzer reports on standard error.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 0;
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-keywords-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    folder = pattern + "/";
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n%%\n");
    write("vt1.dat", input.substr(0, split));
    const std::string matrix = split == std::string::npos ? std::string() : input.substr(split + 4);
    for (const char* name : {"vt2.dat", "vt2p.dat", "vt2c.dat", "vt2e.dat"})
        write(name, matrix);

    resetSharedSettings();
    const std::uint32_t liveBefore = COM_Object::getLiveObjectsCount();
    VT_LoaderWriter* reader = VT_LoaderWriter::New();
    reader->create1DMaxwellProblem(folder);

    // Whatever the files hold, the atomic data fit the level count and the field.
    const VT_Problem* problem = reader->getProblem();
    if (problem == nullptr || problem->getBlochEquations().size() == 0)
        __builtin_trap();
    const unsigned long L = VT_Bloch::getLevelsNumber();
    for (unsigned long i = 0; i < problem->getBlochEquations().size(); ++i) {
        const LA_RealVector* omega = problem->getBlochEquations()[i].getLevelsFrequency();
        if (omega == nullptr || omega->getDimension() != L)
            __builtin_trap();
    }
    const COM_Array<LA_RealMatrix>* dipoles = VT_Bloch::getPolarizations();
    if (dipoles == nullptr || dipoles->size() != problem->getMaxwellSystem()->getDimension())
        __builtin_trap();
    for (unsigned long k = 0; k < dipoles->size(); ++k)
        if (!square(dipoles->get(k), L))
            __builtin_trap();
    const LA_ComplexMatrix* rho = VT_Bloch::getInitialDensity();
    if (!square(VT_Bloch::getLongitudinalRelaxation(), L) || rho == nullptr ||
        rho->getLinesNumber() != L || rho->getColumnsNumber() != L)
        __builtin_trap();

    reader->Delete();
    // The problem, its components and the class-wide atomic data go with the reader.
    if (COM_Object::getLiveObjectsCount() != liveBefore)
        __builtin_trap();
    return 0;
}
