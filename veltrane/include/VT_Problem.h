// VT_Problem: the engine's model: numerical settings and components, the medium (one-way link),
// the field system and the Bloch equations (two-way links, each end counting the other).
#pragma once

#include "COM_Array.h"
#include "VT_Object.h"

#include <string>

class VT_Bloch;
class VT_Maxwell;
class VT_Milieu;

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
    /// Status of a run whose Rabi frequency is null (largest dipole element zero).
    static constexpr int RABBI_FREQUENCY_ERROR = -1;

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

    void setSavingPath(const std::string& path) { mSavingPath = path; }
    std::string getSavingPath() const { return mSavingPath; }
    /// Physical time step, seconds.
    void setTimeStep(double dt) { mTimeStep = dt; }
    double getTimeStep() const { return mTimeStep; }
    void setMaxTimeStepsNumber(unsigned long n) { mMaxTimeStepsNumber = n; }
    unsigned long getMaxTimeStepsNumber() const { return mMaxTimeStepsNumber; }
    unsigned long getTimeStepNumber() const { return mTimeStepNumber; }
    /// Rabi frequency of the last run, rad/s.
    double getRabiFrequency() const { return mRabiFrequency; }
    void setMethod(unsigned char method) { mMethod = method; }
    unsigned char getMethod() const { return mMethod; }
    void setFrequenciesDistributionMethod(unsigned char method) { mStatisticalMethod = method; }
    unsigned char getFrequenciesDistributionMethod() const { return mStatisticalMethod; }
    /// Width (standard deviation) of the frequency distribution, rad/s.
    void setFrequenciesDistributionDelta(double delta) { mDelta = delta; }
    double getFrequenciesDistributionDelta() const { return mDelta; }
    /// Shift of the distribution's mean from the first equation's frequencies, rad/s.
    void setFrequenciesDistributionMean(double mean) { mMean = mean; }
    double getFrequenciesDistributionMean() const { return mMean; }

protected:
    VT_Problem();
    ~VT_Problem() override;

    /// The references that the field system and the Bloch equations hold back on the problem.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

    /// Prefix of every result-file name, a folder path ending with "/".
    std::string mSavingPath = "resultats/";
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
    unsigned char mStatisticalMethod = GAUSS_STATISTICAL_METHOD;
    double mDelta = 0.0;
    double mMean = 0.0;
    VT_Maxwell* mMaxwell = nullptr;
    /// Owned; counted entries.
    COM_Array<VT_Bloch>* mBlochEquations;
    VT_Milieu* mMilieu = nullptr;
};
