// The one-dimensional problem: default components and the time step of its grid.
#include "VT_1DProblem.h"

#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"

VT_1DProblem::VT_1DProblem() {
    setType("VT_1DProblem");
    initComponents();
}

// The Maxwell system is installed first, since the incident fields are attached through mMaxwell.
// Delete drops the local reference once a component has its owner.
void VT_1DProblem::initComponents() {
    VT_1DMaxwell* maxwell = VT_1DMaxwell::New();
    setMaxwellSystem(*maxwell);
    maxwell->Delete();
    VT_IncidentFields* incident = VT_IncidentFields::New();
    mMaxwell->setIncidentFields(*incident);
    incident->Delete();
    VT_1DMilieu* milieu = VT_1DMilieu::New();
    setMilieu(*milieu);
    milieu->Delete();
    VT_Bloch* bloch = VT_Bloch::New();
    addToBlochEquations(*bloch);
    bloch->Delete();
}

// The cast gives null both for no medium and for one of another kind. The time step is set before
// the base initialization, which can then rely on it.
int VT_1DProblem::initialize() {
    const VT_IncidentFields* incident =
        mMaxwell != nullptr ? mMaxwell->getIncidentFields() : nullptr;
    const auto* milieu = dynamic_cast<const VT_1DMilieu*>(mMilieu);
    if (incident == nullptr || milieu == nullptr)
        return refuseMissingComponent(incident, "one-dimensional medium");
    mTimeStep =
        timeStep(incident->getWaveLength(), incident->getCFL(), milieu->getDiscretizationNumber());
    return VT_Problem::initialize();
}

// waveLength / discretization is one cell, and cfl the share of it crossed at speed C per step: 20
// cells and a cfl of 0.5 give waveLength / (40 C).
double VT_1DProblem::timeStep(double waveLength, double cfl, unsigned long discretization) {
    return waveLength * cfl / (static_cast<double>(discretization) * C);
}

// Wavelength, angular frequency and the grid's characteristic length move together. The existing
// grid isn't rebuilt here.
void VT_1DProblem::setWaveLength(double waveLength) {
    if (VT_IncidentFields* incident =
            mMaxwell != nullptr ? mMaxwell->getIncidentFields() : nullptr) {
        incident->setWaveLength(waveLength);
        incident->setOmega0(VT_IncidentFields::angularFrequency(waveLength));
    }
    if (auto* milieu = dynamic_cast<VT_1DMilieu*>(mMilieu))
        milieu->setCaracteristicLength(waveLength);
}
