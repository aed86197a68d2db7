// GUI2D_Transform: texts, frequency axis and per-curve values of the logarithm and FFT views.
#include "GUI2D_Transform.h"

#include "LA_ComplexVector.h"
#include "LA_RealVector.h"
#include "MATH_FFT.h"

#include <cmath>
#include <vector>

namespace {
const double TWO_PI = 6.283185307179586;

std::string part(bool isLog, bool isFFT, const std::string& inner) {
    std::string text;
    if (isLog)
        text += "LOG(";
    if (isFFT)
        text += "FFT(";
    text += inner + ")";
    if (isLog && isFFT)
        text += ")";
    return text;
}

/// The moduli of the FFT of the last 2^p values of values (fewer when values is shorter).
void spectrum(const LA_RealVector& values, unsigned long p, LA_RealVector& moduli) {
    LA_ComplexVector* fft = LA_ComplexVector::New(0);
    MATH_FFT::FastFourierTransform(values, static_cast<std::uint32_t>(p), *fft);
    fft->vabs(moduli);
    fft->Delete();
}
} // namespace

std::string GUI2D_Transform::titleText(bool isLogX, bool isLogY, bool isFFTX, bool isFFTY) {
    std::string text = " ";
    const bool hasX = isLogX || isFFTX;
    const bool hasY = isLogY || isFFTY;
    if (hasX)
        text += part(isLogX, isFFTX, "X");
    if (hasX && hasY)
        text += " - ";
    if (hasY)
        text += part(isLogY, isFFTY, "Y");
    return text;
}

std::string GUI2D_Transform::axisLabel(bool isLog, bool isFFT, const std::string& label) {
    if (!isLog && !isFFT)
        return " ";
    return " " + part(isLog, isFFT, label);
}

unsigned long GUI2D_Transform::startingPower(unsigned long n) {
    unsigned long p = 0;
    while (p < MAX_POWER && (2UL << p) <= n)
        ++p;
    return p;
}

std::string GUI2D_Transform::fftLabel(unsigned long p, unsigned long n,
                                      const std::string& lastValues) {
    const unsigned long count = p < 63 ? 1UL << p : 0;
    return "(" + std::to_string(count) + "/" + std::to_string(n) + ") " + lastValues;
}

double GUI2D_Transform::usablePeriod(double period) {
    return period == 0.0 || !std::isfinite(period) ? 1.0 : period;
}

void GUI2D_Transform::frequencyAxis(unsigned long m, double period, LA_RealVector& axis) {
    axis.setDimension(static_cast<std::uint32_t>(m));
    if (m == 0)
        return;
    const double step = TWO_PI / (usablePeriod(period) * static_cast<double>(m));
    const double first = -static_cast<double>(m / 2) * step;
    // Each value from its index, so that no rounding accumulates along a long axis.
    for (unsigned long i = 0; i < m; ++i)
        axis[static_cast<int>(i)] = first + static_cast<double>(i) * step;
}

void GUI2D_Transform::transformCurve(const LA_RealVector& x, const LA_RealVector& y, bool isLogX,
                                     bool isLogY, bool isFFTX, bool isFFTY, unsigned long p,
                                     double periodX, double periodY, LA_RealVector& xs,
                                     LA_RealVector& ys) {
    // Beyond 2^30 values no curve fits in memory: a larger power takes what the curve holds.
    if (p > 30)
        p = 30;
    xs.setValues(std::vector<double>(x.getValues(), x.getValues() + x.getDimension()));
    ys.setValues(std::vector<double>(y.getValues(), y.getValues() + y.getDimension()));
    if (isFFTX) {
        spectrum(x, p, xs);
        if (!isFFTY) {
            xs.shift();
            frequencyAxis(xs.getDimension(), periodY, ys);
        }
    }
    if (isFFTY) {
        spectrum(y, p, ys);
        if (!isFFTX) {
            ys.shift();
            frequencyAxis(ys.getDimension(), periodX, xs);
        }
    }
    // The logarithms come last, so that a logarithm of x asked for with a spectrum of y alone
    // applies to the frequency axis that the title names.
    if (isLogX)
        xs.log10Transform();
    if (isLogY)
        ys.log10Transform();
}
