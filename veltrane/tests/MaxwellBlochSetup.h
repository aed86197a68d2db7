// A one-dimensional problem wired and made dimensionless as a run does it, stepped by the
// problem's own step of each numerical method, for the tests of the field update and the solvers.
#pragma once

#include "EngineTest.h"

#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_IncidentFields.h"

#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace setup {

/// Runs f with standard output captured; returns what it wrote.
template <class F> std::string quiet(F&& f) {
    StdoutCapture capture;
    capture.start();
    f();
    return capture.stop();
}

// Method numbers, as the problem numbers them.
enum Method : unsigned char {
    CN_Z = VT_Problem::CN_Z_METHOD,
    CN_P = VT_Problem::CN_P_METHOD,
    CN_DTP = VT_Problem::CN_dtP_METHOD,
    RELAX = VT_Problem::RELAX_METHOD,
    SPLIT = VT_Problem::SPLIT_METHOD,
    PC = VT_Problem::PRED_CORR_METHOD
};
inline const char* methodName(unsigned char method) {
    return method < VT_Problem::mMethodsNameLength ? VT_Problem::mMethods[method].name : "?";
}
inline std::vector<unsigned char> allMethods() {
    std::vector<unsigned char> methods;
    for (unsigned char m = 0; m < VT_Problem::mMethodsNameLength; ++m)
        methods.push_back(m);
    return methods;
}

class MaxwellBlochSetup {
public:
    /// A one-dimensional problem (a medium, a VT_1DMaxwell with its pulse) with `classes`
    /// Bloch equations.
    explicit MaxwellBlochSetup(unsigned long classes = 1) {
        problem = VT_1DProblem::New();
        milieu = dynamic_cast<VT_1DMilieu*>(problem->getMilieu());
        maxwell = dynamic_cast<VT_1DMaxwell*>(problem->getMaxwellSystem());
        pulse = maxwell->getIncidentFields();
        // The set-up holds its own references, so that a test may unlink a component.
        milieu->addReference(nullptr);
        maxwell->addReference(nullptr);
        pulse->addReference(nullptr);
        if (classes == 0) {
            // Kept alive outside the problem: the atomic data (the dipole scale) stay.
            atoms = &problem->getBlochEquations()[0];
            atoms->addReference(nullptr);
            problem->removeFromBlochEquations(*atoms);
        } else {
            blochs.push_back(&problem->getBlochEquations()[0]);
            blochs.back()->addReference(nullptr);
        }
        for (unsigned long k = 1; k < classes; ++k) {
            VT_Bloch* bloch = VT_Bloch::New();
            problem->addToBlochEquations(*bloch);
            blochs.push_back(bloch);
        }
    }
    ~MaxwellBlochSetup() {
        for (VT_Bloch* bloch : blochs)
            bloch->Delete();
        if (atoms != nullptr)
            atoms->Delete();
        maxwell->Delete();
        pulse->Delete();
        milieu->Delete();
        problem->Delete();
    }
    MaxwellBlochSetup(const MaxwellBlochSetup&) = delete;
    MaxwellBlochSetup& operator=(const MaxwellBlochSetup&) = delete;

    /// The grid and the problem's own dimensionless set-up of a run; the method's set-up comes
    /// with its first step.
    bool initialize() {
        bool ok = true;
        // A field of more components is the split method's alone; the solvers' own refusals
        // are tested on the set-up it allows.
        const unsigned char method = problem->getMethod();
        if (maxwell->getDimension() > 1)
            problem->setMethod(SPLIT);
        log += quiet([&] {
            ok = milieu->create() && problem->initialize() == 0;
            problem->setMethod(method);
            timeStep = problem->getTimeStep();
            rabi = problem->getRabiFrequency();
            dt = problem->getTimeStepAdim();
        });
        started = -1;
        return ok;
    }

    /// Step n of the method: the problem's own step; false when it reports a failure.
    bool step(unsigned char method, unsigned long n) {
        problem->setMethod(method);
        if (started != method) {
            bool ok = true;
            log += quiet([&] { ok = problem->startSteps() == 0; });
            if (!ok)
                return false;
            started = method;
        }
        return problem->solveStep(n) == 0;
    }

    /// Steps `from` to `to` of the method, calling watch(n) after each; false at the first
    /// step that fails.
    template <class F>
    bool run(unsigned char method, unsigned long from, unsigned long to, F&& watch) {
        for (unsigned long n = from; n <= to; ++n) {
            if (!step(method, n))
                return false;
            watch(n);
        }
        return true;
    }
    bool run(unsigned char method, unsigned long steps) {
        return run(method, 1, steps, [](unsigned long) {});
    }

    VT_Field* E() const { return maxwell->getField(VT_Maxwell::E_FIELD); }
    VT_Field* B() const { return maxwell->getField(VT_Maxwell::B_FIELD); }
    unsigned long vertices() const { return E()->getSize(); }
    long first() const {
        long f = -1, l = -1;
        milieu->getMilieuNodes(f, l);
        return f;
    }
    long last() const {
        long f = -1, l = -1;
        milieu->getMilieuNodes(f, l);
        return l;
    }
    /// Dimensionless grid step of the last initialize.
    double dz() const { return milieu->getFirstStepLength(); }

    /// Total field energy sum (E^2 + B^2) dz / 2 on the grid.
    double energy() const {
        double sum = 0.0;
        const VT_Field* e = E();
        const VT_Field* b = B();
        for (unsigned long k = 0; k < e->getSize() * e->getDimension(); ++k)
            sum += e->getValues()[k] * e->getValues()[k];
        for (unsigned long k = 0; k < b->getSize() * b->getDimension(); ++k)
            sum += b->getValues()[k] * b->getValues()[k];
        return 0.5 * sum * dz();
    }

    // Settings of the atoms (class-wide, through the first class's registry).
    /// Levels 0 and omega (rad/s) for every class.
    void setTransition(double omega) {
        for (VT_Bloch* bloch : blochs)
            bloch->getLevelsFrequency()->setValue(1, omega);
    }
    /// No population transfer and no dephasing.
    static void withoutRelaxation() {
        VT_Bloch::getLongitudinalRelaxation()->initValues(0.0);
        VT_Bloch::setTransversalRelaxation(0.0);
    }
    /// Every atom in level `level`.
    static void startIn(unsigned long level) {
        LA_ComplexMatrix* rho = VT_Bloch::getInitialDensity();
        rho->initValues(0.0);
        rho->setValue(static_cast<std::uint32_t>(level), static_cast<std::uint32_t>(level), 1.0);
    }

    VT_1DProblem* problem = nullptr;
    VT_1DMilieu* milieu = nullptr;
    VT_1DMaxwell* maxwell = nullptr;
    VT_IncidentFields* pulse = nullptr;
    std::vector<VT_Bloch*> blochs;
    /// Physical time step (s), Rabi frequency (rad/s) and dimensionless step of the last
    /// initialize.
    double timeStep = 0.0;
    double rabi = 0.0;
    double dt = 0.0;
    /// What the set-up printed.
    std::string log;

private:
    /// The atoms of a set-up without Bloch equations in the problem, or null.
    VT_Bloch* atoms = nullptr;
    /// The method whose set-up the problem last made, or -1.
    int started = -1;
};

} // namespace setup
