// MATH_FFT: the discrete Fourier transform of a real sample sequence, the spectrum that the
// plotter's FFT tool shows.
#pragma once

#include "COM_Object.h"
#include "LA_ComplexVector.h"
#include "LA_RealVector.h"

#include <cstdint>

class MATH_FFT : public virtual COM_Object {
public:
    static MATH_FFT* New() { return new MATH_FFT(); }

    /// res becomes X_k = sum over j of x[dim - N + j] exp(+2 pi i j k / N), k = 0 .. N-1,
    /// unnormalised and in natural order (index 0 is the zero frequency, the negative
    /// frequencies follow N/2), over the last N = 2^p samples of x, p being powerOfTwo or,
    /// when x is shorter than 2^powerOfTwo, floor(log2 dim). An empty x gives an empty res.
    static void FastFourierTransform(const LA_RealVector& x, std::uint32_t powerOfTwo,
                                     LA_ComplexVector& res);

protected:
    MATH_FFT() { setType("MATH_FFT"); }
    ~MATH_FFT() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
};
