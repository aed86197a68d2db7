// A one-dimensional problem wired and made dimensionless as a run does it, with the step of each
// numerical method written out, for the tests of the field update and of the Bloch solvers.
#pragma once

#include "EngineTest.h"

#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VT_1DMaxwell.h"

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

// Method numbers, in the order of the problem's table of methods.
enum Method : unsigned char { CN_Z = 0, CN_P = 1, CN_DTP = 2, RELAX = 3, SPLIT = 4, PC = 5 };
inline const char* methodName(unsigned char method) {
    static const char* const names[] = {"CN_Z", "CN_P", "CN_dtP", "Relax", "Split", "pc"};
    return method < 6 ? names[method] : "?";
}
inline std::vector<unsigned char> allMethods() {
    return {CN_Z, CN_P, CN_DTP, RELAX, SPLIT, PC};
}

class MaxwellBlochSetup {
public:
    /// A problem with a medium, a VT_1DMaxwell with its pulse, and `classes` Bloch equations.
    explicit MaxwellBlochSetup(unsigned long classes = 1) {
        problem = TestProblem::New();
        milieu = VT_1DMilieu::New();
        problem->setMilieu(*milieu);
        maxwell = VT_1DMaxwell::New();
        problem->setMaxwellSystem(*maxwell);
        pulse = VT_IncidentFields::New();
        maxwell->setIncidentFields(*pulse);
        for (unsigned long k = 0; k < classes; ++k) {
            VT_Bloch* bloch = VT_Bloch::New();
            problem->addToBlochEquations(*bloch);
            blochs.push_back(bloch);
        }
    }
    ~MaxwellBlochSetup() {
        if (relaxCopy != nullptr)
            relaxCopy->Delete();
        for (VT_Bloch* bloch : blochs)
            bloch->Delete();
        maxwell->Delete();
        pulse->Delete();
        milieu->Delete();
        problem->Delete();
    }
    MaxwellBlochSetup(const MaxwellBlochSetup&) = delete;
    MaxwellBlochSetup& operator=(const MaxwellBlochSetup&) = delete;

    /// The grid and the dimensionless set-up of a run: time step from the wavelength, the
    /// Courant number and the grid's points per wavelength; Rabi frequency from the pulse's
    /// maximum and the largest dipole element.
    bool initialize() {
        bool ok = true;
        log += quiet([&] {
            ok = milieu->create();
            if (!ok)
                return;
            timeStep = pulse->getWaveLength() * pulse->getCFL() /
                       (static_cast<double>(milieu->getDiscretizationNumber()) * VT_Object::C);
            const double muc = blochs.empty() ? 1e-29 : VT_Bloch::updateMaxPolarizationValue();
            const double Emax = pulse->getFieldMaxValue();
            rabi = Emax * muc / VT_Object::HBAR;
            ok = maxwell->initialize(rabi);
            for (VT_Bloch* bloch : blochs)
                ok = ok && bloch->initialize(rabi, muc, Emax);
            milieu->adimensionize(VT_Object::C * milieu->getIndice() / rabi);
            dt = rabi * timeStep;
        });
        if (relaxCopy != nullptr) {
            relaxCopy->Delete();
            relaxCopy = nullptr;
        }
        splitReady = false;
        return ok;
    }

    /// Step n (time t = n dt) of the method, the solvers called in the order of the problem's
    /// time loop; false when one of them reports a failure.
    bool step(unsigned char method, unsigned long n) {
        const double t = static_cast<double>(n) * dt;
        bool ok = maxwell->solveFaraday(t, dt);
        switch (method) {
        case CN_Z:
        case CN_P:
        case PC:
            ok = maxwell->solveAmpereZiolko(t, dt) && ok;
            for (VT_Bloch* bloch : blochs)
                ok = (method == CN_Z   ? bloch->solveBlochZiolko(t, dt)
                      : method == CN_P ? bloch->solveBlochP(t, dt)
                                       : bloch->solveBlochPredCorr(t, dt)) &&
                     ok;
            break;
        case CN_DTP:
            for (VT_Bloch* bloch : blochs)
                ok = bloch->solveBlochCrank(t, dt) && ok;
            ok = maxwell->solveAmpere(t, dt) && ok;
            break;
        case RELAX: {
            for (VT_Bloch* bloch : blochs)
                ok = bloch->solveBlochRelaxExtraDiag(t, dt) && ok;
            const VT_Field* e = E();
            if (relaxCopy == nullptr)
                relaxCopy = VT_Field::New(*e);
            relaxCopy->setValues(e->getValues(), e->getSize(), e->getDimension());
            ok = maxwell->solveAmpere(t, dt) && ok;
            for (VT_Bloch* bloch : blochs)
                ok = bloch->solveBlochRelaxDiag(t, dt, *relaxCopy) && ok;
            break;
        }
        case SPLIT:
            if (!splitReady) {
                log += quiet([&] {
                    for (VT_Bloch* bloch : blochs)
                        ok = bloch->solveBlochSplitInit(0.0, dt) && ok;
                });
                splitReady = true;
            }
            for (VT_Bloch* bloch : blochs)
                ok = bloch->solveBlochSplit(t, dt) && ok;
            ok = maxwell->solveAmpere(t, dt) && ok;
            break;
        default:
            ok = false;
        }
        return ok;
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

    TestProblem* problem = nullptr;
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
    VT_Field* relaxCopy = nullptr;
    bool splitReady = false;
};

} // namespace setup
