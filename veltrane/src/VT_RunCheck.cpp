// The checks of a run outside its solvers: the values and the memory before the grid is built,
// and the finite values of each step before it is recorded. Nothing here creates a counted
// object, so a checked run numbers its objects (and its snapshot's identities) as before.
#include "VT_RunCheck.h"

#include "COM_Array.h"
#include "COM_Memory.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VT_1DMilieu.h"
#include "VT_Bloch.h"
#include "VT_Field.h"
#include "VT_IncidentFields.h"
#include "VT_Maxwell.h"
#include "VT_Parallel.h"
#include "VT_Problem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <string>

double VT_RunCheck::mMemoryBudget = 0.0;

namespace {

std::string decimal(unsigned long n) {
    return std::to_string(n);
}

/// The domains of the values a run reads, in the order of VT_RunCheck::DOMAIN_TEXTS.
enum class Domain { FINITE, NOT_NEGATIVE, POSITIVE, PERCENT };

bool inDomain(double x, Domain domain) {
    switch (domain) {
    case Domain::FINITE:
        return std::isfinite(x);
    case Domain::NOT_NEGATIVE:
        return std::isfinite(x) && x >= 0.0;
    case Domain::POSITIVE:
        return std::isfinite(x) && x > 0.0;
    default:
        return std::isfinite(x) && x >= 0.0 && x <= 100.0;
    }
}

const char* domainText(Domain domain) {
    return VT_RunCheck::DOMAIN_TEXTS[static_cast<int>(domain)];
}

using Reason = VT_RunReason;

/// Field component c as the polarizations window names its matrix: X, Y, Z, then numbers.
std::string componentName(unsigned long c) {
    return c < 3 ? std::string(1, char('X' + c)) : decimal(c + 1);
}

/// The first refusal, as its trace line and its reason; every later check is then skipped.
/// Positions in the reasons count from 1, as the editors' rows and columns do; the lines keep
/// the engine's own numbering from 0.
class Refusal {
public:
    explicit Refusal(std::string (*format)(double)) : mFormat(format) {}

    bool refused() const { return !mLine.empty(); }
    const std::string& line() const { return mLine; }
    /// Prints the refusal; the status of a refused configuration.
    int report() const {
        VT_Object::printReason(mLine, mReason);
        return VT_Problem::CONFIGURATION_ERROR;
    }

    void value(const std::string& name, double x, Domain domain) {
        if (!refused() && !inDomain(x, domain))
            refuse("the " + name + " is " + mFormat(x) + "; it must be " + domainText(domain) +
                       ": the problem can not be run.\n",
                   {Reason::VALUE,
                    {Reason::label(VT_RunCheck::labelOf(name)), Reason::value(mFormat(x)),
                     Reason::label(domainText(domain))}});
    }
    void count(const std::string& name, unsigned long n, unsigned long low, unsigned long high) {
        if (!refused() && (n < low || n > high))
            refuse("the " + name + " is " + decimal(n) + "; it must be from " + decimal(low) +
                       " to " + decimal(high) + ": the problem can not be run.\n",
                   {Reason::COUNT,
                    {Reason::label(VT_RunCheck::labelOf(name)), Reason::value(decimal(n)),
                     Reason::value(decimal(low)), Reason::value(decimal(high))}});
    }
    /// Every element of an array of `size` values at `values`, named by its index; shown under
    /// label (the name's own label when empty), its position after `prefix`.
    template <class T>
    void elements(const std::string& name, const T* values, std::size_t size, std::size_t columns,
                  Domain domain, const std::string& label = "", const std::string& prefix = "") {
        for (std::size_t k = 0; k < size && !refused(); ++k) {
            const T& x = values[k];
            const bool ok = inDomain(std::real(x), domain) && std::isfinite(std::imag(x));
            if (!ok) {
                const std::string at =
                    columns == 0 ? "[" + decimal(k) + "]"
                                 : "(" + decimal(k / columns) + "," + decimal(k % columns) + ")";
                const std::string shownAt = columns == 0 ? "[" + decimal(k + 1) + "]"
                                                         : "(" + decimal(k / columns + 1) + "," +
                                                               decimal(k % columns + 1) + ")";
                refuse("the " + name + at + " is " + text(x) + "; it must be " +
                           domainText(domain) + ": the problem can not be run.\n",
                       {Reason::ELEMENT,
                        {Reason::label(label.empty() ? VT_RunCheck::labelOf(name) : label),
                         Reason::value(prefix + shownAt), Reason::value(text(x)),
                         Reason::label(domainText(domain))}});
            }
        }
    }
    /// The level frequencies omega of the frequency class of index k.
    void levelFrequencies(unsigned long k, const LA_RealVector& omega) {
        const std::uint32_t n = omega.getDimension();
        for (std::uint32_t i = 0; i < n && !refused(); ++i)
            if (const double x = omega.getValue(i); !std::isfinite(x))
                refuse("the level frequency of class " + decimal(k) + " [" + decimal(i) + "] is " +
                           mFormat(x) + "; it must be " + domainText(Domain::FINITE) +
                           ": the problem can not be run.\n",
                       {Reason::LEVEL_FREQUENCY,
                        {Reason::value(decimal(i + 1)), Reason::label(VT_RunCheck::CLASS_LABEL),
                         Reason::value(decimal(k + 1)), Reason::value(mFormat(x)),
                         Reason::label(domainText(Domain::FINITE))}});
    }
    void refuse(const std::string& line, const VT_RunReason& reason) {
        if (!refused()) {
            mLine = line;
            mReason = reason;
        }
    }
    /// A refusal without a sentence of its own: the program shows its line as it stands.
    void refuse(const std::string& line) { refuse(line, VT_RunReason()); }

private:
    std::string text(double x) const { return mFormat(x); }
    std::string text(const std::complex<double>& x) const {
        return "(" + mFormat(x.real()) + "," + mFormat(x.imag()) + ")";
    }

    std::string (*mFormat)(double);
    std::string mLine;
    VT_RunReason mReason;
};

// Bytes held per vertex by the grid (its vertex, point, line and edge objects) and by the
// field system (E, B, their boundary memory and the incident pulse, per field component).
constexpr double GRID_BYTES_PER_VERTEX = 3000.0;
constexpr double FIELD_BYTES_PER_COMPONENT = 200.0;
// The snapshot holds, per vertex and frequency class, a copy of the density matrix and the
// document class describing it, and per element its copy and its text (about 28 bytes, with
// its end and the growth of the text block). Measured peaks stay below these figures.
constexpr double SNAPSHOT_BYTES_PER_MATRIX = 1500.0;
constexpr double SNAPSHOT_BYTES_PER_ELEMENT = 64.0;
constexpr double DENSITY_BYTES_PER_ELEMENT = 16.0;
// The snapshot also describes the grid's fields, a few text values per vertex.
constexpr double SNAPSHOT_BYTES_PER_VERTEX = 1000.0;

/// Bytes as a number of gigabytes with one decimal, as the engine writes its traces.
std::string inGigabytes(double bytes, std::string (*format)(double)) {
    return format(std::round(bytes / 1e8) / 10.0);
}
std::string gigabytes(double bytes, std::string (*format)(double)) {
    return inGigabytes(bytes, format) + " GB";
}

} // namespace

std::string VT_RunCheck::labelOf(const std::string& name) {
    for (const Label& label : LABELS)
        if (name == label.name)
            return label.label;
    return name;
}

int VT_RunCheck::checkBeforeRun(const VT_Problem& problem) {
    if (const int status = checkValues(problem); status < 0)
        return status;
    return checkMemory(problem);
}

int VT_RunCheck::checkValues(const VT_Problem& problem) {
    Refusal r(&toTraceString);
    // A value the model or keyword file gave and that was refused while it was read: the run
    // would otherwise go on with the value kept in its place.
    for (const VT_Problem::RefusedSetting& s : problem.getRefusedSettings()) {
        const std::string line =
            "; it must be " + s.expectedText() + ": the problem can not be run.\n";
        const VT_RunReason::Part expected = VT_RunReason::label(s.expected, s.bounds);
        if (s.element)
            r.refuse("the " + s.name + "[" + decimal(*s.element) + "] is " + s.text + line,
                     {VT_RunReason::WRITTEN_ELEMENT,
                      {VT_RunReason::label(labelOf(s.name)),
                       VT_RunReason::value("[" + decimal(*s.element + 1ul) + "]"),
                       VT_RunReason::value(s.text), expected}});
        else
            r.refuse(
                "the " + s.name + " is " + s.text + line,
                {VT_RunReason::WRITTEN,
                 {VT_RunReason::label(labelOf(s.name)), VT_RunReason::value(s.text), expected}});
    }
    // Step numbers are reported and recorded as 32-bit signed integers.
    r.count("number of time steps", problem.getMaxTimeStepsNumber(), 0,
            static_cast<unsigned long>(std::numeric_limits<std::int32_t>::max()));

    if (const VT_Milieu* milieu = problem.getMilieu()) {
        r.value("refractive index", milieu->getIndice(), Domain::POSITIVE);
        if (const auto* medium = dynamic_cast<const VT_1DMilieu*>(milieu)) {
            r.value("medium length", medium->getLength(), Domain::POSITIVE);
            r.value("characteristic length", medium->getCaracteristicLength(), Domain::POSITIVE);
            r.count("discretization number", medium->getDiscretizationNumber(), 1,
                    std::numeric_limits<std::uint32_t>::max());
            r.value("starting position of the medium", medium->getStartingPosition(),
                    Domain::PERCENT);
            r.value("ending position of the medium", medium->getEndingPosition(), Domain::PERCENT);
            if (const LA_RealVector* positions = medium->getCaptors()) {
                r.count("number of probe positions", positions->getDimension(), 0,
                        VT_Milieu::MAX_PROBE_POSITIONS);
                // A position outside the grid would be recorded at an end vertex instead.
                r.elements("probe position", positions->getValues(), positions->getDimension(), 0,
                           Domain::PERCENT);
            }
        }
    }

    if (const VT_Maxwell* maxwell = problem.getMaxwellSystem()) {
        r.count("field dimension", maxwell->getDimension(), 1, 2);
        r.value("laser reflector factor", maxwell->getLaserReflectorFactor(), Domain::FINITE);
        // Weights kept from an earlier run or a document are used as they stand.
        if (const LA_RealVector* weights = maxwell->getPolarizationTermFactors())
            r.elements("polarization weight", weights->getValues(), weights->getDimension(), 0,
                       Domain::FINITE);
        if (const VT_IncidentFields* pulse = maxwell->getIncidentFields()) {
            r.value("pulse maximum", pulse->getFieldMaxValue(), Domain::POSITIVE);
            r.value("wavelength", pulse->getWaveLength(), Domain::POSITIVE);
            r.value("pulse duration", pulse->getWavePackageDuration(), Domain::POSITIVE);
            r.value("Courant number", pulse->getCFL(), Domain::POSITIVE);
            r.value("carrier frequency", pulse->getOmega0(), Domain::FINITE);
            r.count("incident field type", pulse->getIncidentFieldsType(), 0,
                    VT_IncidentFields::mTypesNameLength - 1);
        }
    }

    // The atomic data are read only when there are atoms.
    const COM_Array<VT_Bloch>& blochs = problem.getBlochEquations();
    if (blochs.size() == 0 && !r.refused())
        return 0;
    const unsigned long L = VT_Bloch::getLevelsNumber();
    if (const std::string& refused = VT_Bloch::getRefusedLevelsNumber(); !refused.empty())
        r.refuse("the number of levels is " + refused + "; it must be from 1 to " +
                     decimal(VT_Bloch::MAX_LEVELS_NUMBER) + ": the problem can not be run.\n",
                 {VT_RunReason::COUNT,
                  {VT_RunReason::label(labelOf("number of levels")), VT_RunReason::value(refused),
                   VT_RunReason::value("1"),
                   VT_RunReason::value(decimal(VT_Bloch::MAX_LEVELS_NUMBER))}});
    r.count("number of levels", L, 1, VT_Bloch::MAX_LEVELS_NUMBER);
    r.value("atom density", VT_Bloch::getAtomsNumber(), Domain::NOT_NEGATIVE);
    r.value("transverse relaxation rate", VT_Bloch::getTransversalRelaxation(),
            Domain::NOT_NEGATIVE);
    r.value("convergence rate", VT_Bloch::getConvergenceRate(), Domain::POSITIVE);
    r.count("relaxation type", VT_Bloch::getRelaxationType(), 0,
            VT_Bloch::mRelaxationTypesNameLength - 2);
    // Every order the numerical page lists: the last, "PC", runs in the order of the first.
    r.count("split type", VT_Bloch::getSplitType(), 0, VT_Bloch::mSplitTypesLabelLength - 1);
    const unsigned char relaxation = VT_Bloch::getRelaxationType();
    const bool thermal = relaxation != VT_Bloch::CASCADE_RELAXATION_TYPE &&
                         relaxation != VT_Bloch::EQUILIBRE_RELAXATION_TYPE;
    if (thermal) {
        // Detailed balance fills the upward rates at the temperature.
        r.value("temperature", VT_Bloch::getTemperature(), Domain::POSITIVE);
        r.value("thermal factor mBeta", VT_Bloch::mBeta, Domain::FINITE);
    }
    if (r.refused())
        return r.report();

    const LA_RealMatrix* W = VT_Bloch::getLongitudinalRelaxation();
    if (W != nullptr)
        r.elements("longitudinal relaxation rate", W->getValues(),
                   std::size_t(W->getLinesNumber()) * W->getColumnsNumber(), W->getColumnsNumber(),
                   Domain::FINITE);
    if (const COM_Array<LA_RealMatrix>* dipoles = VT_Bloch::getPolarizations())
        for (unsigned long c = 0; c < dipoles->size(); ++c)
            if (const LA_RealMatrix* P = dipoles->get(c))
                r.elements("dipole matrix " + decimal(c) + " element", P->getValues(),
                           std::size_t(P->getLinesNumber()) * P->getColumnsNumber(),
                           P->getColumnsNumber(), Domain::FINITE, "Polarization Matrix",
                           componentName(c) + " ");
    if (const LA_ComplexMatrix* rho = VT_Bloch::getInitialDensity())
        r.elements("initial density", rho->getValues(),
                   std::size_t(rho->getLinesNumber()) * rho->getColumnsNumber(),
                   rho->getColumnsNumber(), Domain::FINITE);
    if (const LA_RealVector* rhoE = VT_Bloch::getEquilibriumDensity())
        r.elements("equilibrium density", rhoE->getValues(), rhoE->getDimension(), 0,
                   Domain::FINITE);
    for (unsigned long k = 0; k < blochs.size() && !r.refused(); ++k) {
        const VT_Bloch* bloch = blochs.get(k);
        const LA_RealVector* omega = bloch != nullptr ? bloch->getLevelsFrequency() : nullptr;
        if (omega == nullptr)
            continue;
        r.levelFrequencies(k, *omega);
        // The upward rates exp(mBeta (omega_j - omega_i)) W(i, j) of detailed balance.
        if (!thermal || W == nullptr || r.refused())
            continue;
        const unsigned long n = std::min<unsigned long>(
            {L, omega->getDimension(), W->getLinesNumber(), W->getColumnsNumber()});
        for (unsigned long i = 0; i < n && !r.refused(); ++i)
            for (unsigned long j = 0; j < i; ++j) {
                const double wij = W->getValue(std::uint32_t(i), std::uint32_t(j));
                const double rate =
                    std::exp(VT_Bloch::mBeta * (omega->getValue(std::uint32_t(j)) -
                                                omega->getValue(std::uint32_t(i)))) *
                    wij;
                if (!std::isfinite(rate) && wij != 0.0) {
                    const std::string T = toTraceString(VT_Bloch::getTemperature());
                    r.refuse(
                        "the upward relaxation rate from level " + decimal(j) + " to " +
                            decimal(i) + " of class " + decimal(k) + " at the temperature " + T +
                            " K is " + toTraceString(rate) + ": the problem can not be run.\n",
                        {VT_RunReason::UPWARD_RATE,
                         {VT_RunReason::value(decimal(j + 1)), VT_RunReason::value(decimal(i + 1)),
                          VT_RunReason::label(CLASS_LABEL), VT_RunReason::value(decimal(k + 1)),
                          VT_RunReason::value(T), VT_RunReason::value(toTraceString(rate))}});
                    break;
                }
            }
    }
    if (r.refused())
        return r.report();
    return 0;
}

double VT_RunCheck::estimateMemory(const VT_Problem& problem) {
    double vertices = 0.0;
    if (const auto* medium = dynamic_cast<const VT_1DMilieu*>(problem.getMilieu()))
        vertices = medium->getPlannedVerticesNumber();
    if (!std::isfinite(vertices))
        return std::numeric_limits<double>::infinity();
    const VT_Maxwell* maxwell = problem.getMaxwellSystem();
    const double dimension = maxwell != nullptr ? static_cast<double>(maxwell->getDimension()) : 1;
    const double classes = static_cast<double>(problem.getBlochEquations().size());
    const double L = static_cast<double>(VT_Bloch::getLevelsNumber());
    const double elements = classes * vertices * L * L;
    return vertices * (GRID_BYTES_PER_VERTEX + SNAPSHOT_BYTES_PER_VERTEX +
                       FIELD_BYTES_PER_COMPONENT * dimension) +
           classes * vertices * SNAPSHOT_BYTES_PER_MATRIX +
           elements * (DENSITY_BYTES_PER_ELEMENT + SNAPSHOT_BYTES_PER_ELEMENT);
}

double VT_RunCheck::getMemoryBudget() {
    if (mMemoryBudget > 0.0)
        return mMemoryBudget;
    return COM_Memory::budgetBytes();
}

int VT_RunCheck::checkMemory(const VT_Problem& problem) {
    const double needed = estimateMemory(problem);
    const double budget = getMemoryBudget();
    if (needed <= budget)
        return 0;
    double vertices = std::nan("");
    if (const auto* medium = dynamic_cast<const VT_1DMilieu*>(problem.getMilieu()))
        vertices = medium->getPlannedVerticesNumber();
    const unsigned long L = VT_Bloch::getLevelsNumber();
    const double classes = static_cast<double>(problem.getBlochEquations().size());
    const double densities =
        classes * vertices * static_cast<double>(L * L) * DENSITY_BYTES_PER_ELEMENT;
    printReason("the model needs about " + gigabytes(needed, &toTraceString) + " (" +
                    toTraceString(vertices) + " vertices, " + decimal(L) + " levels, " +
                    toTraceString(classes) +
                    " frequency classes: " + gigabytes(densities, &toTraceString) +
                    " of densities) and " + gigabytes(budget, &toTraceString) +
                    " can be given to a run: the problem can not be run.\n",
                {VT_RunReason::MEMORY,
                 {VT_RunReason::value(inGigabytes(needed, &toTraceString)),
                  VT_RunReason::value(toTraceString(vertices)), VT_RunReason::value(decimal(L)),
                  VT_RunReason::value(toTraceString(classes)),
                  VT_RunReason::value(inGigabytes(densities, &toTraceString)),
                  VT_RunReason::value(inGigabytes(budget, &toTraceString))}});
    return VT_Problem::MEMORY_ERROR;
}

unsigned long VT_RunCheck::firstNotFinite(const double* values, unsigned long from,
                                          unsigned long to) {
    // Blocks are looked at through the exponent bits (all ones for an infinity or a NaN): one
    // added to the lowest of them carries into the sign bit only then. And, add and or on
    // 64-bit integers are what every vector unit has, so the compiler takes several values at
    // once; the value is then found in its block.
    constexpr std::uint64_t EXPONENT = 0x7ff0000000000000ull;
    constexpr std::uint64_t EXPONENT_ONE = 0x0010000000000000ull;
    constexpr unsigned long BLOCK = 256;
    for (unsigned long begin = from; begin < to; begin += BLOCK) {
        const unsigned long end = std::min(to, begin + BLOCK);
        std::uint64_t found = 0;
        for (unsigned long k = begin; k < end; ++k)
            found |= (std::bit_cast<std::uint64_t>(values[k]) & EXPONENT) + EXPONENT_ONE;
        if ((found >> 63) != 0)
            for (unsigned long k = begin; k < end; ++k)
                if (!std::isfinite(values[k]))
                    return k;
    }
    return to;
}

int VT_RunCheck::checkFinite(const VT_Problem& problem, unsigned long step,
                             const std::vector<unsigned long>& probes, long firstNotFiniteE) {
    const std::string stopped = "the run stopped at step " + decimal(step) + ": ";
    if (const VT_Maxwell* maxwell = problem.getMaxwellSystem())
        if (const VT_Field* E = maxwell->getField(VT_Maxwell::E_FIELD)) {
            const double* values = E->getValues();
            const unsigned long count = E->getSize() * E->getDimension();
            // The first value that is not finite, each chunk of the field looking at its own,
            // unless the loop that last read E found it.
            const bool known = firstNotFiniteE >= 0;
            const unsigned chunks = known ? 1 : vt_parallel::chunksFor(count);
            unsigned long firstFound[vt_parallel::MAX_CHUNKS] = {};
            if (known)
                firstFound[0] = std::min(count, static_cast<unsigned long>(firstNotFiniteE));
            else if (count > 0)
                vt_parallel::forChunks(
                    0, count - 1, chunks, [&](unsigned long from, unsigned long to, unsigned c) {
                        const unsigned long k = firstNotFinite(values, from, to + 1);
                        firstFound[c] = k <= to ? k : count;
                    });
            for (unsigned c = 0; count > 0 && c < chunks; ++c)
                if (const unsigned long k = firstFound[c]; k < count) {
                    const std::string vertex =
                        decimal(k / std::max<unsigned long>(1, E->getDimension()));
                    printReason(stopped + "the field E is " + toTraceString(values[k]) +
                                    " at vertex " + vertex + "\n",
                                {VT_RunReason::FIELD_NOT_FINITE,
                                 {VT_RunReason::value(decimal(step)),
                                  VT_RunReason::value(toTraceString(values[k])),
                                  VT_RunReason::value(vertex)}});
                    return VT_Problem::NON_FINITE_ERROR;
                }
        }
    const COM_Array<VT_Bloch>& blochs = problem.getBlochEquations();
    for (unsigned long k = 0; k < blochs.size(); ++k) {
        const VT_Bloch* bloch = blochs.get(k);
        if (bloch == nullptr)
            continue;
        const unsigned long L = bloch->getDensityLevelsNumber();
        for (const unsigned long vertex : probes) {
            const std::complex<double>* rho = bloch->getDensityValues(vertex);
            for (unsigned long e = 0; rho != nullptr && e < L * L; ++e)
                if (!std::isfinite(rho[e].real()) || !std::isfinite(rho[e].imag())) {
                    const std::string value = "(" + toTraceString(rho[e].real()) + "," +
                                              toTraceString(rho[e].imag()) + ")";
                    printReason(
                        stopped + "the density (" + decimal(e / L) + "," + decimal(e % L) +
                            ") of frequency class " + decimal(k) + " is " + value + " at vertex " +
                            decimal(vertex) + "\n",
                        {VT_RunReason::DENSITY_NOT_FINITE,
                         {VT_RunReason::value(decimal(step)),
                          VT_RunReason::value("(" + decimal(e / L + 1) + "," + decimal(e % L + 1) +
                                              ")"),
                          VT_RunReason::label(CLASS_LABEL), VT_RunReason::value(decimal(k + 1)),
                          VT_RunReason::value(value), VT_RunReason::value(decimal(vertex))}});
                    return VT_Problem::NON_FINITE_ERROR;
                }
        }
    }
    return 0;
}
