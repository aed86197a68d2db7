// VT_IncidentFields: the light pulse entering the grid at its left end (seven shapes, amplitude,
// carrier, duration, Courant number) and the dimensionless incident field of each time step.
#pragma once

#include "VT_Object.h"

#include <cstdint>
#include <string>

class LA_RealVector;

class VT_IncidentFields : public VT_Object {
public:
    // Pulse types, in the order of mTypesName.
    static constexpr unsigned char SINUS_TYPE = 0;
    static constexpr unsigned char SIT_TYPE = 1;
    static constexpr unsigned char PACKAGE_TYPE = 2;
    static constexpr unsigned char OSCILL1_TYPE = 3;
    static constexpr unsigned char OSCILL2_TYPE = 4;
    static constexpr unsigned char POMPE_SIT_TYPE = 5;
    static constexpr unsigned char MARCHE_TYPE = 6;
    static constexpr unsigned long mTypesNameLength = 7;
    static const std::string mTypesName[mTypesNameLength];
    /// The items that the field panel's pulse list shows (dictionary keys), by type number.
    static const char* const mTypesLabel[mTypesNameLength];

    /// Makes the single-cycle shapes peak at +-1 (0.99999998 at u = -+1/sqrt(7)).
    static constexpr double OSCILL_FACTOR = -4.201355;

    /// Angular frequency (rad/s) of the carrier of a wave length in metres: 2 pi C / waveLength;
    /// 0 for a wave length that is not positive, which has no finite frequency.
    static double angularFrequency(double waveLength);
    /// The Courant number kept: 0 to 1 (not a number gives 0).
    static double limitedCFL(double cfl) { return limited(cfl, 0.0, 1.0); }

    // Names of the settings refused while a file was read (refuseSetting).
    static constexpr const char* TYPE_SETTING = "incident field type";
    static constexpr const char* FIELD_MAX_SETTING = "pulse maximum";
    static constexpr const char* WAVELENGTH_SETTING = "wavelength";
    static constexpr const char* DURATION_SETTING = "pulse duration";
    static constexpr const char* CFL_SETTING = "Courant number";
    static constexpr const char* CARRIER_SETTING = "carrier frequency";

    /// A new pulse with the default settings; the caller holds its one reference.
    static VT_IncidentFields* New() { return new VT_IncidentFields(); }

    /// Dimensionless carrier and duration for the Rabi frequency rabiFrequency (rad/s); the
    /// pulse is computed afresh from the first step of the run that follows.
    void initialize(double rabiFrequency);
    /// mIField (and mSField, with the envelope shifted by (mCFL - 1) dt / mCFL) at the
    /// dimensionless time t, dim components each (component 1 of a two-component field is 0).
    /// False, with both vectors unchanged, for a type outside 0 to 6.
    bool computeFields(unsigned long dim, double t, double dt);

    /// Selects the type by its name (case counts). An unknown name prints the list of names,
    /// keeps the type and returns false.
    bool setIncidentFieldsType(const std::string& name);
    void setIncidentFieldsType(unsigned char type) {
        mType = type;
        acceptSetting(TYPE_SETTING);
    }
    unsigned char getIncidentFieldsType() const { return mType; }

    /// One-way counted links to the two field vectors.
    void setIncidentField(LA_RealVector& field);
    void setIncidentField(LA_RealVector* field);
    void resetIncidentField();
    LA_RealVector* getIncidentField() const { return mIField; }
    void setMovingIncidentField(LA_RealVector& field);
    void setMovingIncidentField(LA_RealVector* field);
    void resetMovingIncidentField();
    LA_RealVector* getMovingIncidentField() const { return mSField; }

    void setFieldMaxValue(double value) {
        mFieldMaxValue = value;
        acceptSetting(FIELD_MAX_SETTING);
    }
    double getFieldMaxValue() const { return mFieldMaxValue; }
    void setWaveLength(double length) {
        mWaveLength = length;
        acceptSetting(WAVELENGTH_SETTING);
    }
    double getWaveLength() const { return mWaveLength; }
    void setWavePackageDuration(double duration) {
        mWavePackageDuration = duration;
        acceptSetting(DURATION_SETTING);
    }
    double getWavePackageDuration() const { return mWavePackageDuration; }
    double getWavePackageDurationAdim() const { return mWavePackageDurationAdim; }
    void setCFL(double cfl) {
        mCFL = cfl;
        acceptSetting(CFL_SETTING);
    }
    double getCFL() const { return mCFL; }
    void setOmega0(double omega0) {
        mOmega0 = omega0;
        acceptSetting(CARRIER_SETTING);
    }
    double getOmega0() const { return mOmega0; }
    double getOmega0Adim() const { return mOmega0Adim; }
    double getLastTimeFieldsComputation() const { return mLastTimeFieldsComputation; }

    // The shapes at the dimensionless time t; the envelope is taken at t + tOffset, the
    // carrier sin(mOmega0Adim t) at t.
    double sinus(double t) const;
    double SIT(double t, double tOffset) const;
    double package(double t, double tOffset) const;
    double oscill1(double t, double tOffset) const;
    double oscill2(double t, double tOffset) const;
    double pompeSIT(double t, double tOffset) const;
    double marche(double t) const;

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

protected:
    VT_IncidentFields();
    ~VT_IncidentFields() override;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// Value of the current type at the dimensionless time t, envelope shifted by tOffset.
    double shapeValue(double t, double tOffset) const;

    /// Peak amplitude, V/m; the unit of the dimensionless fields.
    double mFieldMaxValue = 8.537e9;
    /// Carrier wavelength, m.
    double mWaveLength = 1.5e-6;
    /// Pulse duration, s.
    double mWavePackageDuration = 1e-13;
    /// Dimensionless duration T = Omega * mWavePackageDuration; 0 until initialize.
    double mWavePackageDurationAdim = 0.0;
    /// Courant number.
    double mCFL = 0.8;
    /// Carrier angular frequency, rad/s (2 pi C / mWaveLength by default).
    double mOmega0 = 1255380424374481.2;
    /// Dimensionless carrier mOmega0 / Omega; 0 until initialize.
    double mOmega0Adim = 0.0;
    /// Dimensionless time of the last computation; -1 for none.
    double mLastTimeFieldsComputation = -1.0;
    unsigned char mType = SIT_TYPE;
    /// Incident field at the last computed time; counted link.
    LA_RealVector* mIField = nullptr;
    /// Incident field with the shifted envelope; counted link.
    LA_RealVector* mSField = nullptr;
};
