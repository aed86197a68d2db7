// GUI2D_Curve: values, colour link, axis statistics and the painting of one curve.
#include "GUI2D_Curve.h"

#include "COM_Color.h"
#include "GUI2D_AxisStatistics.h"
#include "GUI2D_PlotText.h"
#include "GUI2D_Plotter.h"
#include "LA_RealVector.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "MM_Package.h"

#include <algorithm>
#include <cstdint>
#include <vector>

GUI2D_Curve::GUI2D_Curve()
    : mName("Curve"), mIsShown(true), mAbsXMax(-1.0), mAbsYMax(-1.0), mXMax(-1.0), mYMax(-1.0),
      mXMin(1.0), mYMin(1.0), mMinDeltaX(0.0), mMinDeltaY(0.0), mMaxDeltaX(0.0), mMaxDeltaY(0.0),
      mMeanDeltaX(0.0), mMeanDeltaY(0.0) {
    setType("GUI2D_Curve");
}

GUI2D_Curve::~GUI2D_Curve() {
    if (mX != nullptr)
        mX->Delete();
    if (mY != nullptr)
        mY->Delete();
    resetColor();
}

namespace {
/// The association name -> values, the vector stored as its own class with each element
/// divided by absMax (undivided when absMax is 0), so that stored values lie in [-1, 1]. The
/// class takes the identity of the curve's vector: two saves of one curve write one document.
void saveValues(MM_Class& mclass, const std::string& name, const LA_RealVector& values,
                double absMax) {
    MM_Field* field = MM_Field::New(name);
    mclass.addToMetaFields(*field);
    field->setMetaValues(values);
    field->Delete();
    MM_Package* package = mclass.getMetaPackage();
    if (package == nullptr)
        return;
    MM_Class* vectorClass = MM_Class::New(values);
    if (package->addToMetaClasses(*vectorClass)) {
        const std::uint32_t n = values.getDimension();
        std::vector<double> stored(values.getValues(), values.getValues() + n);
        if (absMax != 0.0)
            for (double& v : stored)
                v /= absMax;
        vectorClass->addAttributeToMetaFields("mDimension", n);
        vectorClass->addAttributeToMetaFields("mValues", stored);
    }
    vectorClass->Delete();
}

/// The vector named by the association, its elements multiplied by absMax (unless 0); an
/// empty vector when the field, its value or the vector is missing.
LA_RealVector* loadValues(const MM_Class& mclass, const std::string& name, double absMax) {
    LA_RealVector* values = nullptr;
    if (mclass.getFromMetaFields(name) != nullptr) {
        MM_Object* object = mclass.getAssociationFromMetaFields(name);
        if (auto* vector = dynamic_cast<LA_RealVector*>(object))
            values = LA_RealVector::New(*vector);
        if (object != nullptr)
            object->Delete();
    }
    if (values == nullptr)
        return LA_RealVector::New(0);
    if (absMax != 0.0) {
        double* v = values->getValues();
        for (std::uint32_t i = 0; i < values->getDimension(); ++i)
            v[i] *= absMax;
    }
    return values;
}
} // namespace

void GUI2D_Curve::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mName", mName);
    mclass.addAttributeToMetaFields("mIsShown", mIsShown);
    if (mX != nullptr)
        saveValues(mclass, "mX", *mX, mAbsXMax);
    if (mY != nullptr)
        saveValues(mclass, "mY", *mY, mAbsYMax);
    mclass.addAttributeToMetaFields("mAbsXMax", mAbsXMax);
    mclass.addAttributeToMetaFields("mAbsYMax", mAbsYMax);
    mclass.addAttributeToMetaFields("mColor",
                                    mColor != nullptr ? mColor->toString() : std::string());
}

void GUI2D_Curve::loadFromMetaClass(const MM_Class& mclass) {
    if (mX != nullptr)
        mX->Delete();
    if (mY != nullptr)
        mY->Delete();
    mX = mY = nullptr;
    mAbsXMax = 1.0;
    mAbsYMax = 1.0;
    mclass.getAttributeFromMetaFields("mName", &mName);
    mclass.getAttributeFromMetaFields("mIsShown", &mIsShown);
    mclass.getAttributeFromMetaFields("mAbsXMax", &mAbsXMax);
    mclass.getAttributeFromMetaFields("mAbsYMax", &mAbsYMax);
    LA_RealVector* x = loadValues(mclass, "mX", mAbsXMax);
    setXValues(*x);
    x->Delete();
    LA_RealVector* y = loadValues(mclass, "mY", mAbsYMax);
    setYValues(*y);
    y->Delete();
    // A colour that is missing or cannot be read gives black: the curve must be drawn in some
    // colour, and black shows on the white plot.
    std::string text;
    mclass.getAttributeFromMetaFields("mColor", &text);
    int red = 0, green = 0, blue = 0;
    if (!GUI2D_PlotText::parseCurveColor(text, red, green, blue))
        red = green = blue = 0;
    resetColor();
    COM_Color* color = COM_Color::New(red, green, blue);
    setColor(*color);
    color->Delete();
}

void GUI2D_Curve::setColor(COM_Color& color) {
    if (&color == mColor)
        return;
    resetColor();
    mColor = &color;
    color.addReference(this);
}

void GUI2D_Curve::setColor(COM_Color* color) {
    if (color == nullptr)
        resetColor();
    else
        setColor(*color);
}

void GUI2D_Curve::resetColor() {
    if (mColor == nullptr)
        return;
    COM_Color* old = mColor;
    mColor = nullptr;
    old->subReference(this);
}

GUI2D_AxisStatistics GUI2D_Curve::statistics(bool isX) const {
    if (isX)
        return {mXMin, mXMax, mAbsXMax, mMinDeltaX, mMaxDeltaX, mMeanDeltaX};
    return {mYMin, mYMax, mAbsYMax, mMinDeltaY, mMaxDeltaY, mMeanDeltaY};
}

void GUI2D_Curve::setStatistics(bool isX, const GUI2D_AxisStatistics& s) {
    (isX ? mXMin : mYMin) = s.min;
    (isX ? mXMax : mYMax) = s.max;
    (isX ? mAbsXMax : mAbsYMax) = s.absMax;
    (isX ? mMinDeltaX : mMinDeltaY) = s.minDelta;
    (isX ? mMaxDeltaX : mMaxDeltaY) = s.maxDelta;
    (isX ? mMeanDeltaX : mMeanDeltaY) = s.meanDelta;
}

void GUI2D_Curve::setValues(const LA_RealVector& values, bool isX) {
    LA_RealVector*& member = isX ? mX : mY;
    if (member != nullptr)
        member->Delete();
    member = LA_RealVector::New(values);
    GUI2D_AxisStatistics s = statistics(isX);
    s.compute(member->getValues(), member->getDimension());
    setStatistics(isX, s);
}

void GUI2D_Curve::setXValues(const LA_RealVector& x) {
    setValues(x, true);
}

void GUI2D_Curve::setYValues(const LA_RealVector& y) {
    setValues(y, false);
}

void GUI2D_Curve::divideValues(LA_RealVector* values, double d, bool isX) {
    if (d == 0.0)
        return;
    if (values != nullptr) {
        double* v = values->getValues();
        for (std::uint32_t i = 0; i < values->getDimension(); ++i)
            v[i] /= d;
    }
    GUI2D_AxisStatistics s = statistics(isX);
    s.divide(d);
    setStatistics(isX, s);
}

void GUI2D_Curve::divideXValues(double d) {
    divideValues(mX, d, true);
}

void GUI2D_Curve::divideYValues(double d) {
    divideValues(mY, d, false);
}

unsigned long GUI2D_Curve::getPointsNumber() const {
    if (mX == nullptr || mY == nullptr)
        return 0;
    return std::min(mX->getDimension(), mY->getDimension());
}

void GUI2D_Curve::draw(GUI2D_Plotter& plotter) {
    if (!mIsShown)
        return;
    if (mColor != nullptr) {
        plotter.setPen(*mColor, GUI2D_DrawPanel::SOLID_LINE);
        plotter.setBrush(*mColor, GUI2D_DrawPanel::NO_BRUSH);
    }
    const unsigned long n = getPointsNumber();
    if (n == 0)
        return;
    const double* x = mX->getValues();
    const double* y = mY->getValues();
    plotter.moveTo(x[0], y[0]);
    for (unsigned long i = 1; i < n; ++i)
        plotter.lineTo(x[i], y[i]);
}
