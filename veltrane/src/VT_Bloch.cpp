// The Bloch equations' atomic model: class-wide data and registry, densities on the grid,
// relaxation matrices, the dimensionless set-up of a run, persistence, and the solvers that
// advance the densities (and, for some methods, the field in the medium) by one time step.
#include "VT_Bloch.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "GEO_Vertex.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "MM_Class.h"
#include "VT_Field.h"
#include "VT_Maxwell.h"
#include "VT_Milieu.h"
#include "VT_Owned.h"
#include "VT_Problem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

const std::string VT_Bloch::mSplitTypesName[VT_Bloch::mSplitTypesNameLength] = {"", "hrn", "rnh",
                                                                                "hrnh", "rnhrn"};
const std::string VT_Bloch::mRelaxationTypesName[VT_Bloch::mRelaxationTypesNameLength] = {
    "", "Pauli", "Cascade", "Equilibre"};

unsigned long VT_Bloch::mIterationsMaxNumber = 50;
double VT_Bloch::mConvergenceRate = 1e-6;
double VT_Bloch::mBeta = VT_Object::HBAR / (VT_Object::KAPPA * 300.0);
double VT_Bloch::mTemperature = 300.0;
double VT_Bloch::mTransversalRelaxation = 1e12;
double VT_Bloch::mTransversalRelaxationAdim = 1e12;
double VT_Bloch::mAtomsNumber = 1e24;
unsigned char VT_Bloch::mSplitType = VT_Bloch::HRN_SPLIT_TYPE;
unsigned char VT_Bloch::mRelaxationType = VT_Bloch::PAULI_RELAXATION_TYPE;
unsigned long VT_Bloch::mLevelsNumber = 2;
double VT_Bloch::mPMax = 0.0;
LA_ComplexMatrix* VT_Bloch::mINITIAL_DENSITY = nullptr;
COM_Map<unsigned long, VT_Bloch>* VT_Bloch::mBlochEquations = nullptr;
LA_RealMatrix* VT_Bloch::mW = nullptr;
COM_Array<LA_RealMatrix>* VT_Bloch::mPs = nullptr;
LA_RealVector* VT_Bloch::mRhoE = nullptr;

namespace {
// Default atomic data: a dipole of 1e-29 C·m and rates of 1e8 /s between levels 0 and 1,
// the atoms in level 1, and the level frequencies 0 and 1.256e15 rad/s.
constexpr double DEFAULT_DIPOLE = 1e-29;
constexpr double DEFAULT_RATE = 1e8;
constexpr double DEFAULT_FREQUENCY = 1.256e15;
// 1e8 * exp(-mBeta * 1.256e15) at 300 K, then 1e8.
constexpr double DEFAULT_EQUILIBRIUM_0 = 1.303080409700614e-6;
constexpr double DEFAULT_EQUILIBRIUM_1 = 1e8;

std::uint32_t u32(unsigned long n) {
    return static_cast<std::uint32_t>(n);
}

using vt_owned::hold;
using vt_owned::release;

// The type constant of a name: index 0 (the empty name) and 1 both give type 0.
bool typeFromName(const std::string* names, unsigned long count, const std::string& name,
                  unsigned char& type) {
    for (unsigned long i = 0; i < count; ++i) {
        if (names[i] == name) {
            type = static_cast<unsigned char>(i == 0 ? 0 : i - 1);
            return true;
        }
    }
    return false;
}
} // namespace

VT_Bloch::VT_Bloch() : mPPower(COM_Array<LA_RealMatrix>::New()) {
    setType("VT_Bloch");
    if (mBlochEquations == nullptr) {
        mBlochEquations = COM_Map<unsigned long, VT_Bloch>::New();
        initPolarizations();
        initEquilibriumDensity();
        initLongitudinalRelaxation();
        initInitialDensity();
    }
    mBlochEquations->put(getIdentityNumber(), this);

    const unsigned long L = mLevelsNumber;
    mOmega = LA_RealVector::New(u32(L));
    if (L >= 2)
        mOmega->setValue(1, DEFAULT_FREQUENCY);
    mDensityLevels = L;
    mDensitiesNumber = 1;
    mDensities.assign(L * L, std::complex<double>());
    if (L >= 2)
        mDensities[1 * L + 1] = 1.0;
}

VT_Bloch::~VT_Bloch() {
    resetLevelsFrequency();
    mPPower->setSize(0);
    mPPower->Delete();
    release(mRelaxDiag);
    release(mRelaxNut);
    release(mExpA);
    release(mPsAdim);
    release(mOmegaAdim);
    release(mWAdim);
    // A problem lets go of its equations before they can end; a link that a document set
    // without the problem listing this object is released here, so the problem can end.
    if (mProblem != nullptr) {
        VT_Problem* problem = mProblem;
        mProblem = nullptr;
        problem->subReference(this);
    }
    // The last frequency class takes the shared atomic objects with it; the next object
    // starts again from the defaults.
    if (mBlochEquations != nullptr && mBlochEquations->size() == 0) {
        release(mBlochEquations);
        release(mPs);
        resetLongitudinalRelaxation();
        resetEquilibriumDensity();
        resetInitialDensity();
    }
}

unsigned long VT_Bloch::getInverseAgregatedObjectsCount() const {
    return mBlochEquations != nullptr && mBlochEquations->get(getIdentityNumber()) != nullptr ? 1
                                                                                              : 0;
}

void VT_Bloch::resetInverseAgregatedObjects() {
    if (mBlochEquations != nullptr)
        mBlochEquations->remove(getIdentityNumber());
}

// ---------------------------------------------------------------- class-wide atomic data

bool VT_Bloch::setLevelsNumber(unsigned long n) {
    if (n == mLevelsNumber)
        return true;
    if (n > MAX_LEVELS_NUMBER) {
        print("level count " + COM_Integer::toString(static_cast<std::int32_t>(n)) +
              " refused: at most " +
              COM_Integer::toString(static_cast<std::int32_t>(MAX_LEVELS_NUMBER)) + " levels.\n");
        return false;
    }
    mLevelsNumber = n;
    if (mBlochEquations != nullptr) {
        for (unsigned long key : mBlochEquations->keys()) {
            VT_Bloch* bloch = mBlochEquations->get(key);
            if (bloch == nullptr)
                continue;
            if (bloch->mOmega != nullptr)
                bloch->mOmega->setDimension(u32(n));
            bloch->conformDensities(n);
        }
    }
    if (mW != nullptr)
        mW->setDimensions(u32(n), u32(n));
    if (mRhoE != nullptr)
        mRhoE->setDimension(u32(n));
    if (mINITIAL_DENSITY != nullptr)
        mINITIAL_DENSITY->setDimensions(u32(n), u32(n));
    if (mPs != nullptr)
        for (unsigned long i = 0; i < mPs->size(); ++i)
            if (LA_RealMatrix* P = mPs->get(i))
                P->setDimensions(u32(n), u32(n));
    return true;
}

void VT_Bloch::initPolarizations() {
    const unsigned long L = mLevelsNumber;
    COM_Array<LA_RealMatrix>* polarizations = COM_Array<LA_RealMatrix>::New();
    LA_RealMatrix* P = LA_RealMatrix::New(u32(L), u32(L));
    mPMax = 0.0;
    if (L >= 2) {
        P->setValue(0, 1, DEFAULT_DIPOLE);
        P->setValue(1, 0, DEFAULT_DIPOLE);
        mPMax = DEFAULT_DIPOLE;
    }
    polarizations->add(P);
    P->Delete();
    release(mPs);
    mPs = polarizations;
}

void VT_Bloch::initLongitudinalRelaxation() {
    const unsigned long L = mLevelsNumber;
    LA_RealMatrix* W = LA_RealMatrix::New(u32(L), u32(L));
    if (L >= 2) {
        W->setValue(1, 0, DEFAULT_RATE);
        W->setValue(0, 1, DEFAULT_RATE);
    }
    setLongitudinalRelaxation(*W);
    W->Delete();
}

void VT_Bloch::initEquilibriumDensity() {
    const unsigned long L = mLevelsNumber;
    LA_RealVector* rho = LA_RealVector::New(u32(L));
    rho->setValue(0, DEFAULT_EQUILIBRIUM_0);
    rho->setValue(1, DEFAULT_EQUILIBRIUM_1);
    setEquilibriumDensity(*rho);
    rho->Delete();
}

void VT_Bloch::initInitialDensity() {
    const unsigned long L = mLevelsNumber;
    LA_ComplexMatrix* rho = LA_ComplexMatrix::New(u32(L), u32(L));
    rho->setValue(1, 1, 1.0);
    release(mINITIAL_DENSITY);
    mINITIAL_DENSITY = rho;
}

double VT_Bloch::updateMaxPolarizationValue() {
    double pMax = 0.0;
    if (mPs != nullptr)
        for (unsigned long i = 0; i < mPs->size(); ++i)
            if (const LA_RealMatrix* P = mPs->get(i))
                pMax = std::max(pMax, P->getMaxValue());
    mPMax = pMax;
    return mPMax;
}

bool VT_Bloch::setPolarization(LA_RealMatrix& P, unsigned long index) {
    if (mPs == nullptr)
        initPolarizations();
    // A gap would leave an empty slot among the dipole matrices, which every reader expects
    // to be complete.
    if (index > mPs->size()) {
        print("dipole matrix " + COM_Integer::toString(static_cast<std::int32_t>(index)) +
              " refused: there are " +
              COM_Integer::toString(static_cast<std::int32_t>(mPs->size())) + " matrices.\n");
        return false;
    }
    P.setDimensions(u32(mLevelsNumber), u32(mLevelsNumber));
    mPs->set(index, P);
    updateMaxPolarizationValue();
    return true;
}

void VT_Bloch::addToPolarizations(LA_RealMatrix& P) {
    P.setDimensions(u32(mLevelsNumber), u32(mLevelsNumber));
    if (mPs == nullptr)
        initPolarizations();
    if (mPs->exists(P))
        return;
    mPs->add(P);
    mPMax = std::max(mPMax, P.getMaxValue());
}

void VT_Bloch::removeFromPolarizations(LA_RealMatrix& P) {
    if (mPs == nullptr)
        return;
    if (mPs->remove(P))
        updateMaxPolarizationValue();
}

void VT_Bloch::removeFromPolarizations(unsigned long index) {
    if (mPs == nullptr)
        return;
    if (mPs->remove(index))
        updateMaxPolarizationValue();
}

LA_RealMatrix* VT_Bloch::getPolarization(unsigned long i) {
    return mPs != nullptr && i < mPs->size() ? mPs->get(i) : nullptr;
}

void VT_Bloch::setLongitudinalRelaxation(LA_RealMatrix& W) {
    W.setDimensions(u32(mLevelsNumber), u32(mLevelsNumber));
    hold(mW, W);
}

void VT_Bloch::resetLongitudinalRelaxation() {
    release(mW);
}

void VT_Bloch::setInitialDensity(LA_ComplexMatrix& rho) {
    rho.setDimensions(u32(mLevelsNumber), u32(mLevelsNumber));
    hold(mINITIAL_DENSITY, rho);
}

void VT_Bloch::resetInitialDensity() {
    release(mINITIAL_DENSITY);
}

void VT_Bloch::setEquilibriumDensity(LA_RealVector& rho) {
    rho.setDimension(u32(mLevelsNumber));
    hold(mRhoE, rho);
}

void VT_Bloch::resetEquilibriumDensity() {
    release(mRhoE);
}

bool VT_Bloch::setSplitType(const std::string& name) {
    if (typeFromName(mSplitTypesName, mSplitTypesNameLength, name, mSplitType))
        return true;
    print("warning split type  " + name + " unknown !!\n");
    return false;
}

bool VT_Bloch::setRelaxationType(const std::string& name) {
    if (typeFromName(mRelaxationTypesName, mRelaxationTypesNameLength, name, mRelaxationType))
        return true;
    print("warning relaxation type  " + name + " unknown !!\n");
    return false;
}

void VT_Bloch::setTemperature(double T) {
    mTemperature = T;
    mBeta = HBAR / (KAPPA * T);
}

// ---------------------------------------------------------------- one frequency class

void VT_Bloch::setProblem(VT_Problem& problem) {
    if (mProblem == &problem)
        return;
    addReference(this);
    resetProblem();
    mProblem = &problem;
    mProblem->addReference(this);
    subReference(this);
}

void VT_Bloch::setProblem(VT_Problem* problem) {
    if (problem == nullptr)
        resetProblem();
    else
        setProblem(*problem);
}

void VT_Bloch::resetProblem() {
    if (mProblem == nullptr)
        return;
    // Cleared first, so that the problem's call back finds nothing left to do.
    addReference(this);
    VT_Problem* problem = mProblem;
    mProblem = nullptr;
    problem->removeFromBlochEquations(*this);
    problem->subReference(this);
    subReference(this);
}

void VT_Bloch::setLevelsFrequency(LA_RealVector& omega) {
    omega.setDimension(u32(mLevelsNumber));
    if (mOmega == &omega)
        return;
    resetLevelsFrequency();
    mOmega = &omega;
    mOmega->addReference(this);
}

void VT_Bloch::resetLevelsFrequency() {
    if (mOmega == nullptr)
        return;
    LA_RealVector* old = mOmega;
    mOmega = nullptr;
    old->subReference(this);
}

void VT_Bloch::setPolarizationsSize(unsigned long n) {
    if (mPs == nullptr)
        initPolarizations();
    LA_RealMatrix* last = mPs->size() > 0 ? mPs->get(mPs->size() - 1) : nullptr;
    if (last != nullptr)
        last->addReference(this);
    mPs->setSize(n);
    for (unsigned long i = 0; i < n; ++i) {
        if (mPs->get(i) != nullptr)
            continue;
        LA_RealMatrix* P = last != nullptr
                               ? LA_RealMatrix::New(*last)
                               : LA_RealMatrix::New(u32(mLevelsNumber), u32(mLevelsNumber));
        mPs->set(i, P);
        P->Delete();
    }
    if (last != nullptr)
        last->subReference(this);
}

// ---------------------------------------------------------------- densities

void VT_Bloch::conformDensities(unsigned long L) {
    const unsigned long old = mDensityLevels;
    if (old == L)
        return;
    std::vector<std::complex<double>> values(mDensitiesNumber * L * L);
    const unsigned long common = std::min(old, L);
    for (unsigned long i = 0; i < mDensitiesNumber; ++i)
        for (unsigned long a = 0; a < common; ++a)
            std::copy_n(mDensities.begin() + static_cast<std::ptrdiff_t>((i * old + a) * old),
                        common, values.begin() + static_cast<std::ptrdiff_t>((i * L + a) * L));
    mDensities.swap(values);
    mDensityLevels = L;
}

void VT_Bloch::storeDensity(unsigned long i, const LA_ComplexMatrix& M) {
    const unsigned long L = mDensityLevels;
    std::complex<double>* block = mDensities.data() + i * L * L;
    std::fill(block, block + L * L, std::complex<double>());
    const unsigned long lines = std::min<unsigned long>(L, M.getLinesNumber());
    const unsigned long columns = std::min<unsigned long>(L, M.getColumnsNumber());
    for (unsigned long a = 0; a < lines; ++a)
        for (unsigned long b = 0; b < columns; ++b)
            block[a * L + b] = M.getValue(u32(a), u32(b));
}

bool VT_Bloch::initDensities() {
    VT_Milieu* milieu = mProblem != nullptr ? mProblem->getMilieu() : nullptr;
    if (milieu == nullptr) {
        print("the Bloch equations have no " +
              std::string(mProblem == nullptr ? "problem" : "medium") +
              ": their densities can not be made.\n");
        return false;
    }
    COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
    milieu->getVertices(*vertices);
    const unsigned long n = vertices->size();
    vertices->Delete();
    if (mINITIAL_DENSITY == nullptr)
        initInitialDensity();
    mDensityLevels = mLevelsNumber;
    mDensitiesNumber = n;
    mDensities.assign(n * mDensityLevels * mDensityLevels, std::complex<double>());
    for (unsigned long i = 0; i < n; ++i)
        storeDensity(i, *mINITIAL_DENSITY);
    return true;
}

void VT_Bloch::setDensity(const LA_ComplexMatrix& density, unsigned long index) {
    conformDensities(mLevelsNumber);
    if (index >= mDensitiesNumber) {
        mDensitiesNumber = index + 1;
        mDensities.resize(mDensitiesNumber * mDensityLevels * mDensityLevels);
    }
    storeDensity(index, density);
}

std::complex<double>* VT_Bloch::getDensityValues(unsigned long i) {
    return i < mDensitiesNumber ? mDensities.data() + i * mDensityLevels * mDensityLevels : nullptr;
}

const std::complex<double>* VT_Bloch::getDensityValues(unsigned long i) const {
    return i < mDensitiesNumber ? mDensities.data() + i * mDensityLevels * mDensityLevels : nullptr;
}

bool VT_Bloch::getDensity(unsigned long i, LA_ComplexMatrix& out) const {
    const std::complex<double>* block = getDensityValues(i);
    if (block == nullptr)
        return false;
    const unsigned long L = mDensityLevels;
    out.setValues(std::vector<std::complex<double>>(block, block + L * L), u32(L), u32(L));
    return true;
}

void VT_Bloch::getDensities(COM_Array<LA_ComplexMatrix>& out) const {
    out.setSize(0);
    for (unsigned long i = 0; i < mDensitiesNumber; ++i) {
        LA_ComplexMatrix* M = LA_ComplexMatrix::New(u32(mDensityLevels), u32(mDensityLevels));
        getDensity(i, *M);
        out.add(M);
        M->Delete();
    }
}

// ---------------------------------------------------------------- set-up of a run

void VT_Bloch::initLongitudinalRelaxationValues() {
    if (mOmega == nullptr)
        return;
    if (mW == nullptr)
        initLongitudinalRelaxation();
    if (mWAdim == nullptr)
        mWAdim = LA_RealMatrix::New(*mW);
    const unsigned long L = mLevelsNumber;
    const LA_RealMatrix& W = *mW;
    const LA_RealVector& omega = *mOmega;
    LA_RealMatrix* R = LA_RealMatrix::New(u32(L), u32(L));

    // R(e, e) = -(sum over a != e of rates(a, e)): the rates out of level e, summed from a = 0.
    auto setLosses = [R, L](const LA_RealMatrix& rates) {
        for (unsigned long e = 0; e < L; ++e) {
            double sum = 0.0;
            for (unsigned long a = 0; a < L; ++a)
                if (a != e)
                    sum -= rates.getValue(u32(a), u32(e));
            R->setValue(u32(e), u32(e), sum);
        }
    };
    if (mRelaxationType == CASCADE_RELAXATION_TYPE) {
        R->setValues(W);
        setLosses(W);
    } else if (mRelaxationType == EQUILIBRE_RELAXATION_TYPE) {
        for (unsigned long e = 0; e < L; ++e)
            R->setValue(u32(e), u32(e), W.getValue(u32(e), u32(e)));
    } else {
        // Detailed balance fills the upward rates from the downward ones at temperature T.
        for (unsigned long i = 0; i < L; ++i)
            for (unsigned long j = 0; j < i; ++j)
                mWAdim->setValue(
                    u32(j), u32(i),
                    std::exp(mBeta * (omega.getValue(u32(j)) - omega.getValue(u32(i)))) *
                        W.getValue(u32(i), u32(j)));
        R->setValues(*mWAdim);
        setLosses(*mWAdim);
    }
    release(mRelaxDiag);
    mRelaxDiag = R;

    // Each coherence decays at the mean of its two population losses plus twice the
    // transverse rate, and turns at the difference of its level frequencies.
    LA_ComplexMatrix* N = LA_ComplexMatrix::New(u32(L), u32(L));
    for (unsigned long i = 0; i < L; ++i)
        for (unsigned long j = 0; j < L; ++j)
            if (i != j)
                N->setValue(u32(i), u32(j),
                            std::complex<double>(
                                -0.5 * (R->getValue(u32(i), u32(i)) + R->getValue(u32(j), u32(j))) +
                                    2.0 * mTransversalRelaxation,
                                omega.getValue(u32(i)) - omega.getValue(u32(j))));
    release(mRelaxNut);
    mRelaxNut = N;
}

bool VT_Bloch::initialize(double omegac, double muc, double Emax) {
    print("\t init densities \n");
    if (!initDensities())
        return false;

    print("\t create adim values \n");
    if (mW == nullptr)
        initLongitudinalRelaxation();
    if (mOmega == nullptr)
        mOmega = LA_RealVector::New(u32(mLevelsNumber));
    if (mPs == nullptr)
        initPolarizations();
    release(mWAdim);
    release(mOmegaAdim);
    release(mPsAdim);
    mWAdim = LA_RealMatrix::New(*mW);
    mOmegaAdim = LA_RealVector::New(*mOmega);
    mPsAdim = COM_Array<LA_RealMatrix>::New();
    for (unsigned long i = 0; i < mPs->size(); ++i) {
        if (const LA_RealMatrix* P = mPs->get(i)) {
            LA_RealMatrix* copy = LA_RealMatrix::New(*P);
            mPsAdim->add(copy);
            copy->Delete();
        }
    }
    mTransversalRelaxationAdim = mTransversalRelaxation / omegac;

    print("\t create the relax Diag and Relax Nut matrix \n");
    initLongitudinalRelaxationValues();

    print("\t dimensionize \n");
    for (unsigned long i = 0; i < mPsAdim->size(); ++i)
        mPsAdim->get(i)->dividedBy(muc);
    mWAdim->dividedBy(omegac);
    if (omegac != 0)
        mOmegaAdim->dividedBy(omegac);
    if (mRelaxDiag != nullptr)
        mRelaxDiag->dividedBy(omegac);
    if (mRelaxNut != nullptr)
        mRelaxNut->dividedBy(std::complex<double>(omegac, 0.0));
    mDzeta = muc * mAtomsNumber / EPS0 / Emax;

    // Looked up again from this run's grid by the first solver step.
    mDz = -1.0;
    mIFirst = -1;
    mILast = -1;
    print("\t end adimensionize \n");
    return true;
}

// ---------------------------------------------------------------- persistence

namespace {
// A single owned association: the member becomes the loaded object of type T (keeping the
// loader's reference), or null.
template <class T>
void loadOwned(const MM_Class& mclass, const std::string& name, const char* expected, T*& member) {
    release(member);
    member = vt_owned::linked<T>(mclass, name, expected);
}

// An owned association list: a new array filled from the field. A list that may be null is
// saved without a field while it is null, and so stays null when its field is missing.
void loadOwnedArray(const MM_Class& mclass, const std::string& name,
                    COM_Array<LA_RealMatrix>*& member, bool nullable = false) {
    release(member);
    if (nullable && mclass.getFromMetaFields(name) == nullptr)
        return;
    member = COM_Array<LA_RealMatrix>::New();
    mclass.getAssociationFromMetaFields(name, *member);
}

template <class T, class F>
void loadShared(const MM_Class& mclass, const std::string& name, const char* expected,
                F&& install) {
    if (T* typed = vt_owned::linked<T>(mclass, name, expected)) {
        install(*typed);
        typed->Delete();
    }
}
} // namespace

void VT_Bloch::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mIterMax", mIterMax);
    mclass.addAttributeToMetaFields("mIFirst", mIFirst);
    mclass.addAttributeToMetaFields("mILast", mILast);
    mclass.addAttributeToMetaFields("mIterationsMaxNumber", mIterationsMaxNumber);
    mclass.addAttributeToMetaFields("mConvergenceRate", mConvergenceRate);
    mclass.addAttributeToMetaFields("mBeta", mBeta);
    mclass.addAttributeToMetaFields("mTemperature", mTemperature);
    mclass.addAttributeToMetaFields("mLevelsNumber", mLevelsNumber);
    mclass.addAttributeToMetaFields("mTransversalRelaxation", mTransversalRelaxation);
    mclass.addAttributeToMetaFields("mTransversalRelaxationAdim", mTransversalRelaxationAdim);
    mclass.addAttributeToMetaFields("mAtomsNumber", mAtomsNumber);
    mclass.addAttributeToMetaFields("mDz", mDz);
    mclass.addAttributeToMetaFields("mDzeta", mDzeta);
    mclass.addAttributeToMetaFields("mSplitType", mSplitType);
    mclass.addAttributeToMetaFields("mRelaxationType", mRelaxationType);
    mclass.addAttributeToMetaFields("mPMax", mPMax);
    mclass.addAttributeToMetaFields("mTrPPower", mTrPPower);
    mclass.addAssociationToMetaFields("mProblem", mProblem);
    // The one field not named like its member.
    mclass.addAssociationToMetaFields("mInitialDensity", mINITIAL_DENSITY);
    // The document stores one matrix object per vertex; they are made for the save only.
    COM_Array<LA_ComplexMatrix>* densities = COM_Array<LA_ComplexMatrix>::New();
    getDensities(*densities);
    mclass.addAssociationToMetaFields("mDensities", *densities);
    densities->Delete();
    mclass.addAssociationToMetaFields("mWAdim", mWAdim);
    mclass.addAssociationToMetaFields("mW", mW);
    mclass.addAssociationToMetaFields("mOmega", mOmega);
    mclass.addAssociationToMetaFields("mOmegaAdim", mOmegaAdim);
    mclass.addAssociationToMetaFields("mPs", mPs);
    mclass.addAssociationToMetaFields("mPsAdim", mPsAdim);
    mclass.addAssociationToMetaFields("mRhoE", mRhoE);
    mclass.addAssociationToMetaFields("mRelaxDiag", mRelaxDiag);
    mclass.addAssociationToMetaFields("mRelaxNut", mRelaxNut);
    mclass.addAssociationToMetaFields("mExpA", mExpA);
    mclass.addAssociationToMetaFields("mPPower", mPPower);
}

void VT_Bloch::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields("mIterMax", &mIterMax);
    mclass.getAttributeFromMetaFields("mIFirst", &mIFirst);
    mclass.getAttributeFromMetaFields("mILast", &mILast);
    mclass.getAttributeFromMetaFields("mIterationsMaxNumber", &mIterationsMaxNumber);
    mclass.getAttributeFromMetaFields("mConvergenceRate", &mConvergenceRate);
    mclass.getAttributeFromMetaFields("mBeta", &mBeta);
    mclass.getAttributeFromMetaFields("mTemperature", &mTemperature);
    mclass.getAttributeFromMetaFields("mTransversalRelaxation", &mTransversalRelaxation);
    mclass.getAttributeFromMetaFields("mTransversalRelaxationAdim", &mTransversalRelaxationAdim);
    // Every live frequency class is brought to the stored level count, so that all of them
    // keep matrices of the current size.
    unsigned long levels = mLevelsNumber;
    mclass.getAttributeFromMetaFields("mLevelsNumber", &levels);
    setLevelsNumber(levels);
    mclass.getAttributeFromMetaFields("mAtomsNumber", &mAtomsNumber);
    mclass.getAttributeFromMetaFields("mDz", &mDz);
    mclass.getAttributeFromMetaFields("mDzeta", &mDzeta);
    mclass.getAttributeFromMetaFields("mSplitType", &mSplitType);
    mclass.getAttributeFromMetaFields("mRelaxationType", &mRelaxationType);
    mclass.getAttributeFromMetaFields("mPMax", &mPMax);
    mclass.getAttributeFromMetaFields("mTrPPower", mTrPPower);

    const auto L = u32(mLevelsNumber);
    loadShared<LA_ComplexMatrix>(mclass, "mInitialDensity", "LA_ComplexMatrix",
                                 [](LA_ComplexMatrix& rho) { setInitialDensity(rho); });
    loadShared<VT_Problem>(mclass, "mProblem", "VT_Problem",
                           [this](VT_Problem& problem) { setProblem(problem); });

    COM_Array<LA_ComplexMatrix>* densities = COM_Array<LA_ComplexMatrix>::New();
    mclass.getAssociationFromMetaFields("mDensities", *densities);
    mDensityLevels = mLevelsNumber;
    mDensitiesNumber = densities->size();
    mDensities.assign(mDensitiesNumber * mDensityLevels * mDensityLevels, std::complex<double>());
    for (unsigned long i = 0; i < mDensitiesNumber; ++i)
        storeDensity(i, (*densities)[i]);
    densities->Delete();

    loadShared<LA_RealMatrix>(mclass, "mW", "LA_RealMatrix",
                              [](LA_RealMatrix& W) { setLongitudinalRelaxation(W); });
    loadOwned(mclass, "mWAdim", "LA_RealMatrix", mWAdim);
    loadShared<LA_RealVector>(mclass, "mOmega", "LA_RealVector",
                              [this](LA_RealVector& omega) { setLevelsFrequency(omega); });
    loadOwned(mclass, "mOmegaAdim", "LA_RealVector", mOmegaAdim);

    // This object's load sets the dipole matrices of the whole process, at the level count.
    COM_Array<LA_RealMatrix>* polarizations = COM_Array<LA_RealMatrix>::New();
    mclass.getAssociationFromMetaFields("mPs", *polarizations);
    for (unsigned long i = 0; i < polarizations->size(); ++i)
        (*polarizations)[i].setDimensions(L, L);
    release(mPs);
    mPs = polarizations;

    loadOwnedArray(mclass, "mPsAdim", mPsAdim, true);
    loadShared<LA_RealVector>(mclass, "mRhoE", "LA_RealVector",
                              [](LA_RealVector& rho) { setEquilibriumDensity(rho); });
    loadOwned(mclass, "mRelaxDiag", "LA_RealMatrix", mRelaxDiag);
    loadOwned(mclass, "mRelaxNut", "LA_ComplexMatrix", mRelaxNut);
    loadOwned(mclass, "mExpA", "LA_RealMatrix", mExpA);
    loadOwnedArray(mclass, "mPPower", mPPower);
}

// ---------------------------------------------------------------- density result files

bool VT_Bloch::initSaving(const std::string& path, const COM_Array<GEO_Vertex>* vertices,
                          unsigned long indB) {
    mFilesNumber = vertices != nullptr ? vertices->size() : 0;
    return mFiles.open(path + "Rho_Bloch" + COM_Integer::toString(static_cast<std::int32_t>(indB)) +
                           "_at_",
                       vertices);
}

bool VT_Bloch::save(double t, unsigned long nNode, unsigned long nFile) {
    const std::complex<double>* rho = getDensityValues(nNode);
    if (nFile >= mFiles.size() || rho == nullptr)
        return false;
    // Every method stores the density in the laboratory frame, so every method writes the
    // real parts as they stand: "%7.6e %i " for the time and the iteration count, then
    // "%7.6e \t " per element.
    std::string line = COM_Real::toString(t, 7, 6) + " " +
                       COM_Integer::toString(static_cast<std::int32_t>(mIterMax)) + " ";
    const unsigned long L = mDensityLevels;
    for (unsigned long k = 0; k < L * L; ++k)
        line += COM_Real::toString(rho[k].real(), 7, 6) + " \t ";
    line += "\n";
    return mFiles.write(nFile, line);
}

bool VT_Bloch::closeSaving() {
    return mFiles.close();
}

// ---------------------------------------------------------------- solvers
//
// Everything here is dimensionless: time in units of 1 / Omega (Omega the Rabi frequency), the
// field in units of its incident maximum, dipoles in units of the dipole scale, frequencies and
// rates in units of Omega. With P = mPsAdim[0], the density of a vertex obeys
//   d rho / dt = i E [P, rho] - R o rho + (population transfers),
// R = mRelaxNut (damping + i (omega_j - omega_k) of each coherence, zero diagonal), and the
// field at the medium's vertices obeys the discrete Ampere law
//   dE/dt = -dB/dz - mDzeta d Re Tr(P rho)/dt.
// Matrices are row-major, element (j, k) at j L + k; the density of vertex i is block i of the
// contiguous densities. Only the lower triangle and the diagonal of a density are computed; the
// upper triangle is their conjugate mirror.

namespace {
using cplx = std::complex<double>;

// Products written out: std::complex's operator* guards against infinities at every use.
inline cplx mul(cplx a, cplx b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
inline cplx mul(cplx a, double b) {
    return {a.real() * b, a.imag() * b};
}
// Re(a b)
inline double reMul(cplx a, cplx b) {
    return a.real() * b.real() - a.imag() * b.imag();
}

// A small array on the stack when the level count is known at compile time (N > 0), else
// the caller's scratch.
template <int N> struct Local {
    cplx values[N * N];
    cplx* get(cplx*) { return values; }
};
template <> struct Local<0> {
    cplx* get(cplx* scratch) { return scratch; }
};

/// The residual between two iterates of a density:
///   sum_j Re((cur - old)(j, j)^2) + 2 sum_{k<j} Re((cur - old)(k, j) (cur - old)(j, k)).
[[gnu::always_inline]] inline double residual(unsigned long L, const cplx* old, const cplx* cur) {
    double res = 0.0;
    for (unsigned long j = 0; j < L; ++j) {
        const cplx dj = cur[j * L + j] - old[j * L + j];
        res += reMul(dj, dj);
        for (unsigned long k = 0; k < j; ++k)
            res += 2.0 * reMul(cur[k * L + j] - old[k * L + j], cur[j * L + k] - old[j * L + k]);
    }
    return res;
}

/// Stores a two-level iterate from its lower triangle and returns its residual against old.
[[gnu::always_inline]] inline double storeTwoLevels(const cplx* old, cplx* cur, cplx v00, cplx v10,
                                                    cplx v11) {
    const cplx v01 = std::conj(v10);
    cur[0] = v00;
    cur[1] = v01;
    cur[2] = v10;
    cur[3] = v11;
    const cplx d00 = v00 - old[0];
    const cplx d11 = v11 - old[3];
    return reMul(d00, d00) + reMul(d11, d11) + 2.0 * reMul(v01 - old[1], v10 - old[2]);
}

/// One Crank-Nicolson iteration of the density rows of one vertex:
///   cur(j, k) = rho(j, k) + f C(j, k) - h R(j, k) s(j, k)              (k < j)
///   cur(j, j) = rho(j, j) + f C(j, j) + h sum_l G(j, l) s(l, l)
/// with s = old + rho (twice the midpoint density) and C = [P, s]; the upper triangle mirrors
/// the lower one and, with realDiagonal, the populations are made real. Returns the residual.
template <int N>
[[gnu::always_inline]] inline double
densityRows(unsigned long runtimeL, const cplx* rho, const cplx* old, cplx* cur, const double* P,
            const cplx* R, const double* G, cplx f, double h, bool realDiagonal, cplx* scratch) {
    const unsigned long L = N > 0 ? N : runtimeL;
    Local<N> local;
    cplx* s = local.get(scratch);
    for (unsigned long a = 0; a < L * L; ++a)
        s[a] = old[a] + rho[a];
    for (unsigned long j = 0; j < L; ++j) {
        const double* Pj = P + j * L;
        const cplx* sj = s + j * L;
        for (unsigned long k = 0; k <= j; ++k) {
            cplx C = 0.0;
            for (unsigned long l = 0; l < L; ++l)
                C += mul(s[l * L + k], Pj[l]) - mul(sj[l], P[l * L + k]);
            if (k < j) {
                const cplx v = rho[j * L + k] + mul(f, C) - mul(mul(R[j * L + k], sj[k]), h);
                cur[j * L + k] = v;
                cur[k * L + j] = std::conj(v);
            } else {
                cplx g = 0.0;
                const double* Gj = G + j * L;
                for (unsigned long l = 0; l < L; ++l)
                    g += Gj[l] * s[l * L + l];
                cplx v = rho[j * L + j] + mul(f, C) + h * g;
                if (realDiagonal)
                    v.imag(0.0);
                cur[j * L + j] = v;
            }
        }
    }
    return residual(L, old, cur);
}

/// Two levels written out: the same iteration with the commutator's terms that vanish left out.
template <>
[[gnu::always_inline]] inline double
densityRows<2>(unsigned long, const cplx* rho, const cplx* old, cplx* cur, const double* P,
               const cplx* R, const double* G, cplx f, double h, bool realDiagonal, cplx*) {
    const cplx s00 = old[0] + rho[0];
    const cplx s01 = old[1] + rho[1];
    const cplx s10 = old[2] + rho[2];
    const cplx s11 = old[3] + rho[3];
    const double p00 = P[0];
    const double p01 = P[1];
    const double p10 = P[2];
    const double p11 = P[3];
    // C = [P, s] on and below the diagonal.
    const cplx C00 = mul(s10, p01) - mul(s01, p10);
    const cplx C10 = mul(s00 - s11, p10) + mul(s10, p11 - p00);
    const cplx C11 = mul(s01, p10) - mul(s10, p01);
    const cplx v10 = rho[2] + mul(f, C10) - mul(mul(R[2], s10), h);
    cplx v00 = rho[0] + mul(f, C00) + h * (G[0] * s00 + G[1] * s11);
    cplx v11 = rho[3] + mul(f, C11) + h * (G[2] * s00 + G[3] * s11);
    if (realDiagonal) {
        v00.imag(0.0);
        v11.imag(0.0);
    }
    return storeTwoLevels(old, cur, v00, v10, v11);
}

/// One iteration of the first half of Relax at one vertex: the coherences by Crank-Nicolson,
/// and on the diagonal the change of the populations that the field makes,
///   cur(j, k) = b(j, k) + f X(j, k) - h R(j, k) (old(j, k) + b(j, k)),  X = [P, Y],
/// b = rho below the diagonal and 0 on it, Y the midpoint density: (old + rho) / 2 off the
/// diagonal, Re rho(k, k) + old(k, k) / 2 on it. Returns the residual of densityRows.
template <int N>
[[gnu::always_inline]] inline double coherenceRows(unsigned long runtimeL, const cplx* rho,
                                                   const cplx* old, cplx* cur, const double* P,
                                                   const cplx* R, cplx f, double h, cplx* scratch) {
    const unsigned long L = N > 0 ? N : runtimeL;
    Local<N> local;
    cplx* Y = local.get(scratch);
    for (unsigned long j = 0; j < L; ++j)
        for (unsigned long k = 0; k < L; ++k)
            Y[j * L + k] = j == k ? rho[j * L + j].real() + 0.5 * old[j * L + j]
                                  : 0.5 * (old[j * L + k] + rho[j * L + k]);
    for (unsigned long j = 0; j < L; ++j) {
        for (unsigned long k = 0; k <= j; ++k) {
            cplx X = 0.0;
            for (unsigned long l = 0; l < L; ++l)
                X += mul(Y[l * L + k], P[j * L + l]) - mul(Y[j * L + l], P[l * L + k]);
            const cplx base = k < j ? rho[j * L + k] : cplx(0.0);
            cur[j * L + k] = base + mul(f, X) - mul(mul(R[j * L + k], old[j * L + k] + base), h);
        }
    }
    for (unsigned long j = 0; j < L; ++j)
        for (unsigned long k = 0; k < j; ++k)
            cur[k * L + j] = std::conj(cur[j * L + k]);
    return residual(L, old, cur);
}

template <>
[[gnu::always_inline]] inline double coherenceRows<2>(unsigned long, const cplx* rho,
                                                      const cplx* old, cplx* cur, const double* P,
                                                      const cplx* R, cplx f, double h, cplx*) {
    const cplx Y00 = rho[0].real() + 0.5 * old[0];
    const cplx Y01 = 0.5 * (old[1] + rho[1]);
    const cplx Y10 = 0.5 * (old[2] + rho[2]);
    const cplx Y11 = rho[3].real() + 0.5 * old[3];
    const double p00 = P[0];
    const double p01 = P[1];
    const double p10 = P[2];
    const double p11 = P[3];
    const cplx X00 = mul(Y10, p01) - mul(Y01, p10);
    const cplx X10 = mul(Y00 - Y11, p10) + mul(Y10, p11 - p00);
    const cplx X11 = mul(Y01, p10) - mul(Y10, p01);
    const cplx v00 = mul(f, X00) - mul(mul(R[0], old[0]), h);
    const cplx v10 = rho[2] + mul(f, X10) - mul(mul(R[2], old[2] + rho[2]), h);
    const cplx v11 = mul(f, X11) - mul(mul(R[3], old[3]), h);
    return storeTwoLevels(old, cur, v00, v10, v11);
}

/// The change of Re Tr(P rho) that the field update of CN_Z reads, per unit of dt / 2:
///   sum_k sum_l P(k, l) Re(R(l, k) s(l, k)),  s = old + rho.
template <int N>
[[gnu::always_inline]] inline double ziolkoTerm(unsigned long runtimeL, const cplx* rho,
                                                const cplx* old, const double* P, const cplx* R) {
    const unsigned long L = N > 0 ? N : runtimeL;
    double sum = 0.0;
    for (unsigned long k = 0; k < L; ++k)
        for (unsigned long l = 0; l < L; ++l)
            sum += P[k * L + l] * reMul(R[l * L + k], old[l * L + k] + rho[l * L + k]);
    return sum;
}

/// sum_k sum_l P(k, l) Re(old(l, k) - rho(l, k)): the change of Re Tr(P rho) over the step.
template <int N>
[[gnu::always_inline]] inline double polarizationChange(unsigned long runtimeL, const cplx* rho,
                                                        const cplx* old, const double* P) {
    const unsigned long L = N > 0 ? N : runtimeL;
    double sum = 0.0;
    for (unsigned long k = 0; k < L; ++k)
        for (unsigned long l = 0; l < L; ++l)
            sum += P[k * L + l] * (old[l * L + k].real() - rho[l * L + k].real());
    return sum;
}

// Non-convergence lines: the iteration count and the limit, the step number, and for some
// methods the vertex.
std::string notConvergedLines(unsigned long iterations, unsigned long limit, double t, double dt,
                              long node) {
    const double step = std::trunc(t / dt);
    const auto stepNumber =
        std::isfinite(step) && std::fabs(step) < 2147483647.0 ? static_cast<std::int32_t>(step) : 0;
    std::string text = COM_Integer::toString(static_cast<std::int32_t>(iterations)) +
                       " max:" + COM_Integer::toString(static_cast<std::int32_t>(limit)) + "\n" +
                       "Le predicteur-correcteur ne converge plus, iteration " +
                       COM_Integer::toString(stepNumber) + "\n";
    if (node >= 0)
        text += "i:" + COM_Integer::toString(static_cast<std::int32_t>(node)) + "\n";
    return text;
}

/// The fixed-point iteration of one vertex: step() makes the next iterate and returns its
/// residual; it runs until a residual falls to the convergence rate times the first one (the
/// reference is taken afresh at every vertex), or the limit is reached.
struct Iteration {
    unsigned long count = 0;
    bool converged = false;
};
template <class Step>
[[gnu::always_inline]] inline Iteration iterate(unsigned long limit, double rate, Step&& step) {
    Iteration it;
    double norme0 = 1.0;
    while (it.count < limit) {
        ++it.count;
        const double norme = step();
        if (it.count == 1)
            norme0 = norme;
        if (norme <= rate * norme0) {
            it.converged = true;
            break;
        }
    }
    return it;
}

bool isSquare(const LA_RealMatrix* M, unsigned long L) {
    return M != nullptr && M->getLinesNumber() == L && M->getColumnsNumber() == L;
}
bool isSquare(const LA_ComplexMatrix* M, unsigned long L) {
    return M != nullptr && M->getLinesNumber() == L && M->getColumnsNumber() == L;
}
} // namespace

struct VT_Bloch::Solver {
    /// What a density-only step does: CN_dtP, or one of the two halves of Relax.
    enum DensityStep { CRANK, RELAX_EXTRA_DIAG, RELAX_DIAG };

    /// The refusal of a field of more than one component, with the method's line.
    static bool oneComponent(const VT_Field& E, unsigned char method) {
        if (E.getDimension() == 1)
            return true;
        print(VT_Problem::mMethods[method].dimensionLine);
        return false;
    }

    /// The problem's field (null, with a line, when there is none).
    static VT_Field* field(const VT_Bloch& bloch, unsigned char key) {
        const VT_Maxwell* maxwell =
            bloch.mProblem != nullptr ? bloch.mProblem->getMaxwellSystem() : nullptr;
        VT_Field* f = maxwell != nullptr ? maxwell->getField(key) : nullptr;
        if (f == nullptr)
            print("the Bloch equations have no field to work with: the problem's field system "
                  "was not initialized.\n");
        return f;
    }

    /// Everything a coupled solver needs of one class before it changes anything: grid,
    /// dimensionless model, densities covering the medium. False with a line.
    static bool ready(VT_Bloch& bloch, bool withStep, const VT_Field& E, const VT_Field* B) {
        const unsigned long L = mLevelsNumber;
        if (!bloch.settleGrid(withStep))
            return false;
        const COM_Array<LA_RealMatrix>* Ps = bloch.mPsAdim;
        if (Ps == nullptr || Ps->size() == 0 || !isSquare(Ps->get(0), L) ||
            !isSquare(bloch.mRelaxNut, L) || !isSquare(bloch.mRelaxDiag, L) ||
            !isSquare(bloch.mWAdim, L) || bloch.mOmegaAdim == nullptr ||
            bloch.mOmegaAdim->getDimension() != L) {
            print("the Bloch equations are not initialized for " +
                  COM_Integer::toString(static_cast<std::int32_t>(L)) +
                  " levels: no step is taken.\n");
            return false;
        }
        const auto last = static_cast<unsigned long>(bloch.mILast);
        if (bloch.mDensityLevels != L || bloch.mDensitiesNumber <= last) {
            print("the Bloch equations have no density for every vertex of the medium: no step "
                  "is taken.\n");
            return false;
        }
        if (E.getSize() <= last || (B != nullptr && (B->getSize() <= last || bloch.mIFirst < 1 ||
                                                     B->getDimension() != E.getDimension()))) {
            print("the field does not cover the medium: no step is taken.\n");
            return false;
        }
        return true;
    }

    // -------------------------------------------------------- coupled field and densities

    /// What one class brings to a step of a field-updating solver.
    struct Class {
        VT_Bloch* bloch;
        cplx* densities;
        const double* P;
        const cplx* R;
        const double* G;
        /// Weight of the class times its coupling constant.
        double coupling;
        /// The two buffers between which the iterates of a vertex alternate.
        cplx* iterateA;
        cplx* iterateB;
    };

    struct CoupledStep {
        unsigned long L;
        Class* classes;
        unsigned long count;
        double* E;
        const double* B;
        unsigned long first;
        unsigned long last;
        double t;
        double dt;
        double dz;
        cplx* scratch;
    };

    /// The vertices of the medium, field and every class together. The field feels the sum of
    /// the classes' weighted polarizations; each class's densities feel the field averaged over
    /// the step. False when a vertex does not converge and stopAtFailure is set.
    /// K is the number of classes when known at compile time (1), else 0.
    template <int N, int K, bool Ziolko>
    static bool coupledVertices(CoupledStep& step, bool stopAtFailure) {
        const unsigned long L = N > 0 ? N : step.L;
        const unsigned long count = K > 0 ? K : step.count;
        const unsigned long block = L * L;
        const double dt = step.dt;
        const double h = dt / 2.0;
        const double dz2 = step.dz * step.dz;
        const double r = dt / step.dz;
        const unsigned long limit = mIterationsMaxNumber;
        const double rate = mConvergenceRate;
        Class single[1];
        Class* classes = step.classes;
        if constexpr (K == 1) {
            single[0] = step.classes[0];
            classes = single;
        }
        for (unsigned long i = step.first; i <= step.last; ++i) {
            const double E0 = step.E[i];
            // The curl term, once for all classes.
            const double SM = -r * (step.B[i] - step.B[i - 1]);
            double ECorr = E0;
            for (unsigned long c = 0; c < count; ++c)
                std::copy_n(classes[c].densities + i * block, block, classes[c].iterateA);
            bool swapped = false;
            const Iteration it = iterate(
                limit, rate, [&]() __attribute__((always_inline)) {
                    swapped = !swapped;
                    const double ECorrOld = ECorr;
                    double source = 0.0;
                    for (unsigned long c = 0; c < count; ++c) {
                        const Class& k = classes[c];
                        const cplx* old = swapped ? k.iterateA : k.iterateB;
                        const cplx* rho = k.densities + i * block;
                        if constexpr (Ziolko)
                            source += k.coupling * h * ziolkoTerm<N>(L, rho, old, k.P, k.R);
                        else
                            source += k.coupling * polarizationChange<N>(L, rho, old, k.P);
                    }
                    // CN_Z: dP/dt = -R o rho over the step, so E gains +zeta (dt/2) Re Tr(P R o s).
                    ECorr = (Ziolko ? E0 + source : E0 - source) + SM;
                    const cplx f(0.0, (dt / 4.0) * (E0 + ECorrOld));
                    double res = 0.0;
                    for (unsigned long c = 0; c < count; ++c) {
                        const Class& k = classes[c];
                        const cplx* old = swapped ? k.iterateA : k.iterateB;
                        cplx* cur = swapped ? k.iterateB : k.iterateA;
                        res += densityRows<N>(L, k.densities + i * block, old, cur, k.P, k.R, k.G,
                                              f, h, true, step.scratch);
                    }
                    const double dE = ECorrOld - ECorr;
                    return (dE * dE + res) * dz2;
                });
            step.E[i] = ECorr;
            for (unsigned long c = 0; c < count; ++c) {
                const Class& k = classes[c];
                std::copy_n(swapped ? k.iterateB : k.iterateA, block, k.densities + i * block);
            }
            for (unsigned long c = 0; c < count; ++c)
                classes[c].bloch->mIterMax = std::max(classes[c].bloch->mIterMax, it.count);
            if (!it.converged) {
                print(notConvergedLines(it.count, limit, step.t, dt, -1));
                if (stopAtFailure)
                    return false;
            }
        }
        return true;
    }

    template <int N, bool Ziolko>
    static bool coupledVertices(CoupledStep& step, bool stopAtFailure) {
        return step.count == 1 ? coupledVertices<N, 1, Ziolko>(step, stopAtFailure)
                               : coupledVertices<N, 0, Ziolko>(step, stopAtFailure);
    }

    template <bool Ziolko> static bool coupledVertices(CoupledStep& step, bool stopAtFailure) {
        switch (step.L) {
        case 2:
            return coupledVertices<2, Ziolko>(step, stopAtFailure);
        case 3:
            return coupledVertices<3, Ziolko>(step, stopAtFailure);
        case 4:
            return coupledVertices<4, Ziolko>(step, stopAtFailure);
        default:
            return coupledVertices<0, Ziolko>(step, stopAtFailure);
        }
    }

    /// CN_Z, CN_P and pc: the field at the medium's vertices and the densities of every class.
    static bool coupledStep(unsigned char method, VT_Bloch* const* blochs, const double* weights,
                            unsigned long count, VT_Field& E, const VT_Field& B, double t,
                            double dt) {
        if (!oneComponent(E, method))
            return false;
        if (count == 0)
            return true;
        VT_Bloch& self = *blochs[0];
        if (self.mDensitiesNumber == 0) {
            self.mIterMax = 0;
            return true;
        }
        for (unsigned long c = 0; c < count; ++c) {
            VT_Bloch* bloch = blochs[c];
            bloch->mIterMax = 0;
            if (!ready(*bloch, true, E, &B))
                return false;
            if (bloch->mIFirst != self.mIFirst || bloch->mILast != self.mILast) {
                print("the frequency classes do not share one medium: no step is taken.\n");
                return false;
            }
        }
        const bool PRED_CORR = method == VT_Problem::PRED_CORR_METHOD;

        const unsigned long L = mLevelsNumber;
        const unsigned long block = L * L;

        std::vector<cplx> complexScratch((3 * count + 1) * block);
        std::vector<double> realScratch(count * block);
        std::vector<Class> classes(count);
        for (unsigned long c = 0; c < count; ++c) {
            VT_Bloch& bloch = *blochs[c];
            Class& k = classes[c];
            k.bloch = &bloch;
            k.densities = bloch.mDensities.data();
            k.P = bloch.mPsAdim->get(0)->getValues();
            k.iterateA = complexScratch.data() + (3 * c) * block;
            k.iterateB = k.iterateA + block;
            cplx* R = k.iterateB + block;
            double* G = realScratch.data() + c * block;
            const double* W = bloch.mWAdim->getValues();
            if (PRED_CORR) {
                // The transverse rate and the level frequencies alone; populations exchange at
                // the rates of W, each level losing what the others gain from it.
                const double* omega = bloch.mOmegaAdim->getValues();
                for (unsigned long j = 0; j < L; ++j)
                    for (unsigned long l = 0; l < L; ++l)
                        R[j * L + l] = j == l
                                           ? cplx(0.0)
                                           : cplx(mTransversalRelaxationAdim, omega[j] - omega[l]);
                for (unsigned long j = 0; j < L; ++j) {
                    double loss = 0.0;
                    for (unsigned long m = 0; m < L; ++m)
                        loss += W[m * L + j];
                    for (unsigned long l = 0; l < L; ++l)
                        G[j * L + l] = W[j * L + l] - (j == l ? loss : 0.0);
                }
            } else {
                std::copy_n(bloch.mRelaxNut->getValues(), block, R);
                const double* D = bloch.mRelaxDiag->getValues();
                for (unsigned long j = 0; j < L; ++j)
                    for (unsigned long l = 0; l < L; ++l)
                        G[j * L + l] = W[j * L + l] + (j == l ? D[j * L + j] : 0.0);
            }
            k.R = R;
            k.G = G;
            k.coupling = weights[c] * bloch.mDzeta;
        }

        CoupledStep step;
        step.L = L;
        step.classes = classes.data();
        step.count = count;
        step.E = E.getValues();
        step.B = B.getValues();
        step.first = static_cast<unsigned long>(self.mIFirst);
        step.last = static_cast<unsigned long>(self.mILast);
        step.t = t;
        step.dt = dt;
        step.dz = self.mDz;
        step.scratch = complexScratch.data() + 3 * count * block;
        return method == VT_Problem::CN_Z_METHOD ? coupledVertices<true>(step, PRED_CORR)
                                                 : coupledVertices<false>(step, PRED_CORR);
    }

    // -------------------------------------------------------- densities alone

    /// After the iteration of vertex i: the class's largest iteration count, and the lines of
    /// a vertex that did not converge.
    static void account(VT_Bloch& bloch, const Iteration& it, double t, double dt,
                        unsigned long i) {
        bloch.mIterMax = std::max(bloch.mIterMax, it.count);
        if (!it.converged)
            print(notConvergedLines(it.count, mIterationsMaxNumber, t, dt, static_cast<long>(i)));
    }

    /// CN_dtP: Crank-Nicolson densities in the field as it stands.
    template <int N>
    static bool crankVertices(VT_Bloch& bloch, const double* E, double t, double dt) {
        const unsigned long L = N > 0 ? N : mLevelsNumber;
        const unsigned long block = L * L;
        std::vector<cplx> scratch(3 * block);
        cplx* cur = scratch.data();
        cplx* old = cur + block;
        cplx* s = old + block;
        const double* P = bloch.mPsAdim->get(0)->getValues();
        const cplx* R = bloch.mRelaxNut->getValues();
        const double* D = bloch.mRelaxDiag->getValues();
        const double h = dt / 2.0;
        const double dz2 = bloch.mDz * bloch.mDz;
        const unsigned long limit = mIterationsMaxNumber;
        const double rate = mConvergenceRate;
        for (unsigned long i = static_cast<unsigned long>(bloch.mIFirst);
             i <= static_cast<unsigned long>(bloch.mILast); ++i) {
            cplx* rho = bloch.mDensities.data() + i * block;
            std::copy_n(rho, block, cur);
            const cplx f(0.0, h * E[i]);
            const Iteration it = iterate(
                limit, rate, [&]() __attribute__((always_inline)) {
                    std::swap(cur, old);
                    return densityRows<N>(L, rho, old, cur, P, R, D, f, h, false, s) * dz2;
                });
            std::copy_n(cur, block, rho);
            account(bloch, it, t, dt, i);
        }
        return true;
    }

    /// Relax, first half: the coherences, populations held at their midpoint estimate.
    template <int N>
    static bool relaxCoherences(VT_Bloch& bloch, const double* E, double t, double dt) {
        const unsigned long L = N > 0 ? N : mLevelsNumber;
        const unsigned long block = L * L;
        std::vector<cplx> scratch(3 * block);
        cplx* cur = scratch.data();
        cplx* old = cur + block;
        cplx* Y = old + block;
        const double* P = bloch.mPsAdim->get(0)->getValues();
        const cplx* R = bloch.mRelaxNut->getValues();
        const double h = dt / 2.0;
        const unsigned long limit = mIterationsMaxNumber;
        const double rate = mConvergenceRate;
        for (unsigned long i = static_cast<unsigned long>(bloch.mIFirst);
             i <= static_cast<unsigned long>(bloch.mILast); ++i) {
            cplx* rho = bloch.mDensities.data() + i * block;
            // The diagonal of the iterate carries the change of the populations.
            std::copy_n(rho, block, cur);
            for (unsigned long j = 0; j < L; ++j)
                cur[j * L + j] = 0.0;
            const cplx f(0.0, dt * E[i]);
            const Iteration it = iterate(
                limit, rate, [&]() __attribute__((always_inline)) {
                    std::swap(cur, old);
                    return coherenceRows<N>(L, rho, old, cur, P, R, f, h, Y);
                });
            for (unsigned long j = 0; j < L; ++j)
                for (unsigned long k = 0; k < L; ++k) {
                    if (j == k)
                        rho[j * L + j] += cur[j * L + j];
                    else
                        rho[j * L + k] = cur[j * L + k];
                }
            account(bloch, it, t, dt, i);
        }
        return true;
    }

    /// Relax, second half: the relaxation of the populations. The field's share of their
    /// change over the step was taken with the coherences in the first half; counting it here
    /// again would turn them at twice the Rabi frequency.
    template <int N> static bool relaxPopulations(VT_Bloch& bloch, double t, double dt) {
        const unsigned long L = N > 0 ? N : mLevelsNumber;
        const unsigned long block = L * L;
        std::vector<cplx> scratch(2 * L);
        cplx* d = scratch.data();
        cplx* dOld = d + L;
        const double* D = bloch.mRelaxDiag->getValues();
        const double h = dt / 2.0;
        const unsigned long limit = mIterationsMaxNumber;
        const double rate = mConvergenceRate;
        for (unsigned long i = static_cast<unsigned long>(bloch.mIFirst);
             i <= static_cast<unsigned long>(bloch.mILast); ++i) {
            cplx* rho = bloch.mDensities.data() + i * block;
            for (unsigned long j = 0; j < L; ++j)
                d[j] = rho[j * L + j];
            const Iteration it = iterate(
                limit, rate, [&]() __attribute__((always_inline)) {
                    std::swap(d, dOld);
                    double norme = 0.0;
                    for (unsigned long j = 0; j < L; ++j) {
                        cplx g = 0.0;
                        for (unsigned long l = 0; l < L; ++l)
                            g += D[j * L + l] * (dOld[l] + rho[l * L + l]);
                        d[j] = rho[j * L + j] + h * g;
                        const cplx change = d[j] - dOld[j];
                        norme += reMul(change, change);
                    }
                    return norme;
                });
            for (unsigned long l = 0; l < L; ++l)
                rho[l * L + l] = d[l];
            account(bloch, it, t, dt, i);
        }
        return true;
    }

    /// The common set-up of CN_dtP and the Relax halves, then their vertex loop.
    static bool densityStep(VT_Bloch& bloch, DensityStep method, double t, double dt) {
        bloch.mIterMax = 0;
        const VT_Field* E = field(bloch, VT_Maxwell::E_FIELD);
        if (E == nullptr)
            return false;
        if (!oneComponent(*E,
                          method == CRANK ? VT_Problem::CN_dtP_METHOD : VT_Problem::RELAX_METHOD))
            return false;
        if (!ready(bloch, method == CRANK, *E, nullptr))
            return false;
        const double* e = E->getValues();
        switch (method) {
        case CRANK:
            return dispatch(mLevelsNumber,
                            [&]<int N>() { return crankVertices<N>(bloch, e, t, dt); });
        case RELAX_EXTRA_DIAG:
            return dispatch(mLevelsNumber,
                            [&]<int N>() { return relaxCoherences<N>(bloch, e, t, dt); });
        default:
            return dispatch(mLevelsNumber,
                            [&]<int N>() { return relaxPopulations<N>(bloch, t, dt); });
        }
    }

    // -------------------------------------------------------- split operator

    static bool splitLevels(unsigned long L) { return L >= 2 && L <= 4; }

    static void splitLevelsLine(unsigned long L) {
        print("FATAL ERROR: No more than 4 levels for the splitting !! " +
              COM_Integer::toString(static_cast<std::int32_t>(L)) + " used.\n");
    }

    /// The dipole-matrix products of solveBlochSplitInit as raw arrays: the product
    /// P_a1 ... P_am at index sum_q (a_q + 1) (d + 1)^(m - q), and its trace.
    struct Products {
        unsigned long L;
        unsigned long d;
        std::vector<const double*> matrices;
        const double* traces;
    };

    /// The tables of bloch for L levels and d components, or false when solveBlochSplitInit has
    /// not made them (or made them for other sizes).
    static bool products(const VT_Bloch& bloch, unsigned long d, Products& out) {
        const unsigned long L = mLevelsNumber;
        unsigned long size = 1;
        for (unsigned long k = 0; k < L; ++k)
            size *= d + 1;
        if (d == 0 || bloch.mPPower->size() != size || bloch.mTrPPower.size() != size)
            return false;
        out.L = L;
        out.d = d;
        out.matrices.assign(size, nullptr);
        out.traces = bloch.mTrPPower.data();
        // The products the closed forms read: every index of up to L factors whose digits
        // are all at least 1.
        const unsigned long base = d + 1;
        for (unsigned long index = 1; index < size; ++index) {
            bool used = true;
            unsigned long factors = 0;
            for (unsigned long rest = index; rest > 0; rest /= base, ++factors)
                used = used && rest % base != 0;
            if (!used)
                continue;
            const LA_RealMatrix* M = bloch.mPPower->get(index);
            if (M == nullptr || !isSquare(M, L))
                return false;
            out.matrices[index] = M->getValues();
        }
        return true;
    }

    /// M = (I - A)(I + A)^-1, A = eps X, X = sum_c E_c P_c, by the Cayley-Hamilton theorem for
    /// a traceless A: M = sum_m coef_m X^m with X^2, X^3 and the traces of X^2, X^3, X^4 taken
    /// from the product tables. Exact for dipole matrices of zero trace.
    template <int N>
    static void cayley(const Products& tables, cplx eps, const double* E, cplx* M) {
        constexpr unsigned long L = N;
        constexpr unsigned long block = L * L;
        const unsigned long d = tables.d;
        const unsigned long base = d + 1;
        double X[block] = {};
        double X2[block] = {};
        double X3[block] = {};
        double tr2 = 0.0;
        double tr3 = 0.0;
        double tr4 = 0.0;
        for (unsigned long a = 0; a < d; ++a) {
            const unsigned long ia = a + 1;
            const double* Pa = tables.matrices[ia];
            for (unsigned long e = 0; e < block; ++e)
                X[e] += E[a] * Pa[e];
            for (unsigned long b = 0; b < d; ++b) {
                const unsigned long ib = ia * base + b + 1;
                const double Eab = E[a] * E[b];
                tr2 += Eab * tables.traces[ib];
                if constexpr (L >= 3) {
                    const double* Pab = tables.matrices[ib];
                    for (unsigned long e = 0; e < block; ++e)
                        X2[e] += Eab * Pab[e];
                    for (unsigned long c = 0; c < d; ++c) {
                        const unsigned long ic = ib * base + c + 1;
                        const double Eabc = Eab * E[c];
                        tr3 += Eabc * tables.traces[ic];
                        if constexpr (L >= 4) {
                            const double* Pabc = tables.matrices[ic];
                            for (unsigned long e = 0; e < block; ++e)
                                X3[e] += Eabc * Pabc[e];
                            for (unsigned long f = 0; f < d; ++f)
                                tr4 += Eabc * E[f] * tables.traces[ic * base + f + 1];
                        }
                    }
                }
            }
        }
        const cplx eps2 = mul(eps, eps);
        const cplx eps3 = mul(eps2, eps);
        const cplx s2 = 0.5 * tr2 * eps2;
        cplx c0;
        cplx c1;
        cplx c2 = 0.0;
        cplx c3 = 0.0;
        cplx den;
        if constexpr (L == 2) {
            den = 1.0 - s2;
            c0 = 1.0 + s2;
            c1 = -2.0 * eps;
        } else if constexpr (L == 3) {
            const cplx t3 = (tr3 / 3.0) * eps3;
            den = 1.0 - s2 + t3;
            c0 = 1.0 - s2 - t3;
            c1 = -2.0 * eps;
            c2 = 2.0 * eps2;
        } else {
            const cplx t3 = (tr3 / 3.0) * eps3;
            const cplx q4 = (tr4 / 4.0) * mul(eps2, eps2);
            const cplx r = 0.5 * mul(s2, s2) - q4;
            den = 1.0 - s2 + t3 + r;
            c0 = 1.0 - s2 + t3 - r;
            c1 = -2.0 * mul(1.0 - s2, eps);
            c2 = 2.0 * eps2;
            c3 = -2.0 * eps3;
        }
        // det(I + A) never vanishes for a Hermitian field coupling (A is i times a real
        // symmetric matrix), so one reciprocal serves every coefficient.
        const cplx inverse = std::conj(den) / std::norm(den);
        c0 = mul(c0, inverse);
        c1 = mul(c1, inverse);
        c2 = mul(c2, inverse);
        c3 = mul(c3, inverse);
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < L; ++k) {
                const unsigned long e = j * L + k;
                cplx v = mul(c1, X[e]);
                if constexpr (L >= 3)
                    v += mul(c2, X2[e]);
                if constexpr (L >= 4)
                    v += mul(c3, X3[e]);
                if (j == k)
                    v += c0;
                M[e] = v;
            }
    }

    /// The field step rho = M^dagger rho M; the upper triangle mirrors the lower one.
    template <int N> static void fieldStep(cplx* rho, const cplx* M) {
        constexpr unsigned long L = N;
        cplx T[L * L];
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < L; ++k) {
                cplx v = 0.0;
                for (unsigned long l = 0; l < L; ++l)
                    v += mul(rho[j * L + l], M[l * L + k]);
                T[j * L + k] = v;
            }
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k <= j; ++k) {
                cplx v = 0.0;
                for (unsigned long l = 0; l < L; ++l)
                    v += mul(std::conj(M[l * L + j]), T[l * L + k]);
                rho[j * L + k] = v;
                if (k < j)
                    rho[k * L + j] = std::conj(v);
            }
    }

    /// The relaxation step: populations (or their departure from rhoE when rhoE is given)
    /// through the propagator expA, each coherence (j, k), k < j, times its factor
    /// exp(-R(j, k) tau); the upper triangle is rebuilt from the lower one.
    template <int N = 0>
    static void relaxationStep(unsigned long runtimeL, cplx* rho, const double* expA,
                               const cplx* factors, const double* rhoE, double* D) {
        const unsigned long L = N > 0 ? N : runtimeL;
        if (rhoE != nullptr)
            for (unsigned long k = 0; k < L; ++k)
                rho[k * L + k] -= rhoE[k];
        for (unsigned long j = 0; j < L; ++j) {
            double v = 0.0;
            for (unsigned long l = 0; l < L; ++l)
                v += expA[j * L + l] * rho[l * L + l].real();
            D[j] = v;
        }
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < j; ++k) {
                const cplx v = mul(factors[j * L + k], rho[j * L + k]);
                rho[j * L + k] = v;
                rho[k * L + j] = std::conj(v);
            }
        for (unsigned long k = 0; k < L; ++k)
            rho[k * L + k] = rhoE != nullptr ? D[k] + rhoE[k] : D[k];
    }

    /// exp(-R(j, k) tau) for every coherence below the diagonal.
    static void coherenceFactors(unsigned long L, const cplx* R, double tau, cplx* factors) {
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < L; ++k) {
                const cplx Rjk = R[j * L + k];
                factors[j * L + k] = std::exp(-Rjk.real() * tau) *
                                     cplx(std::cos(-Rjk.imag() * tau), std::sin(-Rjk.imag() * tau));
            }
    }

    /// The populations' reference of the relaxation step: none for Pauli (they relax as they
    /// are), else the equilibrium vector.
    static const double* equilibrium() {
        if (mRelaxationType == PAULI_RELAXATION_TYPE)
            return nullptr;
        if (mRhoE == nullptr)
            initEquilibriumDensity();
        mRhoE->setDimension(static_cast<std::uint32_t>(mLevelsNumber));
        return mRhoE->getValues();
    }

    template <int N>
    static void splitVertices(VT_Bloch& bloch, const Products& tables, const double* E,
                              const cplx* factors, const double* rhoE, double tauH) {
        constexpr unsigned long L = N;
        const unsigned long d = tables.d;
        const double* expA = bloch.mExpA->getValues();
        const cplx eps(0.0, tauH / 2.0);
        cplx M[L * L];
        double D[L];
        const unsigned char type = mSplitType;
        for (unsigned long i = static_cast<unsigned long>(bloch.mIFirst);
             i <= static_cast<unsigned long>(bloch.mILast); ++i) {
            cplx* rho = bloch.mDensities.data() + i * L * L;
            cayley<N>(tables, eps, E + i * d, M);
            switch (type) {
            case RNH_SPLIT_TYPE:
                relaxationStep<N>(L, rho, expA, factors, rhoE, D);
                fieldStep<N>(rho, M);
                break;
            case HRNH_SPLIT_TYPE:
                fieldStep<N>(rho, M);
                relaxationStep<N>(L, rho, expA, factors, rhoE, D);
                fieldStep<N>(rho, M);
                break;
            case RNHRN_SPLIT_TYPE:
                relaxationStep<N>(L, rho, expA, factors, rhoE, D);
                fieldStep<N>(rho, M);
                relaxationStep<N>(L, rho, expA, factors, rhoE, D);
                break;
            default:
                fieldStep<N>(rho, M);
                relaxationStep<N>(L, rho, expA, factors, rhoE, D);
                break;
            }
        }
    }

    template <class F> static bool dispatch(unsigned long L, F&& f) {
        switch (L) {
        case 2:
            return f.template operator()<2>();
        case 3:
            return f.template operator()<3>();
        case 4:
            return f.template operator()<4>();
        default:
            return f.template operator()<0>();
        }
    }
};

bool VT_Bloch::settleGrid(bool withStep) {
    const VT_Milieu* milieu = mProblem != nullptr ? mProblem->getMilieu() : nullptr;
    if (milieu == nullptr && ((withStep && mDz < 0) || mIFirst < 0 || mILast < 0)) {
        print("the Bloch equations have no " +
              std::string(mProblem == nullptr ? "problem" : "medium") + ": no step is taken.\n");
        return false;
    }
    if (withStep && mDz < 0)
        mDz = milieu->getFirstStepLength();
    if ((mIFirst < 0 || mILast < 0) && !milieu->getMilieuNodes(mIFirst, mILast)) {
        print("the grid has no bounds of its medium: no step is taken.\n");
        return false;
    }
    if ((withStep && !(mDz > 0)) || mIFirst < 0 || mILast < mIFirst) {
        print("the grid has no step or no medium: no step is taken.\n");
        return false;
    }
    return true;
}

bool VT_Bloch::solveCoupled(unsigned char method, VT_Bloch* const* classes, const double* weights,
                            unsigned long count, VT_Field& E, const VT_Field& B, double t,
                            double dt) {
    return Solver::coupledStep(method, classes, weights, count, E, B, t, dt);
}

bool VT_Bloch::solveCoupledAlone(unsigned char method, double t, double dt) {
    VT_Field* E = Solver::field(*this, VT_Maxwell::E_FIELD);
    const VT_Field* B = E != nullptr ? Solver::field(*this, VT_Maxwell::B_FIELD) : nullptr;
    if (B == nullptr)
        return false;
    VT_Bloch* self = this;
    const double weight = 1.0;
    return Solver::coupledStep(method, &self, &weight, 1, *E, *B, t, dt);
}

bool VT_Bloch::solveBlochZiolko(double t, double dt) {
    return solveCoupledAlone(VT_Problem::CN_Z_METHOD, t, dt);
}

bool VT_Bloch::solveBlochP(double t, double dt) {
    return solveCoupledAlone(VT_Problem::CN_P_METHOD, t, dt);
}

bool VT_Bloch::solveBlochPredCorr(double t, double dt) {
    return solveCoupledAlone(VT_Problem::PRED_CORR_METHOD, t, dt);
}

bool VT_Bloch::solveBlochCrank(double t, double dt) {
    return Solver::densityStep(*this, Solver::CRANK, t, dt);
}

bool VT_Bloch::solveBlochRelaxExtraDiag(double t, double dt) {
    return Solver::densityStep(*this, Solver::RELAX_EXTRA_DIAG, t, dt);
}

bool VT_Bloch::solveBlochRelaxDiag(double t, double dt, const VT_Field&) {
    return Solver::densityStep(*this, Solver::RELAX_DIAG, t, dt);
}

void VT_Bloch::computeVTSecundMember(double, double dt, VT_Field& secundMember) {
    const VT_Field* B = Solver::field(*this, VT_Maxwell::B_FIELD);
    if (B == nullptr || B->getSize() == 0)
        return;
    if (!settleGrid(true))
        return;
    const auto first = static_cast<unsigned long>(mIFirst);
    const auto last = static_cast<unsigned long>(mILast);
    if (first < 1 || last >= B->getSize()) {
        print("the field does not cover the medium: no curl term.\n");
        return;
    }
    secundMember.setDimensions(last - first + 1, 1);
    const unsigned long d = B->getDimension();
    const double* b = B->getValues();
    double* values = secundMember.getValues();
    for (unsigned long k = 0; k <= last - first; ++k)
        values[k] = -(dt / mDz) * (b[(first + k) * d] - b[(first + k - 1) * d]);
}

// ---------------------------------------------------------------- polarization terms

namespace {
/// res[c] = zeta Re Tr(P_c M) for c < count, with M(r, r) = sum_j D(r, j) rho(j, j) and
/// M(r, j) = -R(r, j) rho(r, j) off the diagonal: the time derivative of Re Tr(P_c rho) that
/// relaxation and free evolution give (the field's own term i E Tr(P_c [P, rho]) vanishes).
void polarizationTerm(unsigned long L, const cplx* rho, const COM_Array<LA_RealMatrix>* Ps,
                      const cplx* R, const double* D, double zeta, double* res,
                      unsigned long count) {
    for (unsigned long c = 0; c < count; ++c) {
        const LA_RealMatrix* Pc = Ps != nullptr && c < Ps->size() ? Ps->get(c) : nullptr;
        if (Pc == nullptr || Pc->getLinesNumber() != L || Pc->getColumnsNumber() != L) {
            res[c] = 0.0;
            continue;
        }
        const double* P = Pc->getValues();
        if (L == 2) {
            const double pop0 = rho[0].real();
            const double pop1 = rho[3].real();
            res[c] = zeta * ((D[0] * pop0 + D[1] * pop1) * P[0] - reMul(R[2], rho[2]) * P[1] -
                             reMul(R[1], rho[1]) * P[2] + (D[2] * pop0 + D[3] * pop1) * P[3]);
            continue;
        }
        double sum = 0.0;
        for (unsigned long r = 0; r < L; ++r) {
            for (unsigned long k = 0; k < L; ++k) {
                double m;
                if (k == r) {
                    m = 0.0;
                    for (unsigned long j = 0; j < L; ++j)
                        m += D[r * L + j] * rho[j * L + j].real();
                } else {
                    m = -reMul(R[k * L + r], rho[k * L + r]);
                }
                sum += m * P[r * L + k];
            }
        }
        res[c] = zeta * sum;
    }
}
} // namespace

void VT_Bloch::computePolarizationTermAtIndex(unsigned long index, const double*,
                                              LA_RealVector& res) const {
    const unsigned long L = mDensityLevels;
    const std::complex<double>* rho = getDensityValues(index);
    double* out = res.getValues();
    const unsigned long count = res.getDimension();
    if (rho == nullptr || !isSquare(mRelaxNut, L) || !isSquare(mRelaxDiag, L)) {
        std::fill_n(out, count, 0.0);
        return;
    }
    polarizationTerm(L, rho, mPsAdim, mRelaxNut->getValues(), mRelaxDiag->getValues(), mDzeta, out,
                     count);
}

void VT_Bloch::computePolarizationTerm(const LA_ComplexMatrix& rho, const double*,
                                       LA_RealVector& res) const {
    const unsigned long L = rho.getLinesNumber();
    double* out = res.getValues();
    const unsigned long count = res.getDimension();
    if (rho.getColumnsNumber() != L || !isSquare(mRelaxNut, L) || !isSquare(mRelaxDiag, L)) {
        std::fill_n(out, count, 0.0);
        return;
    }
    polarizationTerm(L, rho.getValues(), mPsAdim, mRelaxNut->getValues(), mRelaxDiag->getValues(),
                     mDzeta, out, count);
}

double VT_Bloch::computePolarizationTerm(const LA_ComplexMatrix& rho) const {
    const unsigned long L = rho.getLinesNumber();
    if (rho.getColumnsNumber() != L || !isSquare(mRelaxNut, L) || !isSquare(mRelaxDiag, L))
        return 0.0;
    double res = 0.0;
    polarizationTerm(L, rho.getValues(), mPsAdim, mRelaxNut->getValues(), mRelaxDiag->getValues(),
                     mDzeta, &res, 1);
    return res;
}

bool VT_Bloch::solveBlochSplitInit(double, double dt) {
    const unsigned long L = mLevelsNumber;
    if (!Solver::splitLevels(L)) {
        Solver::splitLevelsLine(L);
        return false;
    }
    const VT_Field* E = Solver::field(*this, VT_Maxwell::E_FIELD);
    if (E == nullptr)
        return false;
    const unsigned long d = E->getDimension();
    bool dipoles = d >= 1 && mPsAdim != nullptr && mPsAdim->size() >= d;
    for (unsigned long a = 0; dipoles && a < d; ++a)
        dipoles = isSquare(mPsAdim->get(a), L);
    if (!dipoles || !isSquare(mRelaxDiag, L)) {
        print("the split method needs the dimensionless model with one dipole matrix per field "
              "component (" +
              COM_Integer::toString(static_cast<std::int32_t>(d)) + "): it is not set up.\n");
        return false;
    }
    const double tauR = mSplitType == RNHRN_SPLIT_TYPE ? dt / 2.0 : dt;

    // mExpA = exp(tauR A) by one classical Runge-Kutta step of dX/dt = A X from X = I.
    const unsigned long block = L * L;
    const double* A = mRelaxDiag->getValues();
    std::vector<double> K(4 * block);
    double* K1 = K.data();
    double* K2 = K1 + block;
    double* K3 = K2 + block;
    double* K4 = K3 + block;
    auto stage = [&](double factor, const double* previous, double* out) {
        for (unsigned long j = 0; j < L; ++j)
            for (unsigned long k = 0; k < L; ++k) {
                double v = 0.0;
                for (unsigned long l = 0; l < L; ++l)
                    v += A[j * L + l] * previous[l * L + k];
                out[j * L + k] = A[j * L + k] + factor * v;
            }
    };
    std::copy_n(A, block, K1);
    stage(tauR / 2.0, K1, K2);
    stage(tauR / 2.0, K2, K3);
    stage(tauR, K3, K4);
    LA_RealMatrix* expA =
        LA_RealMatrix::New(static_cast<std::uint32_t>(L), static_cast<std::uint32_t>(L));
    double* X = expA->getValues();
    for (unsigned long e = 0; e < block; ++e)
        X[e] = (e % (L + 1) == 0 ? 1.0 : 0.0) + tauR / 6.0 * K1[e] + tauR / 3.0 * K2[e] +
               tauR / 3.0 * K3[e] + tauR / 6.0 * K4[e];
    release(mExpA);
    mExpA = expA;

    print("compute TrPPower \n");
    unsigned long size = 1;
    for (unsigned long k = 0; k < L; ++k)
        size *= d + 1;
    mPPower->setSize(0);
    mPPower->setSize(size);
    mTrPPower.assign(size, 0.0);
    for (unsigned long a = 0; a < d; ++a) {
        LA_RealMatrix* P = mPsAdim->get(a);
        mPPower->set(a + 1, P);
        mTrPPower[a + 1] = P->trace();
    }
    unsigned long s = 1;
    for (unsigned long k = 1; k < L; ++k) {
        s *= d + 1;
        computePolarizationsPower(s, d);
    }
    return true;
}

void VT_Bloch::computePolarizationsPower(unsigned long s, unsigned long p) {
    print("computePolarizationsPower \n");
    if (p == 0)
        return;
    const unsigned long size = mPPower->size();
    for (unsigned long a = 1; a <= p && a < size; ++a) {
        const LA_RealMatrix* Pa = mPPower->get(a);
        if (Pa == nullptr)
            continue;
        for (unsigned long index = (s - 1) / p; index < s && a * s + index < size; ++index) {
            const LA_RealMatrix* Q = mPPower->get(index);
            if (Q == nullptr)
                continue;
            LA_RealMatrix* product =
                LA_RealMatrix::New(Pa->getLinesNumber(), Q->getColumnsNumber());
            Pa->matMult(*Q, *product);
            mPPower->set(a * s + index, product);
            if (a * s + index >= mTrPPower.size())
                mTrPPower.resize(a * s + index + 1, 0.0);
            mTrPPower[a * s + index] = product->trace();
            product->Delete();
        }
    }
}

bool VT_Bloch::solveBlochSplit(double, double dt) {
    const unsigned long L = mLevelsNumber;
    if (!Solver::splitLevels(L)) {
        Solver::splitLevelsLine(L);
        return false;
    }
    const VT_Field* E = Solver::field(*this, VT_Maxwell::E_FIELD);
    if (E == nullptr || !settleGrid(false))
        return false;
    const unsigned long d = E->getDimension();
    Solver::Products tables;
    if (!Solver::products(*this, d, tables) || !isSquare(mExpA, L) || !isSquare(mRelaxNut, L)) {
        print("the split method is not set up for these levels and this field: no step is "
              "taken.\n");
        return false;
    }
    const auto last = static_cast<unsigned long>(mILast);
    if (mDensityLevels != L || mDensitiesNumber <= last || E->getSize() <= last) {
        print("the densities or the field do not cover the medium: no step is taken.\n");
        return false;
    }
    const double tauH = mSplitType == HRNH_SPLIT_TYPE ? dt / 2.0 : dt;
    const double tauR = mSplitType == RNHRN_SPLIT_TYPE ? dt / 2.0 : dt;
    std::vector<std::complex<double>> factors(L * L);
    Solver::coherenceFactors(L, mRelaxNut->getValues(), tauR, factors.data());
    const double* rhoE = Solver::equilibrium();
    const double* e = E->getValues();
    switch (L) {
    case 2:
        Solver::splitVertices<2>(*this, tables, e, factors.data(), rhoE, tauH);
        break;
    case 3:
        Solver::splitVertices<3>(*this, tables, e, factors.data(), rhoE, tauH);
        break;
    default:
        Solver::splitVertices<4>(*this, tables, e, factors.data(), rhoE, tauH);
        break;
    }
    return true;
}

bool VT_Bloch::solveBlochSplitInitH(std::complex<double> eps, unsigned long dim, const double* E,
                                    LA_ComplexMatrix& M) const {
    const unsigned long L = mLevelsNumber;
    if (!Solver::splitLevels(L)) {
        Solver::splitLevelsLine(L);
        return false;
    }
    Solver::Products tables;
    if (!Solver::products(*this, dim, tables)) {
        print("the split method is not set up for these levels and this field.\n");
        return false;
    }
    M.setDimensions(static_cast<std::uint32_t>(L), static_cast<std::uint32_t>(L));
    switch (L) {
    case 2:
        Solver::cayley<2>(tables, eps, E, M.getValues());
        break;
    case 3:
        Solver::cayley<3>(tables, eps, E, M.getValues());
        break;
    default:
        Solver::cayley<4>(tables, eps, E, M.getValues());
        break;
    }
    return true;
}

bool VT_Bloch::solveBlochSplitRn(double dtSplit, LA_ComplexMatrix& rho, LA_RealVector& D) {
    const unsigned long L = mLevelsNumber;
    if (!isSquare(&rho, L) || !isSquare(mExpA, L) || !isSquare(mRelaxNut, L)) {
        print("the split method is not set up for these levels: no relaxation step.\n");
        return false;
    }
    D.setDimension(static_cast<std::uint32_t>(L));
    std::vector<std::complex<double>> factors(L * L);
    Solver::coherenceFactors(L, mRelaxNut->getValues(), dtSplit, factors.data());
    Solver::relaxationStep(L, rho.getValues(), mExpA->getValues(), factors.data(),
                           Solver::equilibrium(), D.getValues());
    return true;
}
