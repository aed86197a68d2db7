// GUI2D_Curve: values, colour link, axis statistics and the painting of one curve.
#include "GUI2D_Curve.h"

#include "COM_Color.h"
#include "GUI2D_AxisStatistics.h"
#include "GUI2D_Plotter.h"
#include "LA_RealVector.h"

#include <algorithm>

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

void GUI2D_Curve::loadFromMetaClass(const MM_Class&) {}

void GUI2D_Curve::saveToMetaClass(MM_Class&) const {}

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
