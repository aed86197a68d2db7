// The transform of the last power-of-two samples of a real vector: copied into split work
// arrays, transformed with the exponent sign +1, copied into the complex result.
#include "MATH_FFT.h"

#include "fht_fft.h"

#include <bit>
#include <vector>

void MATH_FFT::FastFourierTransform(const LA_RealVector& x, std::uint32_t powerOfTwo,
                                    LA_ComplexVector& res) {
    const std::uint32_t dim = x.getDimension();
    if (dim == 0) {
        res.setDimension(0);
        return;
    }
    std::uint32_t p = powerOfTwo;
    if (p >= 32 || (std::uint64_t(1) << p) > dim)
        p = std::bit_width(dim) - 1; // floor(log2 dim)
    const std::uint32_t N = std::uint32_t(1) << p;

    const double* samples = x.getValues() + (dim - N);
    std::vector<double> fr(samples, samples + N);
    std::vector<double> fi(N, 0.0);
    fht_fft(fr.data(), fi.data(), p, +1);

    res.setDimension(N);
    std::complex<double>* out = res.getValues();
    for (std::uint32_t k = 0; k < N; ++k)
        out[k] = {fr[k], fi[k]};
}
