// The incident pulse: its seven shapes, its dimensionless form and its persistence.
#include "VT_IncidentFields.h"

#include "LA_RealVector.h"
#include "MM_Class.h"
#include "VT_Owned.h"

#include <cmath>
#include <cstdint>
#include <numbers>

// Computes the incident pulse at a given time, once as it is and once displaced by a part of the
// time step, and keeps the two results in reference-counted vectors. A run calls initialize first,
// since it turns the carrier and the duration into the dimensionless values the shapes read.
// computeFields then sizes the vectors, skips a time already done and lets shapeValue pick the
// shape from mType. A name's position in this table is the value of its type, so the order must
// follow the type constants.
const std::string VT_IncidentFields::mTypesName[VT_IncidentFields::mTypesNameLength] = {
    "sinus", "SIT", "PACKAGE", "OSCILL1", "OSCILL2", "POMPE_SIT", "MARCHE"};
// Parallel to mTypesName. Types are looked up by name only, so POMPE_SIT is accepted and P-SIT is
// not.
const char* const VT_IncidentFields::mTypesLabel[VT_IncidentFields::mTypesNameLength] = {
    "Sinus", "SIT", "PACKAGE", "OSCILL 1", "OSCILL 2", "P-SIT", "ON"};

double VT_IncidentFields::angularFrequency(double waveLength) {
    // Evaluated as (2 pi C) / waveLength: the digits of every stored carrier depend on it.
    return waveLength > 0 ? 2.0 * std::numbers::pi * C / waveLength : 0.0;
}

VT_IncidentFields::VT_IncidentFields() {
    setType("VT_IncidentFields");
}

VT_IncidentFields::~VT_IncidentFields() {
    resetMovingIncidentField();
    resetIncidentField();
}

// Times are multiplied by rabiFrequency and the carrier is divided by it, so the phase is
// unchanged: with a rabiFrequency of 2, a duration of 3 becomes 6, a carrier of 10 becomes 5, and
// both products are 30. rabiFrequency must not be zero.
void VT_IncidentFields::initialize(double rabiFrequency) {
    mOmega0Adim = mOmega0 / rabiFrequency;
    mWavePackageDurationAdim = rabiFrequency * mWavePackageDuration;
    // A run starts its time again from the first step: a time kept from an earlier run
    // must not pass for the current one.
    mLastTimeFieldsComputation = -1.0;
    print("A_pulse/pi:" + toTraceString(2 * mWavePackageDurationAdim) + "\n");
}

bool VT_IncidentFields::computeFields(unsigned long dim, double t, double dt) {
    const auto size = static_cast<std::uint32_t>(dim);
    bool resized = false;
    if (mIField == nullptr) {
        LA_RealVector* field = LA_RealVector::New(size);
        setIncidentField(*field);
        // setIncidentField has added its own reference, so the creating one can be given up here.
        field->Delete();
    } else if (mIField->getDimension() != size) {
        // Sized to each call: the field update reads dim components.
        mIField->setDimension(size);
        resized = true;
    }
    if (mSField == nullptr) {
        LA_RealVector* field = LA_RealVector::New(size);
        setMovingIncidentField(*field);
        field->Delete();
    } else if (mSField->getDimension() != size) {
        mSField->setDimension(size);
        resized = true;
    }
    // Resized vectors must be filled again even at an unchanged time.
    if (t == mLastTimeFieldsComputation && !resized)
        return true;
    mLastTimeFieldsComputation = t;
    if (mType > MARCHE_TYPE)
        return false;

    // The displacement is 0 for an mCFL of 1; for 0.5 it is -dt, which takes the moving field one
    // step earlier. mCFL must not be zero.
    const double shift = (mCFL - 1.0) * dt / mCFL;
    const double value = shapeValue(t, 0.0);
    const double shifted = shapeValue(t, shift);
    mIField->initValues(value);
    mSField->initValues(shifted);
    // With two components the pulse stays in the first one.
    if (dim == 2) {
        mIField->setValue(1, 0.0);
        mSField->setValue(1, 0.0);
    }
    return true;
}

// tOffset displaces the envelope only; shapes with a carrier sine take it at t. The sinus and
// marche shapes ignore the offset, so both vectors get the same value.
double VT_IncidentFields::shapeValue(double t, double tOffset) const {
    switch (mType) {
    case SINUS_TYPE:
        return sinus(t);
    case SIT_TYPE:
        return SIT(t, tOffset);
    case PACKAGE_TYPE:
        return package(t, tOffset);
    case OSCILL1_TYPE:
        return oscill1(t, tOffset);
    case OSCILL2_TYPE:
        return oscill2(t, tOffset);
    case POMPE_SIT_TYPE:
        return pompeSIT(t, tOffset);
    case MARCHE_TYPE:
        return marche(t);
    default:
        return 0.0;
    }
}

// The match is exact, case included. An unknown name prints the accepted ones and leaves the type
// as it was.
bool VT_IncidentFields::setIncidentFieldsType(const std::string& name) {
    for (unsigned long i = 0; i < mTypesNameLength; ++i) {
        if (mTypesName[i] == name) {
            setIncidentFieldsType(static_cast<unsigned char>(i));
            return true;
        }
    }
    std::string text = "warning incident fields type " + name + " unknown !!\n";
    text += "choose between:\n";
    for (const std::string& type : mTypesName)
        text += "\t" + type + "\n";
    print(text);
    return false;
}

namespace {
// (2 tau - k T) / T: the reduced time of a lobe that starts at tau = (k - 1) T / 2.
double reduced(double tau, double k, double T) {
    // Runs from -1 to 1 over the lobe, with 0 at its middle. For T = 4, k = 3 covers tau from 4 to
    // 8, and tau = 5 gives (10 - 12) / 4 = -0.5.
    return (2.0 * tau - k * T) / T;
}
double square(double x) {
    return x * x;
}
} // namespace

double VT_IncidentFields::sinus(double t) const {
    return std::sin(mOmega0Adim * t);
}

double VT_IncidentFields::SIT(double t, double tOffset) const {
    const double u = reduced(t + tOffset, 1.0, mWavePackageDurationAdim);
    // At the ends of the lobe the envelope is 1 / cosh(10), about 0.00009, so cutting it to 0
    // there makes almost no jump.
    if (std::fabs(u) < 1.0)
        return std::sin(mOmega0Adim * t) / std::cosh(10.0 * u);
    return 0.0;
}

double VT_IncidentFields::package(double t, double tOffset) const {
    const double u = reduced(t + tOffset, 1.0, mWavePackageDurationAdim);
    // The envelope falls smoothly to 0 at both ends: it is 1 at the middle and 0.75^4, about 0.32,
    // at u = 0.5.
    if (std::fabs(u) < 1.0)
        return square(square(1.0 - u * u)) * std::sin(mOmega0Adim * t);
    return 0.0;
}

double VT_IncidentFields::oscill1(double t, double tOffset) const {
    const double u = reduced(t + tOffset, 1.0, mWavePackageDurationAdim);
    if (std::fabs(u) < 1.0) {
        // No carrier here: the odd factor u gives one full swing, 0 at the middle and of opposite
        // sign in the two halves.
        const double a = 1.0 - u * u;
        return OSCILL_FACTOR * u * square(a) * a;
    }
    return 0.0;
}

double VT_IncidentFields::oscill2(double t, double tOffset) const {
    const double u = reduced(t + tOffset, 1.0, mWavePackageDurationAdim);
    if (std::fabs(u) < 1.0) {
        const double a = 1.0 - u * u;
        return OSCILL_FACTOR * u * square(a) * a;
    }
    // k = 7 places the second swing from 3T to 4T, so the field rests at 0 for two durations in
    // between.
    const double v = reduced(t + tOffset, 7.0, mWavePackageDurationAdim);
    if (std::fabs(v) < 1.0) {
        const double a = 1.0 - v * v;
        return OSCILL_FACTOR * v * square(a) * a;
    }
    return 0.0;
}

double VT_IncidentFields::pompeSIT(double t, double tOffset) const {
    const double u = reduced(t + tOffset, 1.0, mWavePackageDurationAdim);
    if (std::fabs(u) < 1.0)
        return std::sin(mOmega0Adim * t) / std::cosh(10.0 * u);
    // k = 3 places the second lobe right after the first, from T to 2T, with an envelope peak of 1
    // / 2.5 = 0.4.
    const double w = reduced(t + tOffset, 3.0, mWavePackageDurationAdim);
    if (std::fabs(w) < 1.0)
        return std::sin(mOmega0Adim * t) / (2.5 * std::cosh(10.0 * w));
    return 0.0;
}

double VT_IncidentFields::marche(double t) const {
    return t > mWavePackageDurationAdim ? 1.0 : 0.0;
}

void VT_IncidentFields::setIncidentField(LA_RealVector& field) {
    // Without this return, the reset below could destroy the very vector that is being set.
    if (mIField == &field)
        return;
    resetIncidentField();
    mIField = &field;
    mIField->addReference(this);
}

void VT_IncidentFields::setIncidentField(LA_RealVector* field) {
    if (field == nullptr)
        resetIncidentField();
    else
        setIncidentField(*field);
}

void VT_IncidentFields::resetIncidentField() {
    if (mIField == nullptr)
        return;
    LA_RealVector* old = mIField;
    // Cleared before the reference is given up, so that nothing run by subReference can find the
    // old pointer here.
    mIField = nullptr;
    old->subReference(this);
}

void VT_IncidentFields::setMovingIncidentField(LA_RealVector& field) {
    if (mSField == &field)
        return;
    resetMovingIncidentField();
    mSField = &field;
    mSField->addReference(this);
}

void VT_IncidentFields::setMovingIncidentField(LA_RealVector* field) {
    if (field == nullptr)
        resetMovingIncidentField();
    else
        setMovingIncidentField(*field);
}

void VT_IncidentFields::resetMovingIncidentField() {
    if (mSField == nullptr)
        return;
    LA_RealVector* old = mSField;
    mSField = nullptr;
    old->subReference(this);
}

void VT_IncidentFields::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mFieldMaxValue", mFieldMaxValue);
    mclass.addAttributeToMetaFields("mWaveLength", mWaveLength);
    mclass.addAttributeToMetaFields("mWavePackageDuration", mWavePackageDuration);
    mclass.addAttributeToMetaFields("mWavePackageDurationAdim", mWavePackageDurationAdim);
    mclass.addAttributeToMetaFields("mCFL", mCFL);
    mclass.addAttributeToMetaFields("mOmega0", mOmega0);
    mclass.addAttributeToMetaFields("mOmega0Adim", mOmega0Adim);
    mclass.addAttributeToMetaFields("mLastTimeFieldsComputation", mLastTimeFieldsComputation);
    mclass.addAttributeToMetaFields("mType", mType);
    mclass.addAssociationToMetaFields("mIField", mIField);
    mclass.addAssociationToMetaFields("mSField", mSField);
}

void VT_IncidentFields::loadFromMetaClass(const MM_Class& mclass) {
    const auto real = [&](const char* field, const char* setting, double& member) {
        // When readReal returns nothing, the member keeps its present value.
        if (const auto x = readReal(mclass, field, setting, false, mRefusedSettings))
            member = *x;
    };
    real("mFieldMaxValue", FIELD_MAX_SETTING, mFieldMaxValue);
    real("mWaveLength", WAVELENGTH_SETTING, mWaveLength);
    real("mWavePackageDuration", DURATION_SETTING, mWavePackageDuration);
    // The dimensionless values are made again by every run.
    mclass.getAttributeFromMetaFields("mWavePackageDurationAdim", &mWavePackageDurationAdim);
    real("mCFL", CFL_SETTING, mCFL);
    real("mOmega0", CARRIER_SETTING, mOmega0);
    mclass.getAttributeFromMetaFields("mOmega0Adim", &mOmega0Adim);
    mclass.getAttributeFromMetaFields("mLastTimeFieldsComputation", &mLastTimeFieldsComputation);
    // The upper bound keeps the type inside the name tables and lets the cast lose nothing.
    if (const auto n =
            readCount(mclass, "mType", TYPE_SETTING, 0, mTypesNameLength - 1, mRefusedSettings))
        mType = static_cast<unsigned char>(*n);
    // The reference that comes with the linked vector is given up once setIncidentField holds its
    // own. With no linked vector, the present one stays.
    if (auto* field = vt_owned::linked<LA_RealVector>(mclass, "mIField", "LA_RealVector")) {
        setIncidentField(*field);
        field->Delete();
    }
    if (auto* field = vt_owned::linked<LA_RealVector>(mclass, "mSField", "LA_RealVector")) {
        setMovingIncidentField(*field);
        field->Delete();
    }
}
