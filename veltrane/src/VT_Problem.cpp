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
#include "VT_Bloch.h"
#include "VT_Field.h"
#include "VT_IncidentFields.h"
#include "VT_LoaderWriter.h"
#include "VT_Maxwell.h"
#include "VT_Milieu.h"
#include "VT_Owned.h"
#include "VT_RunCheck.h"

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

const std::string VT_Problem::mMethodsName[VT_Problem::mMethodsNameLength] = {
    "CN_Z", "CN_P", "CN_dtP", "Relax", "Split", "pc"};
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

// Line of the field-dimension check of each coupled method.
const char* dimensionMessage(unsigned char method) {
    switch (method) {
    case VT_Problem::CN_Z_METHOD:
        return "Bloch Ziolko  method  not implemented for a field dimension superior to 1 \n";
    case VT_Problem::CN_P_METHOD:
        return "Bloch P  method  not implemented for a field dimension superior to 1 \n";
    case VT_Problem::CN_dtP_METHOD:
        return "Bloch Crank Nicholson method  not implemented for a field dimension superior to 1 "
               "\n";
    case VT_Problem::RELAX_METHOD:
        return "Bloch Relaxation method  not implemented for a field dimension superior to 1 \n";
    default:
        return "Bloch Predictor Corrector  method  not implemented for a field dimension "
               "superior to 1 \n";
    }
}
} // namespace

VT_Problem::VT_Problem() : mBlochEquations(COM_Array<VT_Bloch>::New()) {
    setType("VT_Problem");
}

VT_Problem::~VT_Problem() {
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

bool VT_Problem::setMethod(const std::string& name) {
    const long index = indexOf(mMethodsName, mMethodsNameLength, name);
    if (index >= 0) {
        mMethod = static_cast<unsigned char>(index);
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
        mStatisticalMethod = static_cast<unsigned char>(index);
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
    mRunReason.clear();
    const int status = runSteps(out);
    // The failing step printed its reason last, unless the time loop kept it already.
    if (status < 0 && mRunReason.empty())
        mRunReason = reasonLine();
    return status;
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

int VT_Problem::runSteps(COM_Out& out) {
    if (mMilieu == nullptr) {
        print("the problem has no medium: it can not be run.\n");
        return CONFIGURATION_ERROR;
    }
    // Refused before anything is allocated: a value out of its domain, or a model larger than
    // the memory the machine can give.
    if (const int status = VT_RunCheck::checkBeforeRun(*this); status < 0)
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
    print("the run stopped: the memory it needs could not be allocated.\n");
    return MEMORY_ERROR;
}

int VT_Problem::checkMethod() const {
    if (mMethod >= mMethodsNameLength) {
        print("method number " + toText(mMethod) + " too large !\n");
        return CONFIGURATION_ERROR;
    }
    if (mMaxwell == nullptr) {
        print("the problem has no field system: it can not be run.\n");
        return CONFIGURATION_ERROR;
    }
    if (mBlochEquations->size() == 0)
        return 0;
    const unsigned long dim = mMaxwell->getDimension();
    if (mMethod == SPLIT_METHOD) {
        const unsigned long L = VT_Bloch::getLevelsNumber();
        if (L < 2 || L > 4) {
            print("FATAL ERROR: No more than 4 levels for the splitting !! " + toText(L) +
                  " used.\n");
            return SPLIT_LEVELS_ERROR;
        }
    } else if (dim != 1) {
        print(dimensionMessage(mMethod));
        return FIELD_DIMENSION_ERROR;
    }
    // Each field component couples through its own dipole matrix.
    const COM_Array<LA_RealMatrix>* dipoles = VT_Bloch::getPolarizations();
    const unsigned long matrices = dipoles != nullptr ? dipoles->size() : 0;
    if (matrices < dim) {
        print("the atoms have " + toText(matrices) + " dipole matrices for a field of " +
              toText(dim) + " components: the problem can not be run.\n");
        return CONFIGURATION_ERROR;
    }
    return 0;
}

int VT_Problem::initialize() {
    VT_IncidentFields* incident = mMaxwell != nullptr ? mMaxwell->getIncidentFields() : nullptr;
    if (incident == nullptr || mMilieu == nullptr) {
        print(std::string("the problem has no ") +
              (mMaxwell == nullptr   ? "field system"
               : incident == nullptr ? "incident field"
                                     : "medium") +
              ": it can not be initialized.\n");
        return CONFIGURATION_ERROR;
    }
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
    const char* refused = !positive(eMax)                                 ? "pulse maximum"
                          : !positive(incident->getWavePackageDuration()) ? "pulse duration"
                          : !positive(incident->getCFL())                 ? "Courant number"
                          : !positive(mTimeStep)                          ? "time step"
                                                                          : nullptr;
    if (refused != nullptr) {
        print(std::string("the ") + refused + " must be positive: the problem can not be run.\n");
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

    // The problem as the loop starts from, in its dimensionless form.
    VT_LoaderWriter* snapshot = VT_LoaderWriter::New();
    snapshot->setProblem(*this);
    snapshot->save("paramBeforeSolving.xml");
    snapshot->Delete();

    COM_Time* start = COM_Time::New();
    print(" init Saving \n");
    if (!initSaving(mSavingPath)) {
        start->Delete();
        return RESULT_FILE_ERROR;
    }
    print(" init Saving done\n");

    const unsigned long K = mBlochEquations->size();
    std::vector<VT_Bloch*> blochs(K);
    for (unsigned long k = 0; k < K; ++k)
        blochs[k] = mBlochEquations->get(k);
    VT_Maxwell& maxwell = *mMaxwell;
    const unsigned long N = mMaxTimeStepsNumber;
    const double dt = mTimeStepAdim;
    // Every step is reported in runs too short for ten (twenty) reports.
    const unsigned long interval =
        std::max<unsigned long>(1, N / (mMethod == CN_dtP_METHOD ? 20 : 10));
    auto report = [&out, interval](unsigned long n) {
        if (n % interval == 0)
            out.printInt(static_cast<int>(n));
    };

    // A solver that cannot take its step stops the run: a "pc" vertex that does not converge
    // with its own status, anything else as a configuration the solvers cannot treat.
    int status = 0;
    auto blochSteps = [&blochs, &status](int failure, auto solver, auto&&... arguments) {
        for (VT_Bloch* bloch : blochs)
            if (!(bloch->*solver)(arguments...)) {
                status = failure;
                return false;
            }
        return true;
    };
    auto fieldStep = [&status](bool done) {
        if (!done)
            status = CONFIGURATION_ERROR;
        return done;
    };
    // A step whose field or densities are no longer finite numbers is not recorded: the run
    // stops there.
    auto record = [this, &status](double t) {
        status = VT_RunCheck::checkFinite(*this, mTimeStepNumber, mSavingLocations);
        if (status == 0)
            save(t);
        return status == 0;
    };
    VT_Field* copy = nullptr;
    // The densities' solver of each step, and the status of its failure.
    bool (VT_Bloch::*solver)(double, double) = &VT_Bloch::solveBlochPredCorr;
    int failure = CONFIGURATION_ERROR;
    switch (mMethod) {
    case CN_Z_METHOD:
        print(" \t Crant Nicholson with dtP (Ziolkowski) discretrization\n");
        solver = &VT_Bloch::solveBlochZiolko;
        break;
    case CN_P_METHOD:
        print(" \t Crant Nicholson with P computing \n");
        solver = &VT_Bloch::solveBlochP;
        break;
    case CN_dtP_METHOD:
        print(" \t Crant Nicholson with dtP discretization \n");
        solver = &VT_Bloch::solveBlochCrank;
        break;
    case RELAX_METHOD:
        print(" \t Relaxation \n");
        solver = &VT_Bloch::solveBlochRelaxExtraDiag;
        // E before each step's field update, for the population half of the step.
        copy = VT_Field::New(maxwell.getField(VT_Maxwell::E_FIELD));
        break;
    case SPLIT_METHOD:
        print(" \t split method \n");
        print("Init Bloch Splitting \n");
        solver = &VT_Bloch::solveBlochSplit;
        blochSteps(CONFIGURATION_ERROR, &VT_Bloch::solveBlochSplitInit, dt, dt);
        break;
    default:
        print(" \t predictor corrector method \n");
        failure = CONVERGENCE_ERROR;
        break;
    }
    for (mTimeStepNumber = 1; mTimeStepNumber <= N && status == 0; ++mTimeStepNumber) {
        const double t = static_cast<double>(mTimeStepNumber) * dt;
        report(mTimeStepNumber);
        if (!fieldStep(maxwell.solveFaraday(t, dt)))
            break;
        switch (mMethod) {
        case CN_dtP_METHOD:
        case SPLIT_METHOD:
            // The record holds E as it was before this step's update.
            if (blochSteps(failure, solver, t, dt) && record(t))
                fieldStep(maxwell.solveAmpere(t, dt));
            break;
        case RELAX_METHOD:
            if (blochSteps(failure, solver, t, dt)) {
                copy->setValues(maxwell.getField(VT_Maxwell::E_FIELD));
                if (fieldStep(maxwell.solveAmpere(t, dt)) &&
                    blochSteps(failure, &VT_Bloch::solveBlochRelaxDiag, t, dt, *copy))
                    record(t);
            }
            break;
        default:
            // The coupled methods: the field at the medium's vertices with the densities.
            if (fieldStep(maxwell.solveAmpereZiolko(t, dt)) && blochSteps(failure, solver, t, dt))
                record(t);
            break;
        }
    }
    if (copy != nullptr)
        copy->Delete();
    // The traces that close the run come after the reason of a failure in the loop.
    if (status != 0)
        mRunReason = reasonLine();
    if (!closeSaving() && status == 0) {
        print("the result files could not be written completely in " + mSavingPath + "\n");
        status = RESULT_FILE_ERROR;
        mRunReason = reasonLine();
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

// ---------------------------------------------------------------- result files

bool VT_Problem::initSaving(const std::string& path) {
    closeSaving();
    if (mMilieu == nullptr || mMaxwell == nullptr) {
        print("the problem has no " + std::string(mMilieu == nullptr ? "medium" : "field system") +
              ": its results can not be saved.\n");
        return false;
    }
    COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
    mMilieu->getVertices(*vertices);
    const double G = static_cast<double>(vertices->size());
    vertices->Delete();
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
    std::string name = path + "captors.res";
    file = std::fopen(VT_LoaderWriter::stringToCharArray(name).get(), "w");
    if (file == nullptr) {
        print("impossible to save the initialization in " + path + "/captors.res\n");
    } else {
        for (unsigned long f = 0; f < P; ++f) {
            const GEO_Vertex& probe = (*probes)[f];
            const std::int32_t L = probe.getLocationNumber();
            write(file, "captors Location: " + COM_Integer::toString(L) + " RelPosition: " +
                            toFixedString(static_cast<double>(L) / G) + " Position: " +
                            (probe.getPoint() != nullptr ? probe.getPoint()->toString() : "()") +
                            " RhoSize: " + toText(VT_Bloch::getLevelsNumber()) +
                            " BlochEquationsNumber: " + toText(K) +
                            " EDim: " + toText(mMaxwell->getDimension()) + "\n");
        }
        std::fclose(file);
        ok = mMaxwell->initSaving(path, probes);
    }

    if (ok) {
        name = path + "level_Frequencies.res";
        file = std::fopen(VT_LoaderWriter::stringToCharArray(name).get(), "w");
        if (file == nullptr) {
            print("impossible to save the initialization in " + path + "/level_Frequencies.res\n");
            ok = false;
        } else {
            for (unsigned long k = 0; k < K; ++k) {
                std::string text = "Rho_Bloch" + toText(k) + ":\n";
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
        name = path + "tps.res";
        mFileTPS = std::fopen(VT_LoaderWriter::stringToCharArray(name).get(), "w");
        if (mFileTPS == nullptr) {
            print("FATAL ERROR: Problem of creation of file " + name + "\n");
            ok = false;
        }
    }
    probes->Delete();
    if (!ok)
        closeSaving();
    return ok;
}

bool VT_Problem::save(double t) {
    for (unsigned long f = 0; f < mSavingLocations.size(); ++f) {
        const unsigned long L = mSavingLocations[f];
        if (mMaxwell != nullptr)
            mMaxwell->save(t, L, f);
        for (unsigned long k = 0; k < mBlochEquations->size(); ++k)
            (*mBlochEquations)[k].save(t, L, f);
    }
    if (mFileTPS != nullptr)
        write(mFileTPS, COM_Real::toString(t, 7, 6) + " " +
                            COM_Real::toString(mRabiFrequency, 7, 6) + " " +
                            COM_Real::toString(t / mRabiFrequency, 7, 6) + " \n");
    return true;
}

bool VT_Problem::closeSaving() {
    bool ok = true;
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
    mclass.getAttributeFromMetaFields("mMaxTimeStepsNumber", &mMaxTimeStepsNumber);
    mclass.getAttributeFromMetaFields("mMethod", &mMethod);
    mclass.getAttributeFromMetaFields("mStatisticalMethod", &mStatisticalMethod);
    mclass.getAttributeFromMetaFields("mDelta", &mDelta);
    mclass.getAttributeFromMetaFields("mMean", &mMean);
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
