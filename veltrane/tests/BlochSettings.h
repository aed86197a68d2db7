// VT_Bloch's class-wide settings (solver limits, temperature, relaxation, atoms, split and
// relaxation types, level count): taken when a test starts and put back when it ends, with no
// refusal of a value read from a file left, so that no test hands its atomic settings to the
// next one. The engine's and the application's fixtures both hold one.
#pragma once

#include "VT_Bloch.h"

class BlochSettings {
public:
    void take() {
        mIterationsMaxNumber = VT_Bloch::mIterationsMaxNumber;
        mConvergenceRate = VT_Bloch::mConvergenceRate;
        mBeta = VT_Bloch::mBeta;
        mTemperature = VT_Bloch::mTemperature;
        mTransversalRelaxation = VT_Bloch::mTransversalRelaxation;
        mTransversalRelaxationAdim = VT_Bloch::mTransversalRelaxationAdim;
        mAtomsNumber = VT_Bloch::mAtomsNumber;
        mSplitType = VT_Bloch::mSplitType;
        mRelaxationType = VT_Bloch::mRelaxationType;
        mLevelsNumber = VT_Bloch::getLevelsNumber();
    }

    void restore() const {
        VT_Bloch::mIterationsMaxNumber = mIterationsMaxNumber;
        VT_Bloch::mConvergenceRate = mConvergenceRate;
        VT_Bloch::mBeta = mBeta;
        VT_Bloch::mTemperature = mTemperature;
        VT_Bloch::mTransversalRelaxation = mTransversalRelaxation;
        VT_Bloch::mTransversalRelaxationAdim = mTransversalRelaxationAdim;
        VT_Bloch::mAtomsNumber = mAtomsNumber;
        VT_Bloch::mSplitType = mSplitType;
        VT_Bloch::mRelaxationType = mRelaxationType;
        VT_Bloch::setLevelsNumber(mLevelsNumber);
        VT_Bloch::clearRefusedClassSettings();
    }

private:
    unsigned long mIterationsMaxNumber = 0;
    double mConvergenceRate = 0, mBeta = 0, mTemperature = 0, mTransversalRelaxation = 0,
           mTransversalRelaxationAdim = 0, mAtomsNumber = 0;
    unsigned char mSplitType = 0, mRelaxationType = 0;
    unsigned long mLevelsNumber = 0;
};
