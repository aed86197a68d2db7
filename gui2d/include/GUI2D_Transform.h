// GUI2D_Transform: the computations behind the logarithm and FFT views, apart from any window:
// the texts naming the transform, the starting FFT power, the frequency axis and the
// transformed values of one curve.
#pragma once

#include <string>

class LA_RealVector;

class GUI2D_Transform {
public:
    /// The largest power the tools dialog offers.
    static constexpr unsigned long MAX_POWER = 10;

    /// " " followed by the X part ("LOG(", "FFT(", "X)", and ")" with both), " - " when both
    /// parts are present, and the Y part built the same way.
    static std::string titleText(bool isLogX, bool isLogY, bool isFFTX, bool isFFTY);
    /// " " alone without a transform; otherwise " ", "LOG(" and/or "FFT(", label, ")" and one
    /// more ")" when both are requested.
    static std::string axisLabel(bool isLog, bool isFFT, const std::string& label);
    /// The power the dialog starts with for a plot whose shortest curve has n points:
    /// floor(log2 n), at most MAX_POWER; 0 when n < 1.
    static unsigned long startingPower(unsigned long n);
    /// "(2^p/n) " followed by lastValues, as the dialog's FFT label reads.
    static std::string fftLabel(unsigned long p, unsigned long n, const std::string& lastValues);
    /// The period the frequency axis uses: 1 for 0 or a value that is not finite (an infinite
    /// step would leave no usable axis), the period itself otherwise.
    static double usablePeriod(double period);
    /// m angular frequencies of a spectrum of m samples taken every period, zero frequency in
    /// the middle: step 2 pi / (period m), first value -(m / 2) step.
    static void frequencyAxis(unsigned long m, double period, LA_RealVector& axis);
    /// xs and ys receive the transformed values of the curve (x, y): the FFT moduli of the last
    /// 2^p values of each axis asked for (an FFT of one axis alone centred on the zero
    /// frequency and paired with the frequency axis of the sampling period of the other axis),
    /// then the decimal logarithms asked for, taken once after both transforms.
    static void transformCurve(const LA_RealVector& x, const LA_RealVector& y, bool isLogX,
                               bool isLogY, bool isFFTX, bool isFFTY, unsigned long p,
                               double periodX, double periodY, LA_RealVector& xs,
                               LA_RealVector& ys);
};
