// The problem: links to its components, settings by name, frequency distribution, the run with
// its dimensionless set-up and time loop, the result files of the probe list, the level
// frequencies and the times, and the problem's fields in the model parameter file.
#include "VT_Problem.h"

#include "COM_Integer.h"
#include "COM_Out.h"
#include "COM_Random.h"
#include "COM_Real.h"
#include "COM_Time.h"
#include "GEO_Point.h"
#include "GEO_Vertex.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "VT_Bloch.h"
#include "VT_Field.h"
#include "VT_IncidentFields.h"
#include "VT_Maxwell.h"
#include "VT_Milieu.h"
#include "VT_Owned.h"
#include "VT_Parallel.h"
#include "VT_RecordWriter.h"
#include "VT_ResultFiles.h"
#include "VT_RunCheck.h"
#include "VT_SnapshotWriter.h"
#include "VT_ThreadPace.h"
#include "VT_Threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

const std::string VT_Problem::mStatisticalMethodsName[VT_Problem::mStatisticalMethodsNameLength] = {
    "GAUSS"};

namespace {
std::string toText(unsigned long n) {
    return COM_Integer::toString(static_cast<std::int32_t>(n));
}

// The "%lf" form (six decimals, fixed), whatever the locale: to_chars is defined as printf in
// the "C" locale.
std::string toFixedString(double x) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

void write(std::FILE* file, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), file);
}

// The index of name in names, or -1.
long indexOf(const std::string* names, unsigned long count, const std::string& name) {
    for (unsigned long i = 0; i < count; ++i)
        if (names[i] == name)
            return static_cast<long>(i);
    return -1;
}

bool positive(double x) {
    return std::isfinite(x) && x > 0.0;
}

// A run holds P * (1 + K) + 1 result files open at once; the soft limit on open descriptors
// is raised toward the hard one when they would not fit beside what the process already uses.
void allowOpenFiles(unsigned long files) {
    constexpr rlim_t MARGIN = 64;
    struct rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t wanted = static_cast<rlim_t>(files) + MARGIN;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted)
        return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

// ---------------------------------------------------------------- the methods

namespace {
// A failed field update: the settings can not make the step.
int fieldStatus(bool done) {
    return done ? 0 : VT_Problem::CONFIGURATION_ERROR;
}

// Calls solver on every Bloch equation in list order; failure at the first that refuses.
template <class Solver> int eachBloch(VT_Problem& problem, int failure, Solver&& solver) {
    const COM_Array<VT_Bloch>& blochs = problem.getBlochEquations();
    for (unsigned long k = 0; k < blochs.size(); ++k)
        if (VT_Bloch* bloch = blochs.get(k); bloch != nullptr && !solver(*bloch))
            return failure;
    return 0;
}

// CN_Z, CN_P and pc after Faraday: the field at the medium's vertices with every class's
// densities, each class's polarization weighted by the field system's weights (equal ones when
// it has too few), and the field of the empty parts. mediumScan as VT_Bloch::solveCoupled
// gives it.
int coupledUpdate(VT_Problem& problem, VT_Maxwell& maxwell, unsigned char method, double t,
                  double dt, int failure, long* mediumScan) {
    const COM_Array<VT_Bloch>& list = problem.getBlochEquations();
    const unsigned long count = list.size();
    // The empty parts' E and the medium's E and densities all follow from B: the threads take
    // the loop of the empty parts with the loop of the medium, without waiting for each other
    // between them. E is complete when the scope ends.
    const vt_parallel::DeferScope together;
    if (const int status = fieldStatus(maxwell.solveAmpereZiolko(t, dt)))
        return status;
    if (count > 0) {
        VT_Field* E = maxwell.getField(VT_Maxwell::E_FIELD);
        const VT_Field* B = maxwell.getField(VT_Maxwell::B_FIELD);
        if (E == nullptr || B == nullptr)
            return VT_Problem::CONFIGURATION_ERROR;
        // Kept from step to step by the thread that runs the problem: the loop allocates nothing.
        static thread_local std::vector<VT_Bloch*> classes;
        static thread_local std::vector<double> weights;
        classes.clear();
        weights.clear();
        const LA_RealVector* factors = maxwell.getPolarizationTermFactors();
        const bool weighted = factors != nullptr && factors->getDimension() >= count;
        for (unsigned long k = 0; k < count; ++k)
            if (VT_Bloch* bloch = list.get(k)) {
                classes.push_back(bloch);
                weights.push_back(weighted ? factors->getValue(static_cast<std::uint32_t>(k))
                                           : 1.0 / static_cast<double>(count));
            }
        if (!VT_Bloch::solveCoupled(method, classes.data(), weights.data(), classes.size(), *E, *B,
                                    t, dt, mediumScan))
            return failure;
    }
    return 0;
}

// CN_Z, CN_P and pc: the step, then its record. The loops of the step look at the values of E
// as they write them, the empty parts' and the ends in the field's loop, the medium's (the
// field system's medium is the classes' medium) in the densities' loop: the record needs no
// loop of its own over E unless one of them did not look.
int coupledStep(VT_Problem& problem, unsigned char method, double t, double dt, bool record,
                int failure) {
    VT_Maxwell& maxwell = *problem.getMaxwellSystem();
    long mediumScan = -1;
    int status = 0;
    {
        // B's loop leads the medium's: a thread computes B where it then updates the medium's
        // E from it, and goes on as soon as the thread before it has computed its own B.
        const vt_parallel::LeadScope leading;
        {
            const vt_parallel::FollowMedium follow;
            if (const int faraday = fieldStatus(maxwell.solveFaraday(t, dt)))
                return faraday;
        }
        if (record)
            maxwell.scanFieldAtNextAmpere();
        status =
            coupledUpdate(problem, maxwell, method, t, dt, failure, record ? &mediumScan : nullptr);
    }
    // The field's loop has run once the update's scope has ended.
    const long fieldScan = maxwell.takeAmpereScan();
    if (status != 0 || !record)
        return status;
    return problem.recordStep(t, fieldScan >= 0 && mediumScan >= 0 ? std::min(fieldScan, mediumScan)
                                                                   : -1);
}

// The weights of the classes' polarizations in the field update, as solveAmpere takes them.
const double* fieldWeights(VT_Maxwell& maxwell, unsigned long classes) {
    const LA_RealVector* factors = maxwell.getPolarizationTermFactors();
    if (factors == nullptr || factors->getDimension() < classes)
        maxwell.initPolarizationTermFactors();
    return maxwell.getPolarizationTermFactors()->getValues();
}

// CN_dtP, Relax and Split: the densities in the field as it stands (solver(bloch, weight, S,
// first, computed) also adds the class's weighted polarization term to S and sets computed, or
// leaves the term to a pass of its own); the record (before the field update for CN_dtP and
// Split, E as it was then, after it for Relax); the field update with the medium's polarization.
template <class Solver>
int densityFirstStep(VT_Problem& problem, double t, double dt, bool record, bool recordBefore,
                     Solver&& solver) {
    VT_Maxwell& maxwell = *problem.getMaxwellSystem();
    const VT_Field* E = maxwell.getField(VT_Maxwell::E_FIELD);
    // The field's loops cut the grid where the densities' loops cut the medium: a thread
    // computes the field where it then reads it, and S where it wrote it.
    const VT_Bloch* medium = nullptr;
    for (unsigned long k = 0; medium == nullptr && k < problem.getBlochEquations().size(); ++k)
        medium = problem.getBlochEquations().get(k);
    std::optional<vt_parallel::FollowMedium> follow;
    if (medium != nullptr && medium->getIFirst() >= 0 && medium->getILast() >= medium->getIFirst())
        follow.emplace(static_cast<unsigned long>(medium->getIFirst()),
                       static_cast<unsigned long>(medium->getILast()));
    bool first = true;
    // E does not change before a record made before the field update: the Faraday loop, which
    // reads every value of E, looks for one that is not finite on the way.
    const bool scanned = record && recordBefore;
    if (scanned)
        maxwell.scanFieldAtNextFaraday();
    {
        // The densities read E and write their own values and S; Faraday reads E and writes
        // B: the threads take the loop of B with the first loop of the densities, without
        // waiting for each other between them. B is complete when the scope ends.
        const vt_parallel::DeferScope together;
        if (const int status = fieldStatus(maxwell.solveFaraday(t, dt)))
            return status;
        if (E == nullptr)
            return VT_Problem::CONFIGURATION_ERROR;
        const unsigned long d = E->getDimension();
        double* S = problem.polarizationSource(E->getSize() * d);
        const COM_Array<VT_Bloch>& blochs = problem.getBlochEquations();
        const double* weights = fieldWeights(maxwell, blochs.size());
        for (unsigned long k = 0; k < blochs.size(); ++k) {
            VT_Bloch* bloch = blochs.get(k);
            if (bloch == nullptr)
                continue;
            bool computed = false;
            if (!solver(*bloch, *E, weights[k], S, first, computed))
                return VT_Problem::CONFIGURATION_ERROR;
            if (!computed)
                bloch->addPolarizationTerms(weights[k], S, d, first);
            first = false;
        }
    }
    const unsigned long d = E->getDimension();
    double* S = problem.polarizationSource(E->getSize() * d);
    // Without atoms the medium adds nothing (the buffer may hold an earlier run's terms).
    if (first)
        std::fill_n(S, E->getSize() * d, 0.0);
    if (scanned)
        if (const int status = problem.recordStep(t, maxwell.takeFaradayScan()))
            return status;
    // A record after the field update: the Ampere loop, which writes every value of E, looks
    // at each as it writes it.
    const bool after = record && !recordBefore;
    if (after)
        maxwell.scanFieldAtNextAmpere();
    if (const int status = fieldStatus(maxwell.solveAmpereWithSource(t, dt, S))) {
        maxwell.takeAmpereScan();
        return status;
    }
    return after ? problem.recordStep(t, maxwell.takeAmpereScan()) : 0;
}
} // namespace

// The rows follow the method numbers CN_Z_METHOD ... PRED_CORR_METHOD.
const VT_Problem::Method VT_Problem::mMethods[VT_Problem::mMethodsNameLength] = {
    {"CN_Z", "CN-Z", " \t Crant Nicholson with dtP (Ziolkowski) discretrization\n", true, true,
     "Bloch Ziolko  method  not implemented for a field dimension superior to 1 \n", 10, nullptr,
     [](VT_Problem& problem, double t, double dt, bool record) {
         return coupledStep(problem, CN_Z_METHOD, t, dt, record, CONFIGURATION_ERROR);
     }},
    {"CN_P", "CN-P", " \t Crant Nicholson with P computing \n", true, true,
     "Bloch P  method  not implemented for a field dimension superior to 1 \n", 10, nullptr,
     [](VT_Problem& problem, double t, double dt, bool record) {
         return coupledStep(problem, CN_P_METHOD, t, dt, record, CONFIGURATION_ERROR);
     }},
    {"CN_dtP", "CN-dtP", " \t Crant Nicholson with dtP discretization \n", false, true,
     "Bloch Crank Nicholson method  not implemented for a field dimension superior to 1 \n", 20,
     nullptr,
     [](VT_Problem& problem, double t, double dt, bool record) {
         return densityFirstStep(problem, t, dt, record, true,
                                 [t, dt](VT_Bloch& bloch, const VT_Field&, double, double*, bool,
                                         bool&) { return bloch.solveBlochCrank(t, dt); });
     }},
    // Relax's population half reads no field: it follows the coherences at each vertex, before
    // the field update; the record comes after the update.
    {"Relax", "RELAX", " \t Relaxation \n", false, true,
     "Bloch Relaxation method  not implemented for a field dimension superior to 1 \n", 10, nullptr,
     [](VT_Problem& problem, double t, double dt, bool record) {
         return densityFirstStep(problem, t, dt, record, false,
                                 [t, dt](VT_Bloch& bloch, const VT_Field& E, double weight,
                                         double* S, bool first, bool& computed) {
                                     computed = true;
                                     return bloch.relaxStep(E, t, dt, weight, S, first);
                                 });
     }},
    {"Split", "SPLIT", " \t split method \n", false, false, "", 10,
     [](VT_Problem& problem, double dt) {
         print("Init Bloch Splitting \n");
         return eachBloch(problem, CONFIGURATION_ERROR,
                          [dt](VT_Bloch& bloch) { return bloch.solveBlochSplitInit(dt, dt); });
     },
     [](VT_Problem& problem, double t, double dt, bool record) {
         return densityFirstStep(problem, t, dt, record, true,
                                 [dt](VT_Bloch& bloch, const VT_Field& E, double weight, double* S,
                                      bool first, bool& computed) {
                                     computed = true;
                                     return bloch.splitStep(E, dt, weight, S, first);
                                 });
     }},
    {"pc", "PC", " \t predictor corrector method \n", true, true,
     "Bloch Predictor Corrector  method  not implemented for a field dimension superior to 1 \n",
     10, nullptr,
     [](VT_Problem& problem, double t, double dt, bool record) {
         return coupledStep(problem, PRED_CORR_METHOD, t, dt, record, CONVERGENCE_ERROR);
     }},
};

const std::string VT_Problem::mMethodsName[VT_Problem::mMethodsNameLength] = {
    mMethods[0].name, mMethods[1].name, mMethods[2].name,
    mMethods[3].name, mMethods[4].name, mMethods[5].name};

VT_Problem::VT_Problem() : mBlochEquations(COM_Array<VT_Bloch>::New()) {
    setType("VT_Problem");
}

VT_Problem::~VT_Problem() {
    // The writer may still write into the files.
    mRecordWriter.reset();
    if (mFileTPS != nullptr)
        std::fclose(mFileTPS);
    resetMilieu();
    resetMaxwellSystem();
    mBlochEquations->Delete();
}

unsigned long VT_Problem::getInverseAgregatedObjectsCount() const {
    return (mMaxwell != nullptr ? 1 : 0) + mBlochEquations->size();
}

void VT_Problem::resetInverseAgregatedObjects() {
    resetBlochEquations();
    resetMaxwellSystem();
}

// ---------------------------------------------------------------- links

void VT_Problem::setMilieu(VT_Milieu& milieu) {
    if (mMilieu == &milieu)
        return;
    resetMilieu();
    mMilieu = &milieu;
    mMilieu->addReference(this);
}

void VT_Problem::resetMilieu() {
    if (mMilieu == nullptr)
        return;
    VT_Milieu* old = mMilieu;
    mMilieu = nullptr;
    old->subReference(this);
}

void VT_Problem::setMaxwellSystem(VT_Maxwell& maxwell) {
    if (mMaxwell == &maxwell)
        return;
    resetMaxwellSystem();
    mMaxwell = &maxwell;
    mMaxwell->addReference(this);
    mMaxwell->setProblem(*this);
}

void VT_Problem::resetMaxwellSystem() {
    if (mMaxwell == nullptr)
        return;
    // Cleared first, so that the system's call back finds nothing left to do.
    VT_Maxwell* old = mMaxwell;
    mMaxwell = nullptr;
    old->resetProblem();
    old->subReference(this);
}

void VT_Problem::addToBlochEquations(VT_Bloch& bloch) {
    if (mBlochEquations->exists(bloch))
        return;
    mBlochEquations->add(bloch);
    bloch.setProblem(*this);
}

void VT_Problem::removeFromBlochEquations(VT_Bloch& bloch) {
    if (!mBlochEquations->exists(bloch))
        return;
    bloch.addReference(this);
    mBlochEquations->remove(bloch);
    bloch.resetProblem();
    bloch.subReference(this);
}

void VT_Problem::resetBlochEquations() {
    while (mBlochEquations->size() > 0) {
        VT_Bloch* bloch = mBlochEquations->get(mBlochEquations->size() - 1);
        if (bloch == nullptr)
            mBlochEquations->remove(mBlochEquations->size() - 1);
        else
            removeFromBlochEquations(*bloch);
    }
}

// ---------------------------------------------------------------- settings by name

std::vector<VT_Object::RefusedSetting> VT_Problem::getRefusedSettings() const {
    std::vector<RefusedSetting> refused = VT_Object::getRefusedSettings();
    const auto add = [&refused](const VT_Object* component) {
        if (component == nullptr)
            return;
        const std::vector<RefusedSetting> own = component->getRefusedSettings();
        refused.insert(refused.end(), own.begin(), own.end());
    };
    add(mMilieu);
    add(mMaxwell);
    add(mMaxwell != nullptr ? mMaxwell->getIncidentFields() : nullptr);
    // The atomic data are read only when there are atoms.
    if (mBlochEquations->size() > 0) {
        const std::vector<RefusedSetting>& atoms = VT_Bloch::getRefusedClassSettings();
        refused.insert(refused.end(), atoms.begin(), atoms.end());
    }
    return refused;
}

bool VT_Problem::setMethod(const std::string& name) {
    const long index = indexOf(mMethodsName, mMethodsNameLength, name);
    if (index >= 0) {
        setMethod(static_cast<unsigned char>(index));
        return true;
    }
    std::string text = "warning numerical method " + name + " unknown !!\nchoose between:\n";
    for (const std::string& method : mMethodsName)
        text += "\t" + method + "\n";
    print(text);
    return false;
}

bool VT_Problem::setFrequenciesDistributionMethod(const std::string& name) {
    const long index = indexOf(mStatisticalMethodsName, mStatisticalMethodsNameLength, name);
    if (index >= 0) {
        setFrequenciesDistributionMethod(static_cast<unsigned char>(index));
        return true;
    }
    std::string text = "warning frequenies Distribution numerical method " + name +
                       " unknown !!\nchoose between:\n";
    for (const std::string& method : mStatisticalMethodsName)
        text += "\t" + method + "\n";
    print(text);
    return false;
}

// ---------------------------------------------------------------- frequency distribution

void VT_Problem::generateBlochFrequencies() {
    if (mBlochEquations->size() == 0)
        return;
    VT_Bloch* first = mBlochEquations->get(0);
    if (first == nullptr || first->getLevelsFrequency() == nullptr)
        return;
    generateBlochFrequencies(*first->getLevelsFrequency());
}

void VT_Problem::generateBlochFrequencies(LA_RealVector& omega) {
    const unsigned long K = mBlochEquations->size();
    // The first equation may hold omega already: a reference keeps it while it is handed on.
    omega.addReference(this);
    if (K >= 1 && mBlochEquations->get(0) != nullptr)
        mBlochEquations->get(0)->setLevelsFrequency(omega);
    if (K > 1 && mStatisticalMethod == GAUSS_STATISTICAL_METHOD) {
        const unsigned long L = omega.getDimension();
        std::vector<double> draws(L * (K - 1));
        for (unsigned long i = 0; i < L; ++i)
            COM_Random::gauss(mMean + omega.getValue(static_cast<std::uint32_t>(i)), mDelta,
                              static_cast<std::uint32_t>(K - 1), draws.data() + i * (K - 1));
        for (unsigned long j = 1; j < K; ++j) {
            LA_RealVector* frequencies = LA_RealVector::New(static_cast<std::uint32_t>(L));
            for (unsigned long i = 0; i < L; ++i)
                frequencies->setValue(static_cast<std::uint32_t>(i), draws[i * (K - 1) + j - 1]);
            if (VT_Bloch* bloch = mBlochEquations->get(j))
                bloch->setLevelsFrequency(*frequencies);
            frequencies->Delete();
        }
    }
    omega.subReference(this);
}

// ---------------------------------------------------------------- the run

int VT_Problem::run() {
    // The plain sink prints each reported step number on standard output, without separator.
    COM_Out* out = COM_Out::New();
    const int status = run(*out);
    out->Delete();
    return status;
}

int VT_Problem::run(COM_Out& out) {
    clearReason();
    const int status = runSteps(out);
    // The failing step printed its reason last, unless the time loop kept it already.
    if (status < 0 && mRunReason.empty())
        keepReason();
    return status;
}

void VT_Problem::keepReason() {
    mRunReason = reasonLine();
    mTranslatableRunReason = getLastReason();
}

void VT_Problem::clearReason() {
    mRunReason.clear();
    mTranslatableRunReason = VT_RunReason();
}

std::string VT_Problem::reasonLine() {
    // One line for the message that shows it: the trace's lines joined by a blank.
    std::string line;
    std::string word;
    for (char c : getLastTrace() + "\n") {
        if (c == '\n' || c == '\r') {
            const std::size_t first = word.find_first_not_of(" \t");
            if (first != std::string::npos) {
                const std::size_t last = word.find_last_not_of(" \t");
                line += (line.empty() ? "" : " ") + word.substr(first, last - first + 1);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return line;
}

int VT_Problem::checkBeforeRun() {
    clearReason();
    int status = CONFIGURATION_ERROR;
    if (mMilieu == nullptr)
        printReason("the problem has no medium: it can not be run.\n",
                    {VT_RunReason::NO_MEDIUM, {}});
    else
        status = VT_RunCheck::checkBeforeRun(*this);
    if (status < 0)
        keepReason();
    return status;
}

int VT_Problem::runSteps(COM_Out& out) {
    // Refused before anything is allocated: no medium, a value out of its domain, or a model
    // larger than the memory the machine can give.
    if (const int status = checkBeforeRun(); status < 0)
        return status;
    // An allocation that fails all the same ends the run, not the process.
    try {
        // The grid follows the current settings at every run.
        if (!mMilieu->create())
            return CONFIGURATION_ERROR;
        const int status = initialize();
        if (status < 0)
            return status;
        return solve(out);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    closeSaving();
    printReason("the run stopped: the memory it needs could not be allocated.\n",
                {VT_RunReason::MEMORY_STOP, {}});
    return MEMORY_ERROR;
}

int VT_Problem::checkMethod() const {
    using Reason = VT_RunReason;
    if (mMethod >= mMethodsNameLength) {
        printReason(
            "method number " + toText(mMethod) + " too large !\n",
            {Reason::COUNT,
             {Reason::label(VT_RunCheck::labelOf(METHOD_SETTING)), Reason::value(toText(mMethod)),
              Reason::value("0"), Reason::value(toText(mMethodsNameLength - 1))}});
        return CONFIGURATION_ERROR;
    }
    if (mMaxwell == nullptr) {
        printReason("the problem has no field system: it can not be run.\n",
                    {Reason::NO_FIELD_SYSTEM, {}});
        return CONFIGURATION_ERROR;
    }
    if (mBlochEquations->size() == 0)
        return 0;
    const unsigned long dim = mMaxwell->getDimension();
    if (mMethod == SPLIT_METHOD) {
        const unsigned long L = VT_Bloch::getLevelsNumber();
        if (L < 2 || L > 4) {
            printReason("FATAL ERROR: No more than 4 levels for the splitting !! " + toText(L) +
                            " used.\n",
                        {Reason::SPLIT_LEVELS,
                         {Reason::label(mMethods[mMethod].label),
                          Reason::label(VT_RunCheck::labelOf("number of levels")),
                          Reason::value(toText(L))}});
            return SPLIT_LEVELS_ERROR;
        }
    }
    const std::string dimension = VT_RunCheck::labelOf("field dimension");
    if (mMethods[mMethod].oneComponent && dim != 1) {
        printReason(mMethods[mMethod].dimensionLine,
                    {Reason::ONE_COMPONENT,
                     {Reason::label(mMethods[mMethod].label), Reason::label(dimension),
                      Reason::value(toText(dim))}});
        return FIELD_DIMENSION_ERROR;
    }
    // Each field component couples through its own dipole matrix.
    const COM_Array<LA_RealMatrix>* dipoles = VT_Bloch::getPolarizations();
    const unsigned long matrices = dipoles != nullptr ? dipoles->size() : 0;
    if (matrices < dim) {
        printReason("the atoms have " + toText(matrices) + " dipole matrices for a field of " +
                        toText(dim) + " components: the problem can not be run.\n",
                    {Reason::DIPOLES,
                     {Reason::value(toText(matrices)), Reason::label(dimension),
                      Reason::value(toText(dim))}});
        return CONFIGURATION_ERROR;
    }
    return 0;
}

int VT_Problem::refuseMissingComponent(const VT_IncidentFields* incident,
                                       const char* medium) const {
    printReason(std::string("the problem has no ") +
                    (mMaxwell == nullptr   ? "field system"
                     : incident == nullptr ? "incident field"
                                           : medium) +
                    ": it can not be initialized.\n",
                {mMaxwell == nullptr   ? VT_RunReason::NO_FIELD_SYSTEM
                 : incident == nullptr ? VT_RunReason::NO_INCIDENT_FIELD
                                       : VT_RunReason::NO_MEDIUM,
                 {}});
    return CONFIGURATION_ERROR;
}

int VT_Problem::initialize() {
    VT_IncidentFields* incident = mMaxwell != nullptr ? mMaxwell->getIncidentFields() : nullptr;
    if (incident == nullptr || mMilieu == nullptr)
        return refuseMissingComponent(incident, "medium");
    // The dipole scale follows the dipole matrices as they are now.
    const double muc = VT_Bloch::updateMaxPolarizationValue();
    const double eMax = incident->getFieldMaxValue();
    mRabiFrequency = eMax * muc / HBAR;
    if (muc == 0.0) {
        print("muc:" + toTraceString(muc) + "\nEmax:" + toTraceString(eMax) +
              "\nFATAL ERROR: Rabi frequency is null \n");
        return RABBI_FREQUENCY_ERROR;
    }
    // Settings that would give no time scale, or one running backwards.
    using Reason = VT_RunReason;
    const std::pair<const char*, double> scales[] = {
        {"pulse maximum", eMax},
        {"pulse duration", incident->getWavePackageDuration()},
        {"Courant number", incident->getCFL()}};
    for (const auto& [refused, x] : scales)
        if (!positive(x)) {
            printReason(
                std::string("the ") + refused + " must be positive: the problem can not be run.\n",
                {Reason::VALUE,
                 {Reason::label(VT_RunCheck::labelOf(refused)), Reason::value(toTraceString(x)),
                  Reason::label(VT_RunCheck::POSITIVE_TEXT)}});
            return CONFIGURATION_ERROR;
        }
    if (!positive(mTimeStep)) {
        // The wavelength, the Courant number and the grid's step give it.
        printReason("the time step must be positive: the problem can not be run.\n",
                    {Reason::TIME_STEP,
                     {Reason::label(VT_RunCheck::labelOf("wavelength")),
                      Reason::label(VT_RunCheck::labelOf("Courant number")),
                      Reason::label(VT_RunCheck::labelOf("discretization number")),
                      Reason::value(toTraceString(mTimeStep))}});
        return CONFIGURATION_ERROR;
    }
    if (const int status = checkMethod(); status < 0)
        return status;

    const double omega = mRabiFrequency;
    print("Rabi Frequency:" + toTraceString(omega) + "\n");
    print("adimensionize maxwell \n");
    if (!mMaxwell->initialize(omega))
        return CONFIGURATION_ERROR;
    print("adimensionize bloch equations.. \n");
    for (unsigned long k = 0; k < mBlochEquations->size(); ++k)
        if (VT_Bloch* bloch = mBlochEquations->get(k); !bloch->initialize(omega, muc, eMax))
            return CONFIGURATION_ERROR;
    print("adimensionize the milieu \n");
    mMilieu->adimensionize(C * mMilieu->getIndice() / omega);
    print("adimensionize the time \n");
    mTimeStepAdim = omega * mTimeStep;
    print("pas de temps:" + toTraceString(mTimeStep) +
          "\ntemps final:" + toTraceString(static_cast<double>(mMaxTimeStepsNumber) * mTimeStep) +
          "\npas de temps numerique:" + toTraceString(mTimeStepAdim) + "\n");
    return 0;
}

int VT_Problem::solve(COM_Out& out) {
    print("solve..\n");
    if (const int status = checkMethod(); status < 0)
        return status;

    // The threads the machine can give the run now, read before the copy below takes a core;
    // fewer when its steps slow down later.
    const VT_Field* E = mMaxwell->getField(VT_Maxwell::E_FIELD);
    const int chosen = VT_Threads::startRun(E != nullptr ? E->getSize() : 0);

    // The problem as the loop starts from, in its dimensionless form, written while the loop
    // runs by a copy of the process; the run ends once it is written. Threads that would take
    // every core leave one to the copy while it works: a thread that shares its core with it
    // holds all the others at each step.
    VT_SnapshotWriter snapshot;
    snapshot.start(*this, "paramBeforeSolving.xml");
    struct CoreLeft {
        bool left;
        explicit CoreLeft(bool leave) : left(leave) { VT_Threads::leaveCore(leave); }
        ~CoreLeft() { lift(); }
        void lift() {
            if (left)
                VT_Threads::leaveCore(false);
            left = false;
        }
    } coreLeft(snapshot.writing());

    COM_Time* start = COM_Time::New();
    print(" init Saving \n");
    if (!initSaving(mSavingPath)) {
        start->Delete();
        return RESULT_FILE_ERROR;
    }
    print(" init Saving done\n");

    const unsigned long N = mMaxTimeStepsNumber;
    // Every step is reported in runs too short for the method's number of reports.
    const unsigned long interval = std::max<unsigned long>(1, N / mMethods[mMethod].reports);
    int status = startSteps();
    VT_ThreadPace pace(chosen);
    const bool watched = !VT_Threads::isFixed() && pace.threads() > 1;
    for (mTimeStepNumber = 1; mTimeStepNumber <= N && status == 0; ++mTimeStepNumber) {
        if (mTimeStepNumber % interval == 0)
            out.printInt(static_cast<int>(mTimeStepNumber));
        if (coreLeft.left && mTimeStepNumber % COPY_CHECK_STEPS == 0 && !snapshot.writing())
            coreLeft.lift();
        const auto begin = std::chrono::steady_clock::now();
        status = solveStep(mTimeStepNumber, true);
        // The steps taken beside the copy do not give the run's pace on this machine: on an
        // idle machine, tens of them at a time took four times longer than the steps after it
        // (the run's writes copy the pages that the copy shares, and the record writer starts
        // meanwhile), and the run halved its count for nothing.
        if (watched && !coreLeft.left) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
            if (const int threads = pace.threads(); pace.afterStep(took.count()) < threads)
                VT_Threads::lowerTo(pace.threads());
        }
    }
    // The traces that close the run come after the reason of a failure in the loop.
    if (status != 0)
        keepReason();
    if (!closeSaving() && status == 0) {
        printReason("the result files could not be written completely in " + mSavingPath + "\n",
                    {VT_RunReason::RESULTS_INCOMPLETE, {VT_RunReason::value(mSavingPath)}});
        status = RESULT_FILE_ERROR;
        keepReason();
    }

    COM_Time* end = COM_Time::New();
    const std::uint32_t ticks = end->getCPUTime() - start->getCPUTime();
    print("execution time:" +
          toTraceString(static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK))) +
          " secondes.\n");
    end->Delete();
    start->Delete();
    return status;
}

int VT_Problem::startSteps() {
    if (mMethod >= mMethodsNameLength || mMaxwell == nullptr)
        return checkMethod();
    print(mMethods[mMethod].line);
    return mMethods[mMethod].prepare != nullptr ? mMethods[mMethod].prepare(*this, mTimeStepAdim)
                                                : 0;
}

int VT_Problem::solveStep(unsigned long n, bool record) {
    if (mMethod >= mMethodsNameLength || mMaxwell == nullptr)
        return checkMethod();
    // A step that stops the run is not recorded: a field or density no longer finite, or a
    // solver that can not take its step.
    const double dt = mTimeStepAdim;
    const int status = mMethods[mMethod].step(*this, static_cast<double>(n) * dt, dt, record);
    // The solver's own line, gathered from its threads, names the iteration and the vertex; the
    // program shows this sentence in its place.
    if (status == CONVERGENCE_ERROR)
        explainLastTrace(
            {VT_RunReason::NOT_CONVERGED,
             {VT_RunReason::label(mMethods[mMethod].label), VT_RunReason::value(toText(n)),
              VT_RunReason::value(std::to_string(VT_Bloch::getIterationsMaxNumber())),
              VT_RunReason::label(VT_RunCheck::labelOf(VT_Bloch::CONVERGENCE_SETTING)),
              VT_RunReason::value(toTraceString(VT_Bloch::getConvergenceRate()))}});
    return status;
}

double* VT_Problem::polarizationSource(unsigned long values) {
    if (mPolarizationSource.size() != values)
        mPolarizationSource.assign(values, 0.0);
    return mPolarizationSource.data();
}

int VT_Problem::recordStep(double t, long firstNotFiniteE) {
    const int status =
        VT_RunCheck::checkFinite(*this, mTimeStepNumber, mSavingLocations, firstNotFiniteE);
    if (status == 0)
        save(t);
    return status;
}

// ---------------------------------------------------------------- result files

bool VT_Problem::initSaving(const std::string& path) {
    closeSaving();
    if (mMilieu == nullptr || mMaxwell == nullptr) {
        printReason(
            "the problem has no " + std::string(mMilieu == nullptr ? "medium" : "field system") +
                ": its results can not be saved.\n",
            {mMilieu == nullptr ? VT_RunReason::NO_MEDIUM : VT_RunReason::NO_FIELD_SYSTEM, {}});
        return false;
    }
    const double G = static_cast<double>(mMilieu->countVertices());
    COM_Array<GEO_Vertex>* probes = COM_Array<GEO_Vertex>::New();
    mMilieu->getSavingVertices(*probes);
    const unsigned long P = probes->size();
    const unsigned long K = mBlochEquations->size();
    allowOpenFiles(P * (1 + K) + 1);

    bool ok = false;
    std::FILE* file = nullptr;
    mSavingLocations.clear();
    for (unsigned long f = 0; f < P; ++f)
        mSavingLocations.push_back(static_cast<unsigned long>(
            std::max<std::int32_t>(0, (*probes)[f].getLocationNumber())));

    // The probes: location, relative and dimensionless positions, and the sizes of the records.
    std::string name = path + VT_ResultFiles::CAPTORS_FILE;
    file = VT_ResultFiles::create(name);
    if (file == nullptr) {
        printReason("impossible to save the initialization in " + path + "/" +
                        VT_ResultFiles::CAPTORS_FILE + "\n",
                    {VT_RunReason::RESULT_FILE, {VT_RunReason::value(name)}});
    } else {
        for (unsigned long f = 0; f < P; ++f) {
            const GEO_Vertex& probe = (*probes)[f];
            const std::int32_t L = probe.getLocationNumber();
            using Record = VT_ResultFiles::CaptorWords;
            write(file, std::string(Record::HEAD) + " " + Record::LOCATION + " " +
                            COM_Integer::toString(L) + " " + Record::REL_POSITION + " " +
                            toFixedString(static_cast<double>(L) / G) + " " + Record::POSITION +
                            " " +
                            (probe.getPoint() != nullptr ? probe.getPoint()->toString() : "()") +
                            " " + Record::RHO_SIZE + " " + toText(VT_Bloch::getLevelsNumber()) +
                            " " + Record::BLOCH_EQUATIONS + " " + toText(K) + " " +
                            Record::E_DIMENSION + " " + toText(mMaxwell->getDimension()) + "\n");
        }
        std::fclose(file);
        ok = mMaxwell->initSaving(path, probes);
    }

    if (ok) {
        name = path + VT_ResultFiles::LEVELS_FILE;
        file = VT_ResultFiles::create(name);
        if (file == nullptr) {
            printReason("impossible to save the initialization in " + path + "/" +
                            VT_ResultFiles::LEVELS_FILE + "\n",
                        {VT_RunReason::RESULT_FILE, {VT_RunReason::value(name)}});
            ok = false;
        } else {
            for (unsigned long k = 0; k < K; ++k) {
                std::string text = VT_ResultFiles::RHO_FILE + toText(k) + ":\n";
                if (const LA_RealVector* omega = (*mBlochEquations)[k].getLevelsFrequency())
                    for (std::uint32_t i = 0; i < omega->getDimension(); ++i)
                        text += "\t omega[" + toText(i) + "]=" + toFixedString(omega->getValue(i)) +
                                "\n";
                write(file, text);
            }
            std::fclose(file);
        }
    }
    for (unsigned long k = 0; ok && k < K; ++k)
        ok = (*mBlochEquations)[k].initSaving(path, probes, k);
    if (ok) {
        name = path + VT_ResultFiles::TIMES_FILE;
        mFileTPS = VT_ResultFiles::create(name);
        if (mFileTPS == nullptr) {
            printReason("FATAL ERROR: Problem of creation of file " + name + "\n",
                        {VT_RunReason::RESULT_FILE, {VT_RunReason::value(name)}});
            ok = false;
        }
    }
    probes->Delete();
    if (!ok)
        closeSaving();
    return ok;
}

bool VT_Problem::save(double t) {
    if (mSavingLocations.empty() && mFileTPS == nullptr)
        return true;
    std::vector<double>& values = mRecordValues;
    values.push_back(t);
    for (unsigned long f = 0; f < mSavingLocations.size(); ++f) {
        const unsigned long L = mSavingLocations[f];
        std::size_t at = values.size();
        values.push_back(0.0);
        if (mMaxwell != nullptr)
            values[at] = static_cast<double>(mMaxwell->appendRecordValues(L, f, values));
        for (unsigned long k = 0; k < mBlochEquations->size(); ++k) {
            const VT_Bloch* bloch = mBlochEquations->get(k);
            at = values.size();
            values.push_back(0.0);
            // The record's iteration count is written as a 32-bit whole number.
            values.push_back(bloch != nullptr ? static_cast<double>(
                                                    static_cast<std::int32_t>(bloch->getIterMax()))
                                              : 0.0);
            if (bloch != nullptr)
                values[at] = static_cast<double>(bloch->appendRecordValues(L, f, values));
        }
    }
    if (++mRecordedSteps >= RECORD_BLOCK)
        postRecords();
    return true;
}

void VT_Problem::postRecords() {
    if (mRecordedSteps == 0)
        return;
    if (mRecordWriter == nullptr)
        mRecordWriter = std::make_unique<VT_RecordWriter>();
    // The files each record goes to: the field file of probe f at f, the density file of
    // equation k at P + k P + f. They stay open until closeSaving has drained the writer.
    struct Target {
        VT_ResultFiles* files;
        unsigned long index;
    };
    const unsigned long P = mSavingLocations.size();
    const unsigned long K = mBlochEquations->size();
    std::vector<Target> targets(P * (1 + K), Target{nullptr, 0});
    for (unsigned long f = 0; f < P; ++f) {
        if (mMaxwell != nullptr)
            targets[f] = {&mMaxwell->getResultFiles(), f};
        for (unsigned long k = 0; k < K; ++k)
            if (VT_Bloch* bloch = mBlochEquations->get(k))
                targets[P + k * P + f] = {&bloch->getResultFiles(), f};
    }
    mRecordWriter->post([values = std::move(mRecordValues), steps = mRecordedSteps, P, K,
                         targets = std::move(targets), times = mFileTPS, rabi = mRabiFrequency]() {
        std::vector<std::string> texts(targets.size());
        std::string timeText;
        const double* v = values.data();
        for (unsigned long s = 0; s < steps; ++s) {
            const double t = *v++;
            for (unsigned long f = 0; f < P; ++f) {
                auto n = static_cast<unsigned long>(*v++);
                if (n > 0)
                    VT_ResultFiles::appendFieldRecord(texts[f], t, v, n);
                v += n;
                for (unsigned long k = 0; k < K; ++k) {
                    n = static_cast<unsigned long>(*v++);
                    const auto iterations = static_cast<std::int32_t>(*v++);
                    if (n > 0)
                        VT_ResultFiles::appendDensityRecord(texts[P + k * P + f], t, iterations, v,
                                                            n);
                    v += n;
                }
            }
            if (times != nullptr)
                VT_ResultFiles::appendTimeRecord(timeText, t, rabi);
        }
        for (unsigned long i = 0; i < targets.size(); ++i)
            if (targets[i].files != nullptr && !texts[i].empty())
                targets[i].files->write(targets[i].index, texts[i]);
        if (times != nullptr)
            write(times, timeText);
    });
    mRecordValues = {};
    mRecordedSteps = 0;
}

bool VT_Problem::closeSaving() {
    bool ok = true;
    postRecords();
    if (mRecordWriter != nullptr)
        ok = mRecordWriter->drain();
    mRecordValues.clear();
    mRecordedSteps = 0;
    if (mMaxwell != nullptr)
        ok = mMaxwell->closeSaving() && ok;
    for (unsigned long k = 0; k < mBlochEquations->size(); ++k)
        ok = (*mBlochEquations)[k].closeSaving() && ok;
    if (mFileTPS != nullptr) {
        const bool written = std::ferror(mFileTPS) == 0;
        ok = std::fclose(mFileTPS) == 0 && written && ok;
        mFileTPS = nullptr;
    }
    mSavingLocations.clear();
    return ok;
}

// ---------------------------------------------------------------- persistence

void VT_Problem::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mSavingPath", mSavingPath);
    mclass.addAttributeToMetaFields("mTimeStep", mTimeStep);
    // Saved so that the user's number of steps survives a save and reload.
    mclass.addAttributeToMetaFields("mMaxTimeStepsNumber", mMaxTimeStepsNumber);
    mclass.addAttributeToMetaFields("mMethod", mMethod);
    mclass.addAttributeToMetaFields("mStatisticalMethod", mStatisticalMethod);
    mclass.addAttributeToMetaFields("mDelta", mDelta);
    mclass.addAttributeToMetaFields("mMean", mMean);
    mclass.addAttributeToMetaFields("mRabiFrequency", mRabiFrequency);
    mclass.addAssociationToMetaFields("mMaxwell", mMaxwell);
    mclass.addAssociationToMetaFields("mBlochEquations", *mBlochEquations);
    mclass.addAssociationToMetaFields("mMilieu", mMilieu);
}

void VT_Problem::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields("mSavingPath", &mSavingPath);
    mclass.getAttributeFromMetaFields("mTimeStep", &mTimeStep);
    mRefusedSettings.clear();
    // Settings are read whole: a value out of range is refused as written, never cut to its
    // low bits, and the run is refused until the value is set anew.
    if (const auto n = readCount(
            mclass, "mMaxTimeStepsNumber", STEPS_SETTING, 0,
            static_cast<unsigned long>(std::numeric_limits<std::int32_t>::max()), mRefusedSettings))
        mMaxTimeStepsNumber = *n;
    if (const auto n = readCount(mclass, "mMethod", METHOD_SETTING, 0, mMethodsNameLength - 1,
                                 mRefusedSettings))
        mMethod = static_cast<unsigned char>(*n);
    if (const auto n = readCount(mclass, "mStatisticalMethod", DISTRIBUTION_SETTING, 0,
                                 mStatisticalMethodsNameLength - 1, mRefusedSettings))
        mStatisticalMethod = static_cast<unsigned char>(*n);
    if (const auto x = readReal(mclass, "mDelta", DELTA_SETTING, false, mRefusedSettings))
        mDelta = *x;
    if (const auto x = readReal(mclass, "mMean", MEAN_SETTING, false, mRefusedSettings))
        mMean = *x;
    mclass.getAttributeFromMetaFields("mRabiFrequency", &mRabiFrequency);
    if (auto* maxwell = vt_owned::linked<VT_Maxwell>(mclass, "mMaxwell", "VT_Maxwell")) {
        setMaxwellSystem(*maxwell);
        maxwell->Delete();
    }
    COM_Array<VT_Bloch>* blochs = COM_Array<VT_Bloch>::New();
    mclass.getAssociationFromMetaFields("mBlochEquations", *blochs);
    resetBlochEquations();
    for (unsigned long i = 0; i < blochs->size(); ++i)
        addToBlochEquations((*blochs)[i]);
    blochs->Delete();
    if (auto* milieu = vt_owned::linked<VT_Milieu>(mclass, "mMilieu", "VT_Milieu")) {
        setMilieu(*milieu);
        milieu->Delete();
    }
}
