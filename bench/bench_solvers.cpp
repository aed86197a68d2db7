// One time step of each numerical method (the problem's own step: the field update and the Bloch
// solver of one frequency class) on a two-level medium of 32 768 vertices, in medium vertices
// updated per second.
#include "COM_Array.h"
#include "LA_ComplexMatrix.h"
#include "StdoutCapture.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_Field.h"
#include "VT_IncidentFields.h"
#include "VT_Maxwell.h"
#include "VT_Problem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr long MEDIUM_VERTICES = 32768;

struct Medium {
    VT_1DProblem* problem = VT_1DProblem::New();
    VT_1DMilieu* milieu = dynamic_cast<VT_1DMilieu*>(problem->getMilieu());
    VT_Maxwell* maxwell = problem->getMaxwellSystem();
    VT_IncidentFields* pulse = maxwell->getIncidentFields();
    VT_Bloch* bloch = &problem->getBlochEquations()[0];
    long first = -1;
    long last = -1;

    /// The default atoms in the ground state, a medium of MEDIUM_VERTICES vertices between two
    /// short empty parts, and a wave already filling the grid.
    explicit Medium(unsigned char method) {
        problem->setMethod(method);
        LA_ComplexMatrix* rho = VT_Bloch::getInitialDensity();
        rho->initValues(0.0);
        rho->setValue(0, 0, 1.0);
        milieu->setDiscretizationNumber(20);
        const double dz = milieu->getCaracteristicLength() / 20.0;
        milieu->setStartingPosition(1.0);
        milieu->setEndingPosition(99.0);
        milieu->setLength((MEDIUM_VERTICES / 0.98 + 0.5) * dz);
        StdoutCapture quiet;
        quiet.start();
        milieu->create();
        problem->initialize();
        quiet.stop();
        milieu->getMilieuNodes(first, last);
        const double rabi = problem->getRabiFrequency();
        const double k = pulse->getOmega0() / rabi;
        const double step = milieu->getFirstStepLength();
        VT_Field* E = maxwell->getField(VT_Maxwell::E_FIELD);
        VT_Field* B = maxwell->getField(VT_Maxwell::B_FIELD);
        for (unsigned long i = 0; i < E->getSize(); ++i)
            E->getValues()[i] = 0.5 * std::sin(k * step * static_cast<double>(i));
        for (unsigned long j = 0; j < B->getSize(); ++j)
            B->getValues()[j] = 0.5 * std::sin(k * step * (static_cast<double>(j) + 0.5));
        quiet.start();
        problem->startSteps();
        quiet.stop();
    }
    ~Medium() { problem->Delete(); }
    long vertices() const { return last - first + 1; }
};

/// Time steps of one method through the problem's own step.
void timeSteps(benchmark::State& state, unsigned char method) {
    Medium m(method);
    unsigned long n = 0;
    for (auto _ : state) {
        m.problem->solveStep(++n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * m.vertices());
    state.counters["iterations/vertex"] = static_cast<double>(m.bloch->getIterMax());
}

// One benchmark per row of the problem's table of methods.
const bool registered = [] {
    for (unsigned char method = 0; method < VT_Problem::mMethodsNameLength; ++method)
        benchmark::RegisterBenchmark(VT_Problem::mMethods[method].name, timeSteps, method)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
