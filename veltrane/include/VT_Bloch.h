// VT_Bloch: the Bloch equations of one frequency class of atoms (its level frequencies and one
// density matrix per vertex) and the class-wide atomic data that every live class shares through a
// registry.
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "VT_Object.h"
#include "VT_ResultFiles.h"

#include <complex>
#include <string>
#include <vector>

class GEO_Vertex;
class LA_ComplexMatrix;
class LA_RealMatrix;
class LA_RealVector;
class VT_Field;
class VT_Problem;

class VT_Bloch : public VT_Object {
public:
    // Orders of the split method's steps.
    static constexpr unsigned char HRN_SPLIT_TYPE = 0;
    static constexpr unsigned char RNH_SPLIT_TYPE = 1;
    static constexpr unsigned char HRNH_SPLIT_TYPE = 2;
    static constexpr unsigned char RNHRN_SPLIT_TYPE = 3;
    // Models of the longitudinal relaxation.
    static constexpr unsigned char PAULI_RELAXATION_TYPE = 0;
    static constexpr unsigned char CASCADE_RELAXATION_TYPE = 1;
    static constexpr unsigned char EQUILIBRE_RELAXATION_TYPE = 2;

    // Type names; after the empty first entry, in the order of their constants.
    static constexpr unsigned long mSplitTypesNameLength = 5;
    static const std::string mSplitTypesName[mSplitTypesNameLength];
    static constexpr unsigned long mRelaxationTypesNameLength = 4;
    static const std::string mRelaxationTypesName[mRelaxationTypesNameLength];
    /// The items that the panels' lists show (dictionary keys), by type number. The split
    /// list ends with an order that has no constant of its own: the split solver runs it in
    /// the order of the first.
    static constexpr unsigned long mSplitTypesLabelLength = 5;
    static const char* const mSplitTypesLabel[mSplitTypesLabelLength];
    static const char* const mRelaxationTypesLabel[mRelaxationTypesNameLength - 1];

    /// Largest level count accepted: the matrices of every vertex grow as its square.
    static constexpr unsigned long MAX_LEVELS_NUMBER = 1000;
    /// Bounds of the convergence criterion of the iterative solvers.
    static constexpr double MIN_CONVERGENCE_RATE = 1e-24;
    static constexpr double MAX_CONVERGENCE_RATE = 0.1;

    // Class-wide settings that the application's panels read and write directly.
    /// Most corrector iterations per node and time step of the iterative solvers.
    static unsigned long mIterationsMaxNumber;
    /// Convergence threshold of those iterations.
    static double mConvergenceRate;
    /// HBAR / (KAPPA * mTemperature), seconds; set together with the temperature.
    static double mBeta;
    /// Temperature of the atoms, K.
    static double mTemperature;
    /// Transverse (dephasing) relaxation rate, 1/s.
    static double mTransversalRelaxation;
    /// mTransversalRelaxation divided by the Rabi frequency of the last initialize.
    static double mTransversalRelaxationAdim;
    /// Density of atoms, per m^3.
    static double mAtomsNumber;
    static unsigned char mSplitType;
    static unsigned char mRelaxationType;

    /// A new frequency class joining the current atomic data (the defaults for the first
    /// one); the caller holds its reference, the registry another.
    static VT_Bloch* New() { return new VT_Bloch(); }

    /// Sets the level count L and brings every registered object's frequencies and densities
    /// and the class-wide matrices to it (leading values kept, new ones 0). A count above
    /// MAX_LEVELS_NUMBER is refused with a line (false).
    static bool setLevelsNumber(unsigned long n);
    static unsigned long getLevelsNumber() { return mLevelsNumber; }
    /// The level count a model or keyword file gave and that was refused, as the file wrote
    /// it; empty when none was. A run with atoms is refused while it is set; an accepted
    /// setLevelsNumber, or refuseLevelsNumber(""), clears it.
    static void refuseLevelsNumber(const std::string& text) { mRefusedLevelsNumber = text; }
    static const std::string& getRefusedLevelsNumber() { return mRefusedLevelsNumber; }

    // Names of the class-wide settings refused while a file was read.
    static constexpr const char* ITERATIONS_SETTING = "maximum number of iterations";
    static constexpr const char* CONVERGENCE_SETTING = "convergence rate";
    static constexpr const char* BETA_SETTING = "thermal factor mBeta";
    static constexpr const char* TEMPERATURE_SETTING = "temperature";
    static constexpr const char* TRANSVERSE_SETTING = "transverse relaxation rate";
    static constexpr const char* ATOMS_SETTING = "atom density";
    static constexpr const char* SPLIT_SETTING = "split type";
    static constexpr const char* RELAXATION_SETTING = "relaxation type";
    /// Records a class-wide value that a file gave and that was refused, replacing one of the
    /// same name: a run with atoms is refused while it stands; setting the value anew, or
    /// reading another file, removes it.
    static void refuseClassSetting(const RefusedSetting& setting) {
        refuseIn(mRefusedClassSettings, setting);
    }
    static void clearRefusedClassSettings() { mRefusedClassSettings.clear(); }
    static const std::vector<RefusedSetting>& getRefusedClassSettings() {
        return mRefusedClassSettings;
    }

    // Default class-wide objects for the current L; each replaces (and releases) the old one.
    static void initPolarizations();
    static void initLongitudinalRelaxation();
    static void initEquilibriumDensity();
    static void initInitialDensity();

    /// Dipole matrix of field component index (C·m), sized L x L; the dipole scale is
    /// recomputed. An index beyond the number of matrices is refused with a line (false).
    static bool setPolarization(LA_RealMatrix& P, unsigned long index);
    static void addToPolarizations(LA_RealMatrix& P);
    static void removeFromPolarizations(LA_RealMatrix& P);
    static void removeFromPolarizations(unsigned long index);
    /// mPMax = the largest element of the current dipole matrices, at least 0; returned.
    static double updateMaxPolarizationValue();
    static double getMaxPolarizationValue() { return mPMax; }
    /// The class-wide dipole matrices (null before the first object); no reference handed out.
    static COM_Array<LA_RealMatrix>* getPolarizations() { return mPs; }
    static LA_RealMatrix* getPolarization(unsigned long i);

    // Class-wide objects: a setter sizes the object to L, drops the previous one and holds the
    // new one (counted); a reset drops it. Getters hand out no reference (null when missing).
    static void setLongitudinalRelaxation(LA_RealMatrix& W);
    static void resetLongitudinalRelaxation();
    static LA_RealMatrix* getLongitudinalRelaxation() { return mW; }
    static void setInitialDensity(LA_ComplexMatrix& rho);
    static void resetInitialDensity();
    static LA_ComplexMatrix* getInitialDensity() { return mINITIAL_DENSITY; }
    static void setEquilibriumDensity(LA_RealVector& rho);
    static void resetEquilibriumDensity();
    static LA_RealVector* getEquilibriumDensity() { return mRhoE; }

    /// Types by name (case counts; the empty name is type 0). An unknown name prints a
    /// warning, keeps the type and returns false.
    static bool setSplitType(const std::string& name);
    static void setSplitType(unsigned char type) {
        mSplitType = type;
        acceptIn(mRefusedClassSettings, SPLIT_SETTING);
    }
    static unsigned char getSplitType() { return mSplitType; }
    static bool setRelaxationType(const std::string& name);
    static void setRelaxationType(unsigned char type) {
        mRelaxationType = type;
        acceptIn(mRefusedClassSettings, RELAXATION_SETTING);
    }
    static unsigned char getRelaxationType() { return mRelaxationType; }

    static void setIterationsMaxNumber(unsigned long n) {
        mIterationsMaxNumber = n;
        acceptIn(mRefusedClassSettings, ITERATIONS_SETTING);
    }
    static unsigned long getIterationsMaxNumber() { return mIterationsMaxNumber; }
    static void setConvergenceRate(double rate) {
        mConvergenceRate = rate;
        acceptIn(mRefusedClassSettings, CONVERGENCE_SETTING);
    }
    /// The convergence criterion kept: MIN_CONVERGENCE_RATE to MAX_CONVERGENCE_RATE (not a
    /// number gives the lower bound).
    static double limitedConvergenceRate(double rate) {
        return limited(rate, MIN_CONVERGENCE_RATE, MAX_CONVERGENCE_RATE);
    }
    static double getConvergenceRate() { return mConvergenceRate; }
    /// Also sets mBeta = HBAR / (KAPPA * T); at T = 0 (no finite mBeta) mBeta is kept and a
    /// line printed.
    static void setTemperature(double T);
    static double getTemperature() { return mTemperature; }
    static void setTransversalRelaxation(double rate) {
        mTransversalRelaxation = rate;
        acceptIn(mRefusedClassSettings, TRANSVERSE_SETTING);
    }
    static double getTransversalRelaxation() { return mTransversalRelaxation; }
    static void setAtomsNumber(double n) {
        mAtomsNumber = n;
        acceptIn(mRefusedClassSettings, ATOMS_SETTING);
    }
    static double getAtomsNumber() { return mAtomsNumber; }
    /// The registry of every live object, by identity number (null when there is none).
    static const COM_Map<unsigned long, VT_Bloch>* getRegistry() { return mBlochEquations; }

    /// One-way link to the holding problem (counted); the problem's list is not changed.
    void setProblem(VT_Problem& problem);
    void setProblem(VT_Problem* problem);
    /// Leaves the problem, which removes this object from its list.
    void resetProblem();
    VT_Problem* getProblem() const { return mProblem; }

    /// This class's level frequencies (rad/s), sized to L; counted.
    void setLevelsFrequency(LA_RealVector& omega);
    void resetLevelsFrequency();
    LA_RealVector* getLevelsFrequency() const { return mOmega; }

    /// Number of class-wide dipole matrices (one per field component): new ones copy the
    /// previously last matrix, or are L x L zeros.
    void setPolarizationsSize(unsigned long n);

    /// One copy of the initial density per vertex of the problem's grid. False, with a line,
    /// when there is no problem or medium.
    virtual bool initDensities();
    /// Density of vertex index = a copy of density brought to L x L; the list grows with zero
    /// matrices up to index when needed.
    virtual void setDensity(const LA_ComplexMatrix& density, unsigned long index);

    // The densities, one L x L complex matrix per vertex in vertex order, stored contiguously:
    // element (a, b) of vertex i at [(i * L + a) * L + b], L = getDensityLevelsNumber().
    unsigned long getDensitiesNumber() const { return mDensitiesNumber; }
    unsigned long getDensityLevelsNumber() const { return mDensityLevels; }
    std::complex<double>* getDensitiesValues() { return mDensities.data(); }
    const std::complex<double>* getDensitiesValues() const { return mDensities.data(); }
    /// The matrix of vertex i, or null when i is out of range.
    std::complex<double>* getDensityValues(unsigned long i);
    const std::complex<double>* getDensityValues(unsigned long i) const;
    /// out = a copy of the density of vertex i; false (out unchanged) when i is out of range.
    bool getDensity(unsigned long i, LA_ComplexMatrix& out) const;
    /// out = a new copy of every density, in vertex order.
    void getDensities(COM_Array<LA_ComplexMatrix>& out) const;

    /// mRelaxDiag (population relaxation R) and mRelaxNut (coherence damping and rotation N)
    /// from the class-wide rates, mWAdim and this class's frequencies; dimensional (1/s).
    void initLongitudinalRelaxationValues();
    /// The dimensionless set-up of a run: densities reset to the initial density, derived
    /// matrices rebuilt and divided by omegac (the Rabi frequency, rad/s) or muc (the dipole
    /// scale, C·m), mDzeta = muc * mAtomsNumber / EPS0 / Emax. The grid step and the bounds
    /// of the medium are looked up again by the first solver step. False when the densities
    /// cannot be made.
    bool initialize(double omegac, double muc, double Emax);

    // Solvers: one dimensionless time step (t and dt in units of 1 / Rabi frequency) of the
    // densities of the medium's vertices. Each returns false, with a line on standard output,
    // when it cannot take the step (a field of more than one component for the coupled
    // solvers, a model not initialized, densities or fields that do not cover the medium;
    // for "pc" also a vertex whose iteration does not converge); the step is then not taken,
    // except that "pc" keeps the vertices done before the one that failed.
    // The solvers that also advance the field at the medium's vertices (CN_Z, CN_P, pc)
    // advance this class alone with it; the problem's step advances every class together
    // through solveCoupled.
    /// CN_Z, CN_P or pc (method, a VT_Problem method number): the field E at the medium's
    /// vertices and the densities of count classes together, the polarization of class c
    /// weighted by weights[c]. False, with a line, as the solvers below. With
    /// firstNotFiniteE, the loop also looks at the values of E it wrote: the index of the
    /// first that is not finite, E's value count when all are, -1 when it wrote none.
    static bool solveCoupled(unsigned char method, VT_Bloch* const* classes, const double* weights,
                             unsigned long count, VT_Field& E, const VT_Field& B, double t,
                             double dt, long* firstNotFiniteE = nullptr);
    /// "CN_Z": Crank-Nicolson densities, field from the time derivative of the polarization.
    virtual bool solveBlochZiolko(double t, double dt);
    /// "CN_P": Crank-Nicolson densities, field from the change of the polarization.
    virtual bool solveBlochP(double t, double dt);
    /// "pc": as CN_P, with the transverse rate and the level frequencies as relaxation.
    virtual bool solveBlochPredCorr(double t, double dt);
    /// "CN_dtP": Crank-Nicolson densities; the field is left to the field system.
    virtual bool solveBlochCrank(double t, double dt);
    /// "Relax", first half: the coherences, with the field before the field update.
    virtual bool solveBlochRelaxExtraDiag(double t, double dt);
    /// "Relax", second half: the populations through their Crank-Nicolson propagator. The
    /// field's share of their change is taken with the coherences, so Et is not read.
    virtual bool solveBlochRelaxDiag(double t, double dt, const VT_Field& Et);
    /// "Split": field step and relaxation step in the order of mSplitType.
    virtual bool solveBlochSplit(double t, double dt);
    /// Both halves of Relax in the field E as it is before the field update (the population
    /// half reads no field), the class's polarization term between them added, times weight,
    /// to S as addPolarizationTerms does.
    bool relaxStep(const VT_Field& E, double t, double dt, double weight, double* S, bool first);
    /// solveBlochSplit in the field E, the class's polarization term at each medium vertex
    /// then added, times weight, to S as addPolarizationTerms does (S null: not computed).
    bool splitStep(const VT_Field& E, double dt, double weight, double* S, bool first);
    /// Set-up of the split method for the time step dt: the relaxation propagator mExpA and
    /// the dipole-matrix products. False, with a line, for a level count other than 2, 3 or 4
    /// or fewer dipole matrices than field components.
    virtual bool solveBlochSplitInit(double t, double dt);

    /// secundMember(k) = -(dt / mDz) (B(mIFirst + k) - B(mIFirst + k - 1)), the curl term of
    /// the discrete Ampere law at the medium's vertices (one component).
    void computeVTSecundMember(double t, double dt, VT_Field& secundMember);
    /// res(c) = mDzeta Re Tr(P_c M), the time derivative of the polarization that the field
    /// feels apart from the field's own term, from the density of vertex index (res = 0 when
    /// there is none). E is not used.
    void computePolarizationTermAtIndex(unsigned long index, const double* E,
                                        LA_RealVector& res) const;
    /// S[i * d + c] (+)= weight * (the term of component c at vertex i) for every vertex of the
    /// medium, as computePolarizationTermAtIndex gives it; with first the old values are not
    /// read. Nothing when the model is not initialized for the densities.
    void addPolarizationTerms(double weight, double* S, unsigned long d, bool first) const;
    void computePolarizationTerm(const LA_ComplexMatrix& rho, const double* E,
                                 LA_RealVector& res) const;
    /// The term of the first field component.
    double computePolarizationTerm(const LA_ComplexMatrix& rho) const;
    /// M = the Cayley transform (I - A)(I + A)^-1 of A = eps sum_c E_c P_c in closed form, from
    /// the products of solveBlochSplitInit. False (M unchanged) for a level count other than
    /// 2, 3 or 4, with a line, or without those products.
    bool solveBlochSplitInitH(std::complex<double> eps, unsigned long dim, const double* E,
                              LA_ComplexMatrix& M) const;
    /// One relaxation step of length dtSplit applied to rho in place; D (L values) is working
    /// storage. False when the split method is not set up.
    bool solveBlochSplitRn(double dtSplit, LA_ComplexMatrix& rho, LA_RealVector& D);
    /// Extends the dipole-matrix products by one leading factor: s = (d + 1)^k, p = d.
    void computePolarizationsPower(unsigned long s, unsigned long p);

    double getDzeta() const { return mDzeta; }
    double getDz() const { return mDz; }
    long getIFirst() const { return mIFirst; }
    long getILast() const { return mILast; }
    unsigned long getIterMax() const { return mIterMax; }
    // Derived members, valid after initialize (null before); no reference handed out.
    LA_RealMatrix* getLongitudinalRelaxationAdim() const { return mWAdim; }
    LA_RealVector* getLevelsFrequencyAdim() const { return mOmegaAdim; }
    COM_Array<LA_RealMatrix>* getPolarizationsAdim() const { return mPsAdim; }
    LA_RealMatrix* getRelaxDiag() const { return mRelaxDiag; }
    LA_ComplexMatrix* getRelaxNut() const { return mRelaxNut; }
    LA_RealMatrix* getExpA() const { return mExpA; }
    COM_Array<LA_RealMatrix>* getPPower() const { return mPPower; }
    const std::vector<double>& getTrPPower() const { return mTrPPower; }

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

    // Density result files of a run, one per probe vertex, named path + "Rho_Bloch" + indB +
    // "_at_" + the vertex's location number + ".res".
    /// Opens (replacing) one file per vertex, in array order. False when one cannot be
    /// created: a line on standard output, and every file of this object closed again.
    bool initSaving(const std::string& path, const COM_Array<GEO_Vertex>* vertices,
                    unsigned long indB);
    /// Appends the record of the density at grid point nNode at the dimensionless time t to
    /// file nFile: the time, mIterMax, then the real parts of the L x L elements row by row.
    bool save(double t, unsigned long nNode, unsigned long nFile);
    /// Appends to values the real parts of the record of grid point nNode for file nFile:
    /// their count, 0 when no record is written there.
    unsigned long appendRecordValues(unsigned long nNode, unsigned long nFile,
                                     std::vector<double>& values) const;
    /// The open density result files of the run, in probe order.
    VT_ResultFiles& getResultFiles() { return mFiles; }
    /// Closes the files.
    bool closeSaving();

protected:
    VT_Bloch();
    ~VT_Bloch() override;

    /// 1 while the registry holds this object: its reference does not keep the object alive.
    unsigned long getInverseAgregatedObjectsCount() const override;
    /// Leaves the registry.
    void resetInverseAgregatedObjects() override;

    /// Brings every density to L x L (leading block kept, new elements 0).
    void conformDensities(unsigned long L);

    /// The solvers' shared working parts (checks of a step, dispatch on the level count).
    struct Solver;
    /// The kernels of one family of methods, specialized in that family's own file for a tag
    /// type of its own.
    template <class Tag> struct Family;
    /// Looks up the grid step (when withStep) and the bounds of the medium where unknown;
    /// false, with a line, when the problem's grid lacks them.
    bool settleGrid(bool withStep);
    /// solveCoupled of this class alone, in its problem's fields.
    bool solveCoupledAlone(unsigned char method, double t, double dt);
    /// The density of vertex i = matrix M brought to the block size.
    void storeDensity(unsigned long i, const LA_ComplexMatrix& M);

    // Class-wide state kept consistent by the operations above.
    /// Number of levels L of every frequency class.
    static unsigned long mLevelsNumber;
    /// The refused level count as written, or empty.
    static std::string mRefusedLevelsNumber;
    /// The other class-wide values refused while a file was read.
    static std::vector<RefusedSetting> mRefusedClassSettings;
    /// Dipole scale mu_c, C·m: the largest dipole element, at least 0.
    static double mPMax;
    /// Density matrix every vertex starts from, L x L; counted.
    static LA_ComplexMatrix* mINITIAL_DENSITY;
    /// Every live object by identity number; its references are back-links.
    static COM_Map<unsigned long, VT_Bloch>* mBlochEquations;
    /// Longitudinal relaxation rates W(a, e) between levels, 1/s, L x L; counted.
    static LA_RealMatrix* mW;
    /// Dipole matrices, one per field component, C·m, L x L each; counted elements.
    static COM_Array<LA_RealMatrix>* mPs;
    /// Equilibrium vector of the split method, L values; counted.
    static LA_RealVector* mRhoE;

    /// Number of density result files of the last initSaving.
    unsigned long mFilesNumber = 0;
    /// The open density result files, in probe order; none outside a run.
    VT_ResultFiles mFiles;
    /// Most corrector iterations that the last solver step needed at any node.
    unsigned long mIterMax = 0;
    /// First and last vertex of the medium; -1 until a solver step looks them up.
    long mIFirst = -1;
    long mILast = -1;
    /// Coupling of the polarization into the field (dimensionless); 0 until initialize.
    double mDzeta = 0.0;
    /// Dimensionless grid step; -1 until a solver step takes it from the grid.
    double mDz = -1.0;
    /// Traces of the dipole-matrix products of the split method.
    std::vector<double> mTrPPower;
    /// The holding problem; counted.
    VT_Problem* mProblem = nullptr;
    /// mDensitiesNumber blocks of mDensityLevels x mDensityLevels, in vertex order.
    std::vector<std::complex<double>> mDensities;
    unsigned long mDensitiesNumber = 0;
    unsigned long mDensityLevels = 0;
    /// Copy of mW completed by detailed balance, divided by the Rabi frequency; owned.
    LA_RealMatrix* mWAdim = nullptr;
    /// Level frequencies of this class, rad/s, L values; counted.
    LA_RealVector* mOmega = nullptr;
    /// mOmega divided by the Rabi frequency; owned.
    LA_RealVector* mOmegaAdim = nullptr;
    /// The dipole matrices divided by the dipole scale; owned.
    COM_Array<LA_RealMatrix>* mPsAdim = nullptr;
    /// Population relaxation matrix R; owned.
    LA_RealMatrix* mRelaxDiag = nullptr;
    /// Coherence matrix N (damping + i (omega_i - omega_j)), zero diagonal; owned.
    LA_ComplexMatrix* mRelaxNut = nullptr;
    /// Relaxation propagator of the split method; owned.
    LA_RealMatrix* mExpA = nullptr;
    /// Dipole-matrix products of the split method; owned.
    COM_Array<LA_RealMatrix>* mPPower;
    /// The split method's coherence factors exp(-R tau) of the run, for tau =
    /// mSplitFactorsTau (negative: none yet); not stored.
    std::vector<std::complex<double>> mSplitFactors;
    double mSplitFactorsTau = -1.0;
};
