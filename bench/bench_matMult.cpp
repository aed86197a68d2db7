// Matrix-vector products as the engine forms them: an n x n matrix times an n x 1 matrix
// through matMult, real and complex, into a result that keeps its size between calls.
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"

#include <benchmark/benchmark.h>
#include <complex>

namespace {

template <class Matrix> void matrixVector(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    Matrix* A = Matrix::New(n, n);
    Matrix* x = Matrix::New(n, 1);
    Matrix* y = Matrix::New(n, 1);
    for (std::uint32_t i = 0; i < n; ++i) {
        x->setValue(i, 0, 1.0 / (i + 1));
        for (std::uint32_t j = 0; j < n; ++j)
            A->setValue(i, j, double(i) - double(j));
    }
    for (auto _ : state) {
        A->matMult(*x, *y);
        benchmark::DoNotOptimize(y->getValues());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(n) * n);
    A->Delete();
    x->Delete();
    y->Delete();
}

BENCHMARK(matrixVector<LA_RealMatrix>)->Arg(4)->Arg(16)->Arg(256);
BENCHMARK(matrixVector<LA_ComplexMatrix>)->Arg(4)->Arg(16)->Arg(256);

} // namespace
