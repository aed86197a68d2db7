// The transform of 2^16 real samples, as the plotter's FFT tool asks for it.
#include "LA_ComplexVector.h"
#include "LA_RealVector.h"
#include "MATH_FFT.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void fastFourierTransform(benchmark::State& state) {
    const auto p = static_cast<std::uint32_t>(state.range(0));
    // The argument is the exponent: 16 gives 1 << 16 = 65536 samples, and p must stay below 32 for
    // the shift to be defined.
    const std::uint32_t N = std::uint32_t(1) << p;
    LA_RealVector* x = LA_RealVector::New(N);
    LA_ComplexVector* res = LA_ComplexVector::New(0);
    for (std::uint32_t j = 0; j < N; ++j)
        (*x)[j] = std::sin(0.01 * j) + 0.5 * std::cos(0.37 * j);
    // Only this loop is timed, so filling x costs nothing here; every pass reuses res.
    for (auto _ : state) {
        MATH_FFT::FastFourierTransform(*x, p, *res);
        benchmark::DoNotOptimize(res->getValues());
    }
    // Items are input samples, 65536 per pass.
    state.SetItemsProcessed(state.iterations() * N);
    x->Delete();
    res->Delete();
}

BENCHMARK(fastFourierTransform)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
