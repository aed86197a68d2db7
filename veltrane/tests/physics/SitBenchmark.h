// The two-level self-induced-transparency benchmark of Ziolkowski, Arnold and Gogny (Phys. Rev.
// A 52, 3082, 1995), set on a one-dimensional problem through its public accessors; shared by
// the physics validation of whole runs and by the benchmark of whole runs.
#pragma once

#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"
#include "VT_Maxwell.h"

namespace sit {

constexpr double PI = 3.14159265358979323846;
/// Carrier wavelength, m.
constexpr double LAMBDA = 1.5e-6;
/// Resonant carrier 2 pi C / lambda, rad/s.
constexpr double OMEGA = 2 * PI * VT_Object::C / LAMBDA;
/// Peak field of a 2 pi pulse, V/m: (mu E / hbar) pi 5 fs = 2 pi.
constexpr double E_2PI = 4.2186e9;

/// A grid of `vertices` vertices, pointsPerWavelength per wavelength, the medium from 5 % to
/// 95 %; the "SIT" pulse (a 5 fs sech envelope centred at 50 fs on the resonant carrier) of
/// peak field e (V/m) at a Courant number of 0.5; two-level atoms of density atoms (per m^3)
/// resonant with the carrier, dipole 1e-29 C m, at rest in the ground state.
inline void setUp(VT_1DProblem& problem, unsigned long vertices, unsigned long pointsPerWavelength,
                  double e, double atoms) {
    auto& medium = dynamic_cast<VT_1DMilieu&>(*problem.getMilieu());
    medium.setCaracteristicLength(LAMBDA);
    medium.setDiscretizationNumber(pointsPerWavelength);
    medium.setLength((static_cast<double>(vertices) + 0.5) * LAMBDA /
                     static_cast<double>(pointsPerWavelength));
    medium.setStartingPosition(5.0);
    medium.setEndingPosition(95.0);

    VT_IncidentFields& pulse = *problem.getMaxwellSystem()->getIncidentFields();
    pulse.setIncidentFieldsType(VT_IncidentFields::SIT_TYPE);
    pulse.setFieldMaxValue(e);
    pulse.setWaveLength(LAMBDA);
    pulse.setOmega0(OMEGA);
    pulse.setWavePackageDuration(1e-13);
    pulse.setCFL(0.5);

    VT_Bloch::setLevelsNumber(2);
    LA_RealVector* omega = LA_RealVector::New(2);
    omega->setValue(1, OMEGA);
    problem.getBlochEquations()[0].setLevelsFrequency(*omega);
    omega->Delete();
    LA_RealMatrix* dipole = LA_RealMatrix::New(2, 2);
    dipole->setValue(0, 1, 1e-29);
    dipole->setValue(1, 0, 1e-29);
    VT_Bloch::setPolarization(*dipole, 0);
    dipole->Delete();
    VT_Bloch::setAtomsNumber(atoms);
    // The only relaxation brings level 1 down to level 0 (T1 = 100 ps; the default data pump
    // the atoms up instead); the coherences decay in T2 = 100 ps, half of it from T1.
    VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
    LA_RealMatrix* W = LA_RealMatrix::New(2, 2);
    W->setValue(0, 1, 1e10);
    VT_Bloch::setLongitudinalRelaxation(*W);
    W->Delete();
    VT_Bloch::setTransversalRelaxation(2.5e9);
    LA_ComplexMatrix* ground = LA_ComplexMatrix::New(2, 2);
    ground->setValue(0, 0, 1.0);
    VT_Bloch::setInitialDensity(*ground);
    ground->Delete();
    LA_RealVector* equilibrium = LA_RealVector::New(2);
    equilibrium->setValue(0, 1.0);
    VT_Bloch::setEquilibriumDensity(*equilibrium);
    equilibrium->Delete();
}

} // namespace sit
