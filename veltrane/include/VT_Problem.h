// VT_Problem: the engine's model and driver: numerical settings and components (the medium by a
// one-way link, the field system and the Bloch equations by two-way links), the dimensionless
// set-up of a run, its time loop by each of the six methods, and the result files it writes.
#pragma once

#include "COM_Array.h"
#include "VT_Object.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class COM_Out;
class LA_RealVector;
class VT_Bloch;
class VT_IncidentFields;
class VT_Maxwell;
class VT_Milieu;
class VT_RecordWriter;

class VT_Problem : public VT_Object {
public:
    // Numerical methods.
    static constexpr unsigned char CN_Z_METHOD = 0;
    static constexpr unsigned char CN_P_METHOD = 1;
    static constexpr unsigned char CN_dtP_METHOD = 2;
    static constexpr unsigned char RELAX_METHOD = 3;
    static constexpr unsigned char SPLIT_METHOD = 4;
    static constexpr unsigned char PRED_CORR_METHOD = 5;
    // Frequency distributions.
    static constexpr unsigned char GAUSS_STATISTICAL_METHOD = 0;

    // Statuses of a run; 0 when it completed.
    /// The largest dipole element is zero, so is the Rabi frequency.
    static constexpr int RABBI_FREQUENCY_ERROR = -1;
    /// A result file could not be created.
    static constexpr int RESULT_FILE_ERROR = -2;
    /// The settings cannot make a run: unknown method, refused grid, missing component, or a
    /// pulse maximum, duration, Courant number or time step that is not positive, or any value
    /// of the model that is not a finite number in its domain.
    static constexpr int CONFIGURATION_ERROR = -3;
    /// A coupled method was asked for a field of more than one component.
    static constexpr int FIELD_DIMENSION_ERROR = -4;
    /// The predictor-corrector did not converge at a node.
    static constexpr int CONVERGENCE_ERROR = -5;
    /// The split method cannot treat the level count.
    static constexpr int SPLIT_LEVELS_ERROR = -6;
    /// The model needs more memory than the machine can give a run, or an allocation failed.
    static constexpr int MEMORY_ERROR = -7;
    /// A field or density value became infinite or not a number; the result files hold the
    /// steps before it.
    static constexpr int NON_FINITE_ERROR = -8;

    /// Method names, indexed by method number (the name column of mMethods).
    static constexpr unsigned long mMethodsNameLength = 6;
    static const std::string mMethodsName[mMethodsNameLength];

    /// One numerical method: everything that setting, checking, the time loop, the tests and
    /// the benchmarks read of it.
    struct Method {
        /// The name that keyword files and setMethod(name) use.
        const char* name;
        /// The item that the numerical page's method list shows (a dictionary key).
        const char* label;
        /// The line the time loop prints before its first step.
        const char* line;
        /// True when its Bloch step advances the field at the medium's vertices itself.
        bool updatesField;
        /// True when it treats a field of one component only.
        bool oneComponent;
        /// The line of the refusal of a field of more components.
        const char* dimensionLine;
        /// Progress reports over a run.
        unsigned long reports;
        /// Set-up before the first step, or null: 0 or a negative status.
        int (*prepare)(VT_Problem& problem, double dt);
        /// One time step at the dimensionless time t, the records of the step written through
        /// record (when given) where the method takes them: 0 or a negative status.
        int (*step)(VT_Problem& problem, double t, double dt, bool record);
    };
    /// The methods, indexed by method number.
    static const Method mMethods[mMethodsNameLength];
    /// Frequency distribution names, indexed by distribution number.
    static constexpr unsigned long mStatisticalMethodsNameLength = 1;
    static const std::string mStatisticalMethodsName[mStatisticalMethodsNameLength];

    /// One-way counted link to the medium.
    void setMilieu(VT_Milieu& milieu);
    void resetMilieu();
    VT_Milieu* getMilieu() const { return mMilieu; }

    /// Two-way link: the system's setProblem is called so that it holds the problem back.
    void setMaxwellSystem(VT_Maxwell& maxwell);
    void resetMaxwellSystem();
    VT_Maxwell* getMaxwellSystem() const { return mMaxwell; }

    /// Two-way links, in insertion order; the equation's setProblem / resetProblem is called.
    void addToBlochEquations(VT_Bloch& bloch);
    void removeFromBlochEquations(VT_Bloch& bloch);
    void resetBlochEquations();
    const COM_Array<VT_Bloch>& getBlochEquations() const { return *mBlochEquations; }

    // Names of the settings refused while a file was read (refuseSetting).
    static constexpr const char* STEPS_SETTING = "number of time steps";
    static constexpr const char* METHOD_SETTING = "numerical method";
    static constexpr const char* DISTRIBUTION_SETTING = "frequency distribution";
    static constexpr const char* DELTA_SETTING = "width of the frequency distribution";
    static constexpr const char* MEAN_SETTING = "shift of the frequency distribution";
    /// The refused values of the problem, then of its medium, field system, incident pulse and,
    /// when it has Bloch equations, of the atomic data: those that still stand.
    std::vector<RefusedSetting> getRefusedSettings() const override;

    /// Prefix of every result-file name: a folder path ending with "/".
    void setSavingPath(const std::string& path) { mSavingPath = path; }
    std::string getSavingPath() const { return mSavingPath; }
    /// Physical time step, seconds.
    void setTimeStep(double dt) { mTimeStep = dt; }
    double getTimeStep() const { return mTimeStep; }
    void setMaxTimeStepsNumber(unsigned long n) {
        mMaxTimeStepsNumber = n;
        acceptSetting(STEPS_SETTING);
    }
    unsigned long getMaxTimeStepsNumber() const { return mMaxTimeStepsNumber; }
    /// The step being computed; N + 1 after a run of N steps (1 when N = 0).
    unsigned long getTimeStepNumber() const { return mTimeStepNumber; }
    /// Rabi frequency of the last run, rad/s.
    double getRabiFrequency() const { return mRabiFrequency; }
    /// Dimensionless time step of the last run (Rabi frequency times the time step).
    double getTimeStepAdim() const { return mTimeStepAdim; }
    void setMethod(unsigned char method) {
        mMethod = method;
        acceptSetting(METHOD_SETTING);
    }
    /// The method of that name (exact, case counts). An unknown name prints the list of names,
    /// keeps the method and returns false.
    bool setMethod(const std::string& name);
    unsigned char getMethod() const { return mMethod; }
    void setFrequenciesDistributionMethod(unsigned char method) {
        mStatisticalMethod = method;
        acceptSetting(DISTRIBUTION_SETTING);
    }
    /// As setMethod(name), for the frequency distribution.
    bool setFrequenciesDistributionMethod(const std::string& name);
    unsigned char getFrequenciesDistributionMethod() const { return mStatisticalMethod; }
    /// Width (standard deviation) of the frequency distribution, rad/s.
    void setFrequenciesDistributionDelta(double delta) {
        mDelta = delta;
        acceptSetting(DELTA_SETTING);
    }
    double getFrequenciesDistributionDelta() const { return mDelta; }
    /// Shift of the distribution's mean from the first equation's frequencies, rad/s.
    void setFrequenciesDistributionMean(double mean) {
        mMean = mean;
        acceptSetting(MEAN_SETTING);
    }
    double getFrequenciesDistributionMean() const { return mMean; }

    /// The first Bloch equation's level frequencies handed to generateBlochFrequencies(omega).
    void generateBlochFrequencies();
    /// The first equation takes omega; with the GAUSS distribution every later equation takes
    /// for each level an independent Gaussian draw of mean mMean + omega[i] and deviation
    /// mDelta (rad/s).
    void generateBlochFrequencies(LA_RealVector& omega);

    /// The whole run: the grid, the dimensionless set-up, the snapshot "paramBeforeSolving.xml"
    /// in the working directory, the time loop and its result files under mSavingPath, with
    /// the step numbers reported to out. 0, or one of the negative statuses above.
    virtual int run(COM_Out& out);
    /// run with a sink that prints the reported step numbers on standard output.
    virtual int run();
    /// The checks that refuse a model before a run builds anything: a medium, every value in
    /// its domain, a model that fits in memory. 0, or the negative status of the first refusal,
    /// its line printed and kept as getRunReason.
    int checkBeforeRun();
    /// After a run that returned a negative status, the trace on standard output that named its
    /// reason, as one line (its lines joined by a blank); empty after a complete run.
    std::string getRunReason() const { return mRunReason; }
    /// The same reason in the form the program shows translated; empty when its trace has no
    /// sentence of its own (the program then shows getRunReason).
    const VT_RunReason& getTranslatableRunReason() const { return mTranslatableRunReason; }
    /// The dimensionless set-up of a run on the grid already built: 0, or a negative status.
    virtual int initialize();
    /// The time loop of the chosen method with its snapshot and result files: 0, or a
    /// negative status.
    virtual int solve(COM_Out& out);
    /// The chosen method's set-up before its first step (after initialize): its line, then
    /// its preparation. 0, or a negative status.
    virtual int startSteps();
    /// Step n of the chosen method at the dimensionless time n * getTimeStepAdim(): the field
    /// and every Bloch equation advanced in the method's order; with record, the records of
    /// the step (after a check that its values are finite) written where the method takes
    /// them. 0, or a negative status (the step may then be partly taken).
    virtual int solveStep(unsigned long n, bool record = false);
    /// The weighted polarization term of the step's field update, S[i * d + c] for vertex i and
    /// component c (VT_Maxwell::solveAmpereWithSource), sized to the field; the run's own
    /// storage, zeros where the medium has no vertex.
    double* polarizationSource(unsigned long values);
    /// The records of the step at time t, once its field and densities are checked finite:
    /// 0, or NON_FINITE_ERROR (nothing written).
    /// firstNotFiniteE as VT_RunCheck::checkFinite takes it.
    int recordStep(double t, long firstNotFiniteE = -1);
    /// Writes the probe list and the level frequencies, and opens every per-step file. False
    /// when a file cannot be created: a line on standard output, every file opened closed.
    virtual bool initSaving(const std::string& path);
    /// The records of one step at the dimensionless time t: their values are taken now, and
    /// written, in step order, by a thread of the run's own while the loop goes on.
    virtual bool save(double t);
    /// Writes the records still waiting and closes the per-step files; false when a record or
    /// a file could not be written completely.
    virtual bool closeSaving();

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

protected:
    VT_Problem();
    ~VT_Problem() override;

    /// The references that the field system and the Bloch equations hold back on the problem.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

    /// The checks of the chosen method against the components: 0, or the status (with its
    /// line) of a method number above 5, a coupled method with a field of more than one
    /// component, a split run with a level count it cannot treat, or fewer dipole matrices
    /// than field components.
    int checkMethod() const;
    /// Prints and keeps why the problem, without its field system, its incident field or its
    /// medium (named medium in the line), can not be initialized; CONFIGURATION_ERROR.
    int refuseMissingComponent(const VT_IncidentFields* incident, const char* medium) const;
    /// The body of run: the grid, the set-up and the time loop.
    int runSteps(COM_Out& out);
    /// The last trace's lines, each without blanks at either end, joined by one blank.
    static std::string reasonLine();
    /// The last trace becomes the run's reason, with its translatable form.
    void keepReason();
    void clearReason();

    /// Prefix of every result-file name, a folder path ending with "/".
    std::string mSavingPath = "resultats/";
    /// Not saved: the reason line of the last run's failure, and its translatable form.
    std::string mRunReason;
    VT_RunReason mTranslatableRunReason;
    /// Physical time step, seconds.
    double mTimeStep = 1.0;
    /// Number of the step being computed.
    unsigned long mTimeStepNumber = 0;
    /// Dimensionless time step (Rabi frequency times mTimeStep).
    double mTimeStepAdim = 0.0;
    unsigned long mMaxTimeStepsNumber = 2000;
    /// Rabi frequency, rad/s.
    double mRabiFrequency = 0.0;
    unsigned char mMethod = CN_Z_METHOD;
    /// The time file "tps.res", open from initSaving to closeSaving.
    std::FILE* mFileTPS = nullptr;
    unsigned char mStatisticalMethod = GAUSS_STATISTICAL_METHOD;
    /// Width of the frequency distribution, rad/s.
    double mDelta = 0.0;
    /// Shift of the frequency distribution, rad/s.
    double mMean = 0.0;
    VT_Maxwell* mMaxwell = nullptr;
    /// Owned; counted entries.
    COM_Array<VT_Bloch>* mBlochEquations;
    VT_Milieu* mMilieu = nullptr;

private:
    /// Storage of polarizationSource.
    std::vector<double> mPolarizationSource;
    /// Location numbers of the probes of the running loop, in file order.
    std::vector<unsigned long> mSavingLocations;
    /// Steps whose records are handed to the writer together.
    static constexpr unsigned long RECORD_BLOCK = 64;
    /// Steps between two looks at whether the snapshot's copy has ended (a system call each).
    static constexpr unsigned long COPY_CHECK_STEPS = 32;
    /// Hands the records of the steps taken since the last call to the writer.
    void postRecords();
    /// Formats and writes the records, in step order.
    std::unique_ptr<VT_RecordWriter> mRecordWriter;
    /// The values of the records of the steps not yet handed to the writer, step after step:
    /// the time, then for each probe the count and values of its field record and, for each
    /// Bloch equation, the count, iteration count and values of its density record.
    std::vector<double> mRecordValues;
    unsigned long mRecordedSteps = 0;
};
