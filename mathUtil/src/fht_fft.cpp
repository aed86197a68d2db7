// The complex transform on split arrays through FFTW. The parts are gathered into one
// interleaved, aligned buffer and transformed in place there: FFTW runs that layout several
// times faster than split arrays. Plans cost as much as a transform to make, so each length
// and sign is planned once per process and kept.
#include "fht_fft.h"

#include <cstddef>
#include <cstdio>
#include <fftw3.h>
#include <map>
#include <utility>

namespace {

// The plans made so far and the buffer they run on. FFTW's sign -1 is exp(-...), +1
// (FFTW_BACKWARD) exp(+...), both unnormalised.
class FFTWPlans {
public:
    FFTWPlans() = default;
    FFTWPlans(const FFTWPlans&) = delete;
    FFTWPlans& operator=(const FFTWPlans&) = delete;
    ~FFTWPlans() {
        for (auto& entry : mPlans)
            fftw_destroy_plan(entry.second);
        fftw_free(mBuffer);
        fftw_cleanup();
    }

    /// A buffer of at least n complex values, aligned as every plan here expects; null when
    /// it cannot be had.
    fftw_complex* buffer(std::ptrdiff_t n) {
        if (n > mCapacity) {
            fftw_free(mBuffer);
            mBuffer = fftw_alloc_complex(static_cast<std::size_t>(n));
            mCapacity = mBuffer != nullptr ? n : 0;
        }
        return mBuffer;
    }

    /// The in-place plan of length 2^ldn and the given sign, made on first use; null when FFTW
    /// cannot plan it.
    fftw_plan plan(unsigned long ldn, int sign) {
        const auto key = std::make_pair(ldn, sign);
        auto found = mPlans.find(key);
        if (found != mPlans.end())
            return found->second;
        fftw_iodim64 dim;
        dim.n = std::ptrdiff_t(1) << ldn;
        dim.is = 1;
        dim.os = 1;
        // FFTW_ESTIMATE plans without writing to the buffer, which may hold the input.
        fftw_plan made =
            fftw_plan_guru64_dft(1, &dim, 0, nullptr, mBuffer, mBuffer, sign, FFTW_ESTIMATE);
        if (made != nullptr)
            mPlans.emplace(key, made);
        return made;
    }

private:
    std::map<std::pair<unsigned long, int>, fftw_plan> mPlans;
    fftw_complex* mBuffer = nullptr;
    std::ptrdiff_t mCapacity = 0;
};

} // namespace

void fht_fft(double* fr, double* fi, unsigned long ldn, int is) {
    // The interleaved buffer takes 16 bytes per value: keep 2^ldn of them addressable.
    if (ldn >= 8 * sizeof(std::ptrdiff_t) - 5) {
        std::printf("fht_fft: a transform of length 2^%lu is too long.\n", ldn);
        return;
    }
    static FFTWPlans plans;
    const std::ptrdiff_t n = std::ptrdiff_t(1) << ldn;
    fftw_complex* data = plans.buffer(n);
    if (data == nullptr) {
        std::printf("fht_fft: no memory for a transform of length 2^%lu.\n", ldn);
        return;
    }
    for (std::ptrdiff_t j = 0; j < n; ++j) {
        data[j][0] = fr[j];
        data[j][1] = fi[j];
    }
    const fftw_plan plan = plans.plan(ldn, is > 0 ? FFTW_BACKWARD : FFTW_FORWARD);
    if (plan == nullptr) {
        std::printf("fht_fft: no transform of length 2^%lu could be planned.\n", ldn);
        return;
    }
    fftw_execute_dft(plan, data, data);
    for (std::ptrdiff_t j = 0; j < n; ++j) {
        fr[j] = data[j][0];
        fi[j] = data[j][1];
    }
}
