// One time step of each numerical method (the field update and the Bloch solver of one frequency
// class) on a two-level medium of 32 768 vertices, in medium vertices updated per second.
#include "COM_Array.h"
#include "LA_ComplexMatrix.h"
#include "StdoutCapture.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_Bloch.h"
#include "VT_Field.h"
#include "VT_IncidentFields.h"
#include "VT_Problem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

// A problem that only holds the components.
class BenchProblem : public VT_Problem {
public:
    static BenchProblem* New() { return new BenchProblem(); }

protected:
    BenchProblem() = default;
    ~BenchProblem() override = default;
};

constexpr long MEDIUM_VERTICES = 32768;

struct Medium {
    BenchProblem* problem = BenchProblem::New();
    VT_1DMilieu* milieu = VT_1DMilieu::New();
    VT_1DMaxwell* maxwell = VT_1DMaxwell::New();
    VT_IncidentFields* pulse = VT_IncidentFields::New();
    VT_Bloch* bloch = VT_Bloch::New();
    VT_Field* copy = nullptr;
    double dt = 0.0;
    long first = -1;
    long last = -1;

    /// The default atoms in the ground state, a medium of MEDIUM_VERTICES vertices between two
    /// short empty parts, and a wave already filling the grid.
    Medium() {
        problem->setMilieu(*milieu);
        problem->setMaxwellSystem(*maxwell);
        maxwell->setIncidentFields(*pulse);
        problem->addToBlochEquations(*bloch);
        LA_ComplexMatrix* rho = VT_Bloch::getInitialDensity();
        rho->initValues(0.0);
        rho->setValue(0, 0, 1.0);
        const double dz = milieu->getCaracteristicLength() / 20.0;
        milieu->setStartingPosition(1.0);
        milieu->setEndingPosition(99.0);
        milieu->setLength((MEDIUM_VERTICES / 0.98 + 0.5) * dz);
        StdoutCapture quiet;
        quiet.start();
        milieu->create();
        const double muc = VT_Bloch::updateMaxPolarizationValue();
        const double Emax = pulse->getFieldMaxValue();
        const double rabi = Emax * muc / VT_Object::HBAR;
        maxwell->initialize(rabi);
        bloch->initialize(rabi, muc, Emax);
        milieu->adimensionize(VT_Object::C / rabi);
        quiet.stop();
        milieu->getMilieuNodes(first, last);
        dt = rabi * pulse->getWaveLength() * pulse->getCFL() / (20.0 * VT_Object::C);
        const double k = pulse->getOmega0() / rabi;
        const double step = milieu->getFirstStepLength();
        VT_Field* E = maxwell->getField(VT_Maxwell::E_FIELD);
        VT_Field* B = maxwell->getField(VT_Maxwell::B_FIELD);
        for (unsigned long i = 0; i < E->getSize(); ++i)
            E->getValues()[i] = 0.5 * std::sin(k * step * static_cast<double>(i));
        for (unsigned long j = 0; j < B->getSize(); ++j)
            B->getValues()[j] = 0.5 * std::sin(k * step * (static_cast<double>(j) + 0.5));
        copy = VT_Field::New(*E);
    }
    ~Medium() {
        copy->Delete();
        bloch->Delete();
        maxwell->Delete();
        pulse->Delete();
        milieu->Delete();
        problem->Delete();
    }
    long vertices() const { return last - first + 1; }
};

template <class F> void timeSteps(benchmark::State& state, Medium& m, F&& step) {
    unsigned long n = 0;
    for (auto _ : state) {
        ++n;
        step(static_cast<double>(n) * m.dt);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * m.vertices());
    state.counters["iterations/vertex"] = static_cast<double>(m.bloch->getIterMax());
}

void CN_Z(benchmark::State& state) {
    Medium m;
    timeSteps(state, m, [&](double t) {
        m.maxwell->solveFaraday(t, m.dt);
        m.maxwell->solveAmpereZiolko(t, m.dt);
        m.bloch->solveBlochZiolko(t, m.dt);
    });
}

void CN_P(benchmark::State& state) {
    Medium m;
    timeSteps(state, m, [&](double t) {
        m.maxwell->solveFaraday(t, m.dt);
        m.maxwell->solveAmpereZiolko(t, m.dt);
        m.bloch->solveBlochP(t, m.dt);
    });
}

void CN_dtP(benchmark::State& state) {
    Medium m;
    timeSteps(state, m, [&](double t) {
        m.maxwell->solveFaraday(t, m.dt);
        m.bloch->solveBlochCrank(t, m.dt);
        m.maxwell->solveAmpere(t, m.dt);
    });
}

void Relax(benchmark::State& state) {
    Medium m;
    timeSteps(state, m, [&](double t) {
        m.maxwell->solveFaraday(t, m.dt);
        m.bloch->solveBlochRelaxExtraDiag(t, m.dt);
        const VT_Field* E = m.maxwell->getField(VT_Maxwell::E_FIELD);
        m.copy->setValues(E->getValues(), E->getSize(), E->getDimension());
        m.maxwell->solveAmpere(t, m.dt);
        m.bloch->solveBlochRelaxDiag(t, m.dt, *m.copy);
    });
}

void Split(benchmark::State& state) {
    Medium m;
    StdoutCapture quiet;
    quiet.start();
    m.bloch->solveBlochSplitInit(0.0, m.dt);
    quiet.stop();
    timeSteps(state, m, [&](double t) {
        m.maxwell->solveFaraday(t, m.dt);
        m.bloch->solveBlochSplit(t, m.dt);
        m.maxwell->solveAmpere(t, m.dt);
    });
}

void pc(benchmark::State& state) {
    Medium m;
    timeSteps(state, m, [&](double t) {
        m.maxwell->solveFaraday(t, m.dt);
        m.maxwell->solveAmpereZiolko(t, m.dt);
        m.bloch->solveBlochPredCorr(t, m.dt);
    });
}

BENCHMARK(CN_Z)->Unit(benchmark::kMicrosecond);
BENCHMARK(CN_P)->Unit(benchmark::kMicrosecond);
BENCHMARK(CN_dtP)->Unit(benchmark::kMicrosecond);
BENCHMARK(Relax)->Unit(benchmark::kMicrosecond);
BENCHMARK(Split)->Unit(benchmark::kMicrosecond);
BENCHMARK(pc)->Unit(benchmark::kMicrosecond);

} // namespace
