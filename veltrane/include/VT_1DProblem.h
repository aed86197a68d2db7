// VT_1DProblem: the one-dimensional problem, built with its default components (a
// one-dimensional field system with its incident pulse, medium and one Bloch equation); its
// set-up derives the time step from the grid and the Courant number.
#pragma once

#include "VT_Problem.h"

class VT_1DProblem : public VT_Problem {
public:
    /// A new problem with its default components; the caller holds its one reference.
    static VT_1DProblem* New() { return new VT_1DProblem(); }

    /// The time step (s) of a grid cut in discretization steps per wave length (m) for the
    /// Courant number cfl: one step of the incident wave crosses a cfl fraction of a grid step.
    static double timeStep(double waveLength, double cfl, unsigned long discretization);

    /// mTimeStep = timeStep(wave length, Courant number, grid steps per characteristic
    /// length), then the set-up of VT_Problem: 0 or a negative status.
    int initialize() override;
    /// The wave length (m) of the incident pulse, with what follows from it: the pulse's
    /// carrier frequency and the medium's characteristic length, in which the grid is cut.
    /// A component that is missing is left out.
    void setWaveLength(double waveLength);
    /// Creates and links the default components.
    void initComponents();

protected:
    VT_1DProblem();
    ~VT_1DProblem() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override {
        return VT_Problem::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { VT_Problem::resetInverseAgregatedObjects(); }
};
