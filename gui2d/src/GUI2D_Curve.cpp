// GUI2D_Curve: values, colour link, axis statistics and the painting of one curve.
#include "GUI2D_Curve.h"

#include "COM_Color.h"
#include "GUI2D_AxisStatistics.h"
#include "GUI2D_Plotter.h"
#include "LA_RealVector.h"

#include <algorithm>

namespace {
GUI2D_AxisStatistics xStatistics(const GUI2D_Curve& c) {
    return {c.mXMin, c.mXMax, c.mAbsXMax, c.mMinDeltaX, c.mMaxDeltaX, c.mMeanDeltaX};
}
GUI2D_AxisStatistics yStatistics(const GUI2D_Curve& c) {
    return {c.mYMin, c.mYMax, c.mAbsYMax, c.mMinDeltaY, c.mMaxDeltaY, c.mMeanDeltaY};
}
} // namespace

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

void GUI2D_Curve::setXValues(const LA_RealVector& x) {
    if (mX != nullptr)
        mX->Delete();
    mX = LA_RealVector::New(x);
    GUI2D_AxisStatistics s = xStatistics(*this);
    s.compute(mX->getValues(), mX->getDimension());
    mXMin = s.min;
    mXMax = s.max;
    mAbsXMax = s.absMax;
    mMinDeltaX = s.minDelta;
    mMaxDeltaX = s.maxDelta;
    mMeanDeltaX = s.meanDelta;
}

void GUI2D_Curve::setYValues(const LA_RealVector& y) {
    if (mY != nullptr)
        mY->Delete();
    mY = LA_RealVector::New(y);
    GUI2D_AxisStatistics s = yStatistics(*this);
    s.compute(mY->getValues(), mY->getDimension());
    mYMin = s.min;
    mYMax = s.max;
    mAbsYMax = s.absMax;
    mMinDeltaY = s.minDelta;
    mMaxDeltaY = s.maxDelta;
    mMeanDeltaY = s.meanDelta;
}

void GUI2D_Curve::divideValues(LA_RealVector* values, double d, bool isX) {
    if (d == 0.0)
        return;
    if (values != nullptr) {
        double* v = values->getValues();
        for (std::uint32_t i = 0; i < values->getDimension(); ++i)
            v[i] /= d;
    }
    GUI2D_AxisStatistics s = isX ? xStatistics(*this) : yStatistics(*this);
    s.divide(d);
    if (isX) {
        mXMin = s.min;
        mXMax = s.max;
        mAbsXMax = s.absMax;
        mMinDeltaX = s.minDelta;
        mMaxDeltaX = s.maxDelta;
        mMeanDeltaX = s.meanDelta;
    } else {
        mYMin = s.min;
        mYMax = s.max;
        mAbsYMax = s.absMax;
        mMinDeltaY = s.minDelta;
        mMaxDeltaY = s.maxDelta;
        mMeanDeltaY = s.meanDelta;
    }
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
