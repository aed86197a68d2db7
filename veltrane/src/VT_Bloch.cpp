// The Bloch equations' atomic model: class-wide data and registry, densities on the grid,
// relaxation matrices, the dimensionless set-up of a run, persistence, the medium's polarization
// term and curl term. The solvers live in one file per family of methods (VT_BlochCoupled,
// VT_BlochDensity, VT_BlochSplit) over the shared parts of VT_BlochSolver.h.
#include "VT_Bloch.h"

#include "VT_BlochSolver.h"
#include "VT_Parallel.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "GEO_Vertex.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "VT_Field.h"
#include "VT_Maxwell.h"
#include "VT_Milieu.h"
#include "VT_Owned.h"
#include "VT_Problem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

// The names are shifted by one against the type numbers, because the first entry is empty: "rnh"
// is entry 2 and means type 1. Inserting a name in the middle would change the type of those after
// it.
const std::string VT_Bloch::mSplitTypesName[VT_Bloch::mSplitTypesNameLength] = {"", "hrn", "rnh",
                                                                                "hrnh", "rnhrn"};
const std::string VT_Bloch::mRelaxationTypesName[VT_Bloch::mRelaxationTypesNameLength] = {
    "", "Pauli", "Cascade", "Equilibre"};
// Labels have no empty first entry, so their indexes start with the first type. There are five
// labels for four names: a document may carry type 4, which no name yields.
const char* const VT_Bloch::mSplitTypesLabel[VT_Bloch::mSplitTypesLabelLength] = {
    "hrn", "rnh", "hrnh", "rhhrn", "PC"};
const char* const VT_Bloch::mRelaxationTypesLabel[VT_Bloch::mRelaxationTypesNameLength - 1] = {
    "PAULI", "CASCADE", "EQUILIBRE"};

unsigned long VT_Bloch::mIterationsMaxNumber = 50;
double VT_Bloch::mConvergenceRate = 1e-6;
// Agrees with the 300 K of mTemperature. setTemperature keeps the two in step when the new
// temperature gives a finite factor, while a load reads them as separate fields.
double VT_Bloch::mBeta = VT_Object::HBAR / (VT_Object::KAPPA * 300.0);
double VT_Bloch::mTemperature = 300.0;
double VT_Bloch::mTransversalRelaxation = 1e12;
double VT_Bloch::mTransversalRelaxationAdim = 1e12;
double VT_Bloch::mAtomsNumber = 1e24;
unsigned char VT_Bloch::mSplitType = VT_Bloch::HRN_SPLIT_TYPE;
unsigned char VT_Bloch::mRelaxationType = VT_Bloch::PAULI_RELAXATION_TYPE;
unsigned long VT_Bloch::mLevelsNumber = 2;
std::string VT_Bloch::mRefusedLevelsNumber;
std::vector<VT_Object::RefusedSetting> VT_Bloch::mRefusedClassSettings;
double VT_Bloch::mPMax = 0.0;
// These shared objects are null until the first VT_Bloch is constructed, and null again once the
// last one has ended. Code that may run outside that span has to test them.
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

// The matrix and vector classes take 32-bit sizes. The narrowing loses nothing for level counts,
// which setLevelsNumber caps at MAX_LEVELS_NUMBER.
std::uint32_t u32(unsigned long n) {
    return static_cast<std::uint32_t>(n);
}

using vt_owned::hold;
using vt_owned::release;

// The type constant of a name: index 0 (the empty name) and 1 both give type 0.
bool typeFromName(const std::string* names, unsigned long count, const std::string& name,
                  unsigned char& type) {
    // "Cascade" is entry 2 of the relaxation names and so gives type 1. An unknown name returns
    // false and leaves type untouched.
    for (unsigned long i = 0; i < count; ++i) {
        if (names[i] == name) {
            type = static_cast<unsigned char>(i == 0 ? 0 : i - 1);
            return true;
        }
    }
    return false;
}
} // namespace

// The first object to live builds the registry and the shared atomic data; later ones find
// mBlochEquations set and just register. Each object then gets its own frequencies and a single
// density, until initDensities makes one per vertex.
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
    // The reference from New stays with mOmega, so no Delete follows; resetLevelsFrequency gives
    // it up.
    mOmega = LA_RealVector::New(u32(L));
    if (L >= 2)
        mOmega->setValue(1, DEFAULT_FREQUENCY);
    mDensityLevels = L;
    mDensitiesNumber = 1;
    // Densities lie in one flat array: element (a, b) of density i is at (i * L + a) * L + b. The
    // entry set below is the population of level 1, so the start density has trace 1.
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
        // The member is cleared before the reference is dropped, so that nothing set off by the
        // release can follow the link back to an object that is being destroyed.
        mProblem = nullptr;
        problem->subReference(this);
    }
    // The last frequency class takes the shared atomic objects with it; the next object
    // starts again from the defaults.
    if (mBlochEquations != nullptr && mBlochEquations->size() == 0) {
        // The null pointer left here is what tells the next constructor to build the defaults
        // again. Plain settings such as mLevelsNumber or mTemperature aren't reset and carry over
        // to the next object.
        release(mBlochEquations);
        release(mPs);
        resetLongitudinalRelaxation();
        resetEquilibriumDensity();
        resetInitialDensity();
    }
}

// Reports the registry's hold on this object, 1 while it is listed and 0 after.
// resetInverseAgregatedObjects removes the entry; the destructor counts on it being gone, since it
// recognises the last object by an empty registry.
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
    // A count above the limit changes nothing, not even a refusal noted earlier.
    if (n > MAX_LEVELS_NUMBER) {
        print("level count " + std::to_string(n) + " refused: at most " +
              std::to_string(MAX_LEVELS_NUMBER) + " levels.\n");
        return false;
    }
    // Any accepted count clears the noted refusal, even one equal to the current count, which is
    // why this comes before the early return.
    mRefusedLevelsNumber.clear();
    if (n == mLevelsNumber)
        return true;
    mLevelsNumber = n;
    if (mBlochEquations != nullptr) {
        // Frequencies and densities belong to the single objects, so each registered one is
        // resized, and the shared matrices follow below. The relaxation matrices and dimensionless
        // copies are left alone: initialize() makes them anew, and the polarization terms check
        // the size of the relaxation matrices before using them.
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

// Builds one symmetric dipole matrix coupling levels 0 and 1, with mPMax to match. Below two
// levels there is no such pair, so no dipole is written and mPMax stays 0.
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
    // The new array is complete before the old one is released, and it keeps the reference from
    // New, so mPs never points to a half-built list.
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
    // The reference from New passes straight to mINITIAL_DENSITY, hence no Delete. The relaxation
    // and equilibrium defaults go through setters that take a reference of their own, so they do
    // drop theirs.
    release(mINITIAL_DENSITY);
    mINITIAL_DENSITY = rho;
}

// Scans the whole list again, because replacing or removing a matrix may lower the maximum. The
// scan starts at 0, so an empty list gives 0.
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
    // The caller's matrix itself is resized, not a copy. An index equal to the list's size extends
    // it by one: with two matrices, indexes 0 to 2 are taken and 3 is refused.
    P.setDimensions(u32(mLevelsNumber), u32(mLevelsNumber));
    mPs->set(index, P);
    updateMaxPolarizationValue();
    return true;
}

void VT_Bloch::addToPolarizations(LA_RealMatrix& P) {
    P.setDimensions(u32(mLevelsNumber), u32(mLevelsNumber));
    if (mPs == nullptr)
        initPolarizations();
    // A matrix is listed once; adding it again changes nothing beyond the resize above.
    if (mPs->exists(P))
        return;
    mPs->add(P);
    // Adding can't lower the maximum, so comparing with the new matrix is enough and no full scan
    // is needed.
    mPMax = std::max(mPMax, P.getMaxValue());
}

// The maximum is worked out again only if something was removed, since the matrix that left may
// have been the one that set it.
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

// The matrix is brought to the current level count before it is shared, so readers of mW can index
// it by level. The caller's object is changed by this. The setters for the initial and equilibrium
// densities follow the same rule.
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

// The name is turned into a type first, so an unknown name leaves the current type in force,
// prints a warning and returns false.
bool VT_Bloch::setSplitType(const std::string& name) {
    if (unsigned char type = 0; typeFromName(mSplitTypesName, mSplitTypesNameLength, name, type)) {
        setSplitType(type);
        return true;
    }
    print("warning split type  " + name + " unknown !!\n");
    return false;
}

bool VT_Bloch::setRelaxationType(const std::string& name) {
    if (unsigned char type = 0;
        typeFromName(mRelaxationTypesName, mRelaxationTypesNameLength, name, type)) {
        setRelaxationType(type);
        return true;
    }
    print("warning relaxation type  " + name + " unknown !!\n");
    return false;
}

// The temperature is stored in any case, and setting it withdraws the refusals noted for both the
// temperature and the factor derived from it. mBeta varies as 1 / T: going from 300 K to 600 K
// halves it.
void VT_Bloch::setTemperature(double T) {
    mTemperature = T;
    acceptIn(mRefusedClassSettings, TEMPERATURE_SETTING);
    acceptIn(mRefusedClassSettings, BETA_SETTING);
    // HBAR / (KAPPA T) has no finite value at T = 0: the thermal factor of the last usable
    // temperature stays, and a run with detailed balance refuses the temperature.
    const double beta = HBAR / (KAPPA * T);
    if (!std::isfinite(beta)) {
        print("temperature " + toTraceString(T) + " K has no thermal factor mBeta, it stays " +
              toTraceString(mBeta) + "\n");
        return;
    }
    mBeta = beta;
}

// ---------------------------------------------------------------- one frequency class

void VT_Bloch::setProblem(VT_Problem& problem) {
    if (mProblem == &problem)
        return;
    // The object holds itself while it changes problems: leaving the old problem's list may drop
    // the last other reference, and the lines after resetProblem still use this object.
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
    // The problem's list may be what keeps this object alive, hence the extra reference around the
    // call. The problem's own reference is dropped after it, since the problem must still exist
    // while it edits its list.
    problem->removeFromBlochEquations(*this);
    problem->subReference(this);
    subReference(this);
}

// The resize comes before the identity test, so passing the vector already held still brings it to
// the current level count.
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
    // New slots are filled with separate copies of the last matrix: growing from 2 to 4 makes
    // slots 2 and 3 copies of matrix 1, each editable on its own. The extra reference keeps that
    // matrix valid if setSize drops it.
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
    // Changes the size of the stored densities and keeps the corner that both sizes share. Going
    // from 2 to 3 levels, row 1 of density 1 moves from offset (1 * 2 + 1) * 2 = 6 to (1 * 3 + 1)
    // * 3 = 12, and the entries of the new level are zero. When shrinking, the upper levels are
    // cut off.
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

// A smaller matrix leaves zeros around its values and a larger one is cut, thanks to the fill and
// the two minima. The index isn't checked, so callers must size mDensities for it first.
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
    // The array served just to count the vertices.
    vertices->Delete();
    if (mINITIAL_DENSITY == nullptr)
        initInitialDensity();
    // storeDensity takes its block size from mDensityLevels, so the level count and the storage
    // are settled before the loop. Every grid vertex gets a density, also outside the medium, so a
    // vertex's position in the grid is its density index.
    mDensityLevels = mLevelsNumber;
    mDensitiesNumber = n;
    mDensities.assign(n * mDensityLevels * mDensityLevels, std::complex<double>());
    for (unsigned long i = 0; i < n; ++i)
        storeDensity(i, *mINITIAL_DENSITY);
    return true;
}

void VT_Bloch::setDensity(const LA_ComplexMatrix& density, unsigned long index) {
    // The stored blocks take the current level count first, so that the growth below is measured
    // in blocks of the right size. With one density stored, setting index 4 makes five, and 1 to 3
    // are zero.
    conformDensities(mLevelsNumber);
    if (index >= mDensitiesNumber) {
        mDensitiesNumber = index + 1;
        mDensities.resize(mDensitiesNumber * mDensityLevels * mDensityLevels);
    }
    storeDensity(index, density);
}

// The pointer leads into mDensities and holds until that array is resized or replaced, for
// instance by setDensity or initDensities. An index past the end gives null.
std::complex<double>* VT_Bloch::getDensityValues(unsigned long i) {
    return i < mDensitiesNumber ? mDensities.data() + i * mDensityLevels * mDensityLevels : nullptr;
}

const std::complex<double>* VT_Bloch::getDensityValues(unsigned long i) const {
    return i < mDensitiesNumber ? mDensities.data() + i * mDensityLevels * mDensityLevels : nullptr;
}

// Copies the block, so changes to out don't reach the stored density. When there is no such
// density, out is left as it was.
bool VT_Bloch::getDensity(unsigned long i, LA_ComplexMatrix& out) const {
    const std::complex<double>* block = getDensityValues(i);
    if (block == nullptr)
        return false;
    const unsigned long L = mDensityLevels;
    out.setValues(std::vector<std::complex<double>>(block, block + L * L), u32(L), u32(L));
    return true;
}

// Makes one matrix object per stored density, after emptying out. The array keeps the matrices
// alive once the local reference is dropped.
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
    // Works in physical units: mBeta, the level frequencies and the rates must not be scaled yet.
    // initialize() therefore calls this before it divides the results by omegac.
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
        // Sums column e without its diagonal entry and writes the negative to R(e, e). It runs
        // after R->setValues, which would otherwise overwrite the diagonal.
        for (unsigned long e = 0; e < L; ++e) {
            double sum = 0.0;
            for (unsigned long a = 0; a < L; ++a)
                if (a != e)
                    sum -= rates.getValue(u32(a), u32(e));
            R->setValue(u32(e), u32(e), sum);
        }
    };
    if (mRelaxationType == CASCADE_RELAXATION_TYPE) {
        // The rates are used as given in both directions, and temperature plays no part. Just the
        // diagonal is replaced, by the losses.
        R->setValues(W);
        setLosses(W);
    } else if (mRelaxationType == EQUILIBRE_RELAXATION_TYPE) {
        // Only the diagonal of W is used, taken as it stands without a sign change, so this type
        // puts no transfer between levels into R.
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
        // With the default data at 300 K, mWAdim(0, 1) becomes 1e8 * exp(-mBeta * 1.256e15), about
        // 1.3e-6, whatever W(0, 1) held, while mWAdim(1, 0) stays 1e8. The losses are then -1e8
        // for level 0 and about -1.3e-6 for level 1.
        R->setValues(*mWAdim);
        setLosses(*mWAdim);
    }
    release(mRelaxDiag);
    mRelaxDiag = R;

    // Each coherence decays at the mean of its two population losses plus twice the
    // transverse rate, and turns at the difference of its level frequencies.
    LA_ComplexMatrix* N = LA_ComplexMatrix::New(u32(L), u32(L));
    // Reads the diagonal of R, so R must be finished. With the default data under detailed
    // balance, N(0, 1) has the real part 0.5 * 1e8 + 2 * 1e12 = 2.00005e12 and the imaginary part
    // -1.256e15. N(1, 0) has the opposite imaginary part. The diagonal isn't set, because
    // populations are handled by R.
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
    // Set to -1 wherever the relaxation matrices are replaced or rescaled, so that factors derived
    // from the former ones don't pass for current.
    mSplitFactorsTau = -1.0;
}

// Prepares a run in a fixed order: densities, copies of the atomic data, relaxation matrices in
// physical units, then the division by the reference frequency and dipole. Without a grid it stops
// before the atomic data is touched.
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
    // The shared matrices and mOmega keep their physical units; scaling is done on fresh copies. A
    // second call thus starts from unscaled data and doesn't divide twice.
    release(mWAdim);
    release(mOmegaAdim);
    release(mPsAdim);
    mWAdim = LA_RealMatrix::New(*mW);
    mOmegaAdim = LA_RealVector::New(*mOmega);
    mPsAdim = COM_Array<LA_RealMatrix>::New();
    for (unsigned long i = 0; i < mPs->size(); ++i) {
        // Empty slots are skipped, so the scaling loop further down can use each entry of mPsAdim
        // without a null test.
        if (const LA_RealMatrix* P = mPs->get(i)) {
            LA_RealMatrix* copy = LA_RealMatrix::New(*P);
            mPsAdim->add(copy);
            copy->Delete();
        }
    }
    mTransversalRelaxationAdim = mTransversalRelaxation / omegac;

    print("\t create the relax Diag and Relax Nut matrix \n");
    // Under detailed balance this also rewrites half of mWAdim, which is why that matrix is
    // divided afterwards and not when it is copied.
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
    mSplitFactorsTau = -1.0;
    // A dipole times a density of atoms is a polarization; dividing by EPS0 turns it into a field,
    // and dividing by Emax into a plain number. It is the factor in front of each polarization
    // term.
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
    // The old object goes first, so a missing link ends as null. Derived matrices from an earlier
    // state can't stay beside newly loaded ones.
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

// For objects installed through a setter, which takes its own reference; the loader's is then
// dropped. Unlike loadOwned, a missing link leaves the present object in place.
template <class T, class F>
void loadShared(const MM_Class& mclass, const std::string& name, const char* expected,
                F&& install) {
    if (T* typed = vt_owned::linked<T>(mclass, name, expected)) {
        install(*typed);
        typed->Delete();
    }
}
} // namespace

// Class-wide settings are written with each object, so every saved frequency class carries a copy
// of them. The field names must match those in loadFromMetaClass, which finds the values by name.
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

// The order of the steps matters: the level count is settled before the densities and matrices,
// whose setters and copies size everything by it. Much of what is loaded is class-wide, so loading
// one object changes the data of all live ones.
void VT_Bloch::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields("mIterMax", &mIterMax);
    mclass.getAttributeFromMetaFields("mIFirst", &mIFirst);
    mclass.getAttributeFromMetaFields("mILast", &mILast);
    // The class-wide settings are read whole: a value that is not taken is refused as written
    // and keeps the value in its place, and a run with atoms is refused until it is set anew.
    const auto real = [&](const char* field, const char* setting, double& member) {
        if (const auto x = readReal(mclass, field, setting, false, mRefusedClassSettings))
            member = *x;
    };
    // Documents store counts in 32 bits.
    if (const auto n = readCount(mclass, "mIterationsMaxNumber", ITERATIONS_SETTING, 0,
                                 std::numeric_limits<std::uint32_t>::max(), mRefusedClassSettings))
        mIterationsMaxNumber = *n;
    real("mConvergenceRate", CONVERGENCE_SETTING, mConvergenceRate);
    // Read as it stands and not worked out from the temperature, so a stored factor that differs
    // from HBAR / (KAPPA T) is kept.
    real("mBeta", BETA_SETTING, mBeta);
    real("mTemperature", TEMPERATURE_SETTING, mTemperature);
    real("mTransversalRelaxation", TRANSVERSE_SETTING, mTransversalRelaxation);
    mclass.getAttributeFromMetaFields("mTransversalRelaxationAdim", &mTransversalRelaxationAdim);
    // Every live frequency class is brought to the stored level count, so that all of them
    // keep matrices of the current size.
    // The count is read whole: one out of range is refused as written (not cut to its low
    // bits), the count stays, and a run is refused until a count is set anew.
    if (const MM_Field* field = mclass.getFromMetaFields("mLevelsNumber");
        field != nullptr && field->getCardinality() > 0) {
        std::string text;
        field->getFromMetaValue(text);
        if (const auto levels = countIn(text, 0, MAX_LEVELS_NUMBER)) {
            // Resizes the registered objects and the shared matrices at once, and clears a refusal
            // left by an earlier load.
            setLevelsNumber(*levels);
        } else {
            print("level count " + text + " refused: at most " + std::to_string(MAX_LEVELS_NUMBER) +
                  " levels.\n");
            refuseLevelsNumber(text);
        }
    } else if (field == nullptr) {
        // A field that exists but is empty gets no message. In both cases the current count stays.
        print("no attribute mLevelsNumber stored in class " + mclass.getName() + ".\n");
    }
    real("mAtomsNumber", ATOMS_SETTING, mAtomsNumber);
    mclass.getAttributeFromMetaFields("mDz", &mDz);
    mclass.getAttributeFromMetaFields("mDzeta", &mDzeta);
    // A type of the panels' lists; the run check tells which ones a run can take.
    if (const auto n = readCount(mclass, "mSplitType", SPLIT_SETTING, 0, mSplitTypesLabelLength - 1,
                                 mRefusedClassSettings))
        mSplitType = static_cast<unsigned char>(*n);
    // The name list has an empty first entry, so its length less 2 is the highest type: four names
    // give types 0 to 2.
    if (const auto n = readCount(mclass, "mRelaxationType", RELAXATION_SETTING, 0,
                                 mRelaxationTypesNameLength - 2, mRefusedClassSettings))
        mRelaxationType = static_cast<unsigned char>(*n);
    mclass.getAttributeFromMetaFields("mPMax", &mPMax);
    mclass.getAttributeFromMetaFields("mTrPPower", mTrPPower);

    // Taken after the count was read, so it is the loaded count, or the former one if the stored
    // count was refused.
    const auto L = u32(mLevelsNumber);
    loadShared<LA_ComplexMatrix>(mclass, "mInitialDensity", "LA_ComplexMatrix",
                                 [](LA_ComplexMatrix& rho) { setInitialDensity(rho); });
    loadShared<VT_Problem>(mclass, "mProblem", "VT_Problem",
                           [this](VT_Problem& problem) { setProblem(problem); });

    COM_Array<LA_ComplexMatrix>* densities = COM_Array<LA_ComplexMatrix>::New();
    mclass.getAssociationFromMetaFields("mDensities", *densities);
    // The level count and storage must be set before storeDensity runs. Stored matrices of another
    // size are cut or filled up with zeros to fit.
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
    // The matrices are resized before the list becomes visible as mPs. A document without dipole
    // matrices leaves an empty list, not a null one, so the defaults aren't brought in later by
    // the null tests.
    for (unsigned long i = 0; i < polarizations->size(); ++i)
        (*polarizations)[i].setDimensions(L, L);
    release(mPs);
    mPs = polarizations;

    loadOwnedArray(mclass, "mPsAdim", mPsAdim, true);
    loadShared<LA_RealVector>(mclass, "mRhoE", "LA_RealVector",
                              [](LA_RealVector& rho) { setEquilibriumDensity(rho); });
    loadOwned(mclass, "mRelaxDiag", "LA_RealMatrix", mRelaxDiag);
    loadOwned(mclass, "mRelaxNut", "LA_ComplexMatrix", mRelaxNut);
    mSplitFactorsTau = -1.0;
    loadOwned(mclass, "mExpA", "LA_RealMatrix", mExpA);
    // Loaded without the nullable flag, so mPPower is an array even when the field is missing; the
    // destructor uses it without a null test.
    loadOwnedArray(mclass, "mPPower", mPPower);
}

// ---------------------------------------------------------------- density result files

bool VT_Bloch::initSaving(const std::string& path, const COM_Array<GEO_Vertex>* vertices,
                          unsigned long indB) {
    // One file is counted per vertex, and a null list counts none. The prefix built from indB
    // tells the files of different frequency classes apart.
    mFilesNumber = vertices != nullptr ? vertices->size() : 0;
    return mFiles.open(path + VT_ResultFiles::densityPrefix(indB), vertices);
}

// Writes one record to file nFile: the time, mIterMax and the real parts of the density at nNode.
// It returns false both when there is nothing to record and when the write fails.
bool VT_Bloch::save(double t, unsigned long nNode, unsigned long nFile) {
    std::vector<double> values;
    const unsigned long count = appendRecordValues(nNode, nFile, values);
    if (count == 0)
        return false;
    std::string line;
    VT_ResultFiles::appendDensityRecord(line, t, static_cast<std::int32_t>(mIterMax), values.data(),
                                        count);
    return mFiles.write(nFile, line);
}

unsigned long VT_Bloch::appendRecordValues(unsigned long nNode, unsigned long nFile,
                                           std::vector<double>& values) const {
    // nNode selects the density and nFile the file; both must exist, or 0 is returned and values
    // is unchanged. New numbers go after those already in values, so a caller can gather several
    // records in one vector.
    const std::complex<double>* rho = getDensityValues(nNode);
    if (nFile >= mFiles.size() || rho == nullptr)
        return 0;
    // Every method stores the density in the laboratory frame, so every method writes the
    // real parts as they stand.
    const unsigned long count = mDensityLevels * mDensityLevels;
    // The matrix is written row by row, so two levels give four numbers: (0, 0), (0, 1), (1, 0),
    // (1, 1).
    for (unsigned long k = 0; k < count; ++k)
        values.push_back(rho[k].real());
    return count;
}

bool VT_Bloch::closeSaving() {
    return mFiles.close();
}

// Looks up the step and the medium's bounds once and keeps them; a negative value means not yet
// known, as initialize() leaves them. withStep is false for callers that need just the bounds, and
// mDz is then ignored.
bool VT_Bloch::settleGrid(bool withStep) {
    const VT_Milieu* milieu = mProblem != nullptr ? mProblem->getMilieu() : nullptr;
    // Without a medium the call still succeeds if everything needed is known already, for example
    // from a loaded document. Past this test, milieu is non-null wherever it is used below.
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
    // The negated comparison refuses a step of zero, a negative one and NaN. mILast may equal
    // mIFirst, a medium of one vertex.
    if ((withStep && !(mDz > 0)) || mIFirst < 0 || mILast < mIFirst) {
        print("the grid has no step or no medium: no step is taken.\n");
        return false;
    }
    return true;
}

void VT_Bloch::computeVTSecundMember(double, double dt, VT_Field& secundMember) {
    // The curl term is -dt / mDz times the backward difference of B, one value per vertex of the
    // medium. On an early return secundMember is left as it was passed in.
    const VT_Field* B = Solver::field(*this, VT_Maxwell::B_FIELD);
    if (B == nullptr || B->getSize() == 0)
        return;
    if (!settleGrid(true))
        return;
    const auto first = static_cast<unsigned long>(mIFirst);
    const auto last = static_cast<unsigned long>(mILast);
    // The difference at the first vertex reads the one before it, so first must be at least 1;
    // last must lie inside the field.
    if (first < 1 || last >= B->getSize()) {
        print("the field does not cover the medium: no curl term.\n");
        return;
    }
    // Sized before getValues is called, because a resize may move the storage.
    secundMember.setDimensions(last - first + 1, 1);
    const unsigned long d = B->getDimension();
    const double* b = B->getValues();
    double* values = secundMember.getValues();
    // Entry k belongs to grid vertex first + k. With first = 49, entry 0 uses B at vertices 49 and
    // 48. The stride d picks the first component when the field has several.
    for (unsigned long k = 0; k <= last - first; ++k)
        values[k] = -(dt / mDz) * (b[(first + k) * d] - b[(first + k - 1) * d]);
}

// ---------------------------------------------------------------- polarization terms

using namespace vt_bloch;

namespace {
/// res[c] = zeta Re Tr(P_c M) for c < count, with M(r, r) = sum_j D(r, j) rho(j, j) and
/// M(r, j) = -R(r, j) rho(r, j) off the diagonal: the time derivative of Re Tr(P_c rho) that
/// relaxation and free evolution give (the field's own term i E Tr(P_c [P, rho]) vanishes).
void polarizationTerm(unsigned long L, const cplx* rho, const COM_Array<LA_RealMatrix>* Ps,
                      const cplx* R, const double* D, double zeta, double* res,
                      unsigned long count) {
    for (unsigned long c = 0; c < count; ++c) {
        // A component with no dipole matrix, or one of the wrong size, gets 0, so a field may have
        // more components than there are dipoles.
        const LA_RealMatrix* Pc = Ps != nullptr && c < Ps->size() ? Ps->get(c) : nullptr;
        if (Pc == nullptr || Pc->getLinesNumber() != L || Pc->getColumnsNumber() != L) {
            res[c] = 0.0;
            continue;
        }
        const double* P = Pc->getValues();
        // Two levels take a closed form and skip the general loops.
        if (L == 2) {
            res[c] = twoLevelPolarizationTerm(rho, P, R, D, zeta);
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
                    // The trace pairs P(r, k) with M(k, r), so row and column are swapped here
                    // against P. As P is real, only the real part of the product counts.
                    m = -reMul(R[k * L + r], rho[k * L + r]);
                }
                sum += m * P[r * L + k];
            }
        }
        res[c] = zeta * sum;
    }
}
} // namespace

// Adds weight times the polarization term to S at the medium's vertices and leaves the others
// alone. If first is true, the old content of S isn't read, so S needn't be cleared beforehand.
// Nothing happens while the bounds are unknown or the matrices don't fit.
void VT_Bloch::addPolarizationTerms(double weight, double* S, unsigned long d, bool first) const {
    const unsigned long L = mDensityLevels;
    if (mIFirst < 0 || mILast < mIFirst || mDensitiesNumber <= static_cast<unsigned long>(mILast) ||
        !isSquare(mRelaxNut, L) || !isSquare(mRelaxDiag, L))
        return;
    // The test above makes these conversions valid: both bounds are non-negative, and the last one
    // has a density.
    const auto from = static_cast<unsigned long>(mIFirst);
    const auto to = static_cast<unsigned long>(mILast);
    const cplx* R = mRelaxNut->getValues();
    const double* D = mRelaxDiag->getValues();
    const LA_RealMatrix* P0 = mPsAdim != nullptr && mPsAdim->size() > 0 ? mPsAdim->get(0) : nullptr;
    const cplx* densities = mDensities.data();
    // The common case of two levels and one component reads the dipole once and skips the
    // per-vertex checks of polarizationTerm.
    if (L == 2 && d == 1 && isSquare(P0, 2)) {
        const double* P = P0->getValues();
        const double zeta = mDzeta;
        vt_parallel::forVertices(from, to, [=](unsigned long begin, unsigned long end, unsigned) {
            for (unsigned long i = begin; i <= end; ++i) {
                // A 2 by 2 density takes four values, hence the offset 4 * i. Each vertex writes
                // just its own S[i], so the ranges can run side by side.
                const double term = twoLevelPolarizationTerm(densities + 4 * i, P, R, D, zeta);
                S[i] = (first ? 0.0 : S[i]) + weight * term;
            }
        });
        return;
    }
    const COM_Array<LA_RealMatrix>* Ps = mPsAdim;
    const double zeta = mDzeta;
    vt_parallel::forVertices(from, to, [&](unsigned long begin, unsigned long end, unsigned) {
        // A field has one or two components.
        double local[2];
        // The buffer is made inside the lambda, so each range has its own and parallel ranges
        // don't overwrite each other's results. The heap is used only above two components.
        std::vector<double> heap(d > 2 ? d : 0);
        double* res = d > 2 ? heap.data() : local;
        for (unsigned long i = begin; i <= end; ++i) {
            polarizationTerm(L, densities + i * L * L, Ps, R, D, zeta, res, d);
            for (unsigned long c = 0; c < d; ++c)
                S[i * d + c] = (first ? 0.0 : S[i * d + c]) + weight * res[c];
        }
    });
}

// Evaluates one stored density, with the number of components taken from res. Without a density at
// index or matching relaxation matrices, res is filled with zeros and so never keeps old values.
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
    // The level count comes from the matrix passed in, not from the stored densities, and the
    // relaxation matrices must match it. A mismatch or a matrix that isn't square gives zeros.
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

// Gives the first component alone, from the first dipole matrix, and 0 when the sizes don't agree.
double VT_Bloch::computePolarizationTerm(const LA_ComplexMatrix& rho) const {
    const unsigned long L = rho.getLinesNumber();
    if (rho.getColumnsNumber() != L || !isSquare(mRelaxNut, L) || !isSquare(mRelaxDiag, L))
        return 0.0;
    double res = 0.0;
    polarizationTerm(L, rho.getValues(), mPsAdim, mRelaxNut->getValues(), mRelaxDiag->getValues(),
                     mDzeta, &res, 1);
    return res;
}
