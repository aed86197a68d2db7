// Tests of the split-array complex transform against the plain O(N^2) sum of its
// definition, for both exponent signs and many power-of-two lengths.
#include "fht_fft.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Z = std::complex<double>;

// X_k = sum over j of x_j exp(sign 2 pi i j k / N), the angle reduced exactly modulo N.
std::vector<Z> naive(const std::vector<Z>& x, int sign) {
    const std::size_t N = x.size();
    std::vector<Z> X(N);
    for (std::size_t k = 0; k < N; ++k)
        for (std::size_t j = 0; j < N; ++j) {
            const double angle = sign * 2 * std::numbers::pi * double((j * k) % N) / double(N);
            X[k] += x[j] * Z(std::cos(angle), std::sin(angle));
        }
    return X;
}

std::vector<Z> transformed(const std::vector<Z>& x, unsigned long ldn, int is) {
    std::vector<double> fr, fi;
    for (const Z& z : x) {
        fr.push_back(z.real());
        fi.push_back(z.imag());
    }
    fht_fft(fr.data(), fi.data(), ldn, is);
    std::vector<Z> X;
    for (std::size_t k = 0; k < x.size(); ++k)
        X.emplace_back(fr[k], fi[k]);
    return X;
}

TEST(fht_fftTest, MatchesTheDefiningSumForEveryLengthAndSign) {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> uniform(-1, 1);
    for (unsigned long ldn = 0; ldn <= 10; ++ldn) {
        const std::size_t N = std::size_t(1) << ldn;
        std::vector<Z> x(N);
        for (Z& z : x)
            z = {uniform(random), uniform(random)};
        for (int is : {+1, -1}) {
            const std::vector<Z> expected = naive(x, is > 0 ? +1 : -1);
            const std::vector<Z> actual = transformed(x, ldn, is);
            for (std::size_t k = 0; k < N; ++k)
                EXPECT_NEAR(std::abs(actual[k] - expected[k]), 0, 1e-12 * (ldn + 1))
                    << "N = " << N << ", is = " << is << ", k = " << k;
        }
    }
}

TEST(fht_fftTest, PositiveSignPutsTheSecondSampleAtPlusI) {
    // A unit sample at j = 1 gives exp(+2 pi i k / 4): 1, i, -1, -i.
    const std::vector<Z> X = transformed({0, 1, 0, 0}, 2, +1);
    const std::vector<Z> expected = {1, {0, 1}, -1, {0, -1}};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(std::abs(X[k] - expected[k]), 0, 1e-15) << k;
    const std::vector<Z> Y = transformed({0, 1, 0, 0}, 2, -1);
    EXPECT_NEAR(std::abs(Y[1] - Z(0, -1)), 0, 1e-15);
}

TEST(fht_fftTest, IsUnnormalised) {
    const std::vector<Z> X = transformed(std::vector<Z>(8, Z(1, 0)), 3, +1);
    EXPECT_NEAR(std::abs(X[0] - Z(8, 0)), 0, 1e-14);
    for (int k = 1; k < 8; ++k)
        EXPECT_NEAR(std::abs(X[k]), 0, 1e-14);
}

} // namespace
