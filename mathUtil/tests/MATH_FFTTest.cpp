// Tests of the transform of real samples: which samples are taken, the length chosen, the
// sign and scale of the result, and the symmetry of a real sequence's spectrum.
#include "MATH_FFT.h"
#include "LA_ComplexVector.h"
#include "LA_RealVector.h"
#include "LeakCheckedTest.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Z = std::complex<double>;

// Runs MATH_FFT on one input and one result vector that all transforms of a test share, so each
// call must replace what the previous one left. The results are compared with naive, which sums
// the definition directly, or with spectra known by hand. Both vectors are released before the
// base TearDown runs.
class MATH_FFTTest : public LeakCheckedTest {
protected:
    void SetUp() override {
        LeakCheckedTest::SetUp();
        mX = LA_RealVector::New(0);
        mRes = LA_ComplexVector::New(3); // a previous content, replaced by every transform
        mRes->initValues(Z(9, 9));
    }
    void TearDown() override {
        mX->Delete();
        mRes->Delete();
        LeakCheckedTest::TearDown();
    }

    // Returns a copy of the spectrum, while mX keeps the samples so that a test can check that
    // they were not altered.
    std::vector<Z> transform(const std::vector<double>& x, std::uint32_t p) {
        mX->setValues(x);
        MATH_FFT::FastFourierTransform(*mX, p, *mRes);
        return std::vector<Z>(mRes->getValues(), mRes->getValues() + mRes->getDimension());
    }

    LA_RealVector* mX = nullptr;
    LA_ComplexVector* mRes = nullptr;
};

// Reference: X_k = sum over j of s_j exp(+2 pi i j k / N) over the samples s.
std::vector<Z> naive(const std::vector<double>& s) {
    const std::size_t N = s.size();
    std::vector<Z> X(N);
    // The factor repeats with period N in j*k, so the product is reduced as an integer first,
    // which keeps the angle below one turn and its rounding error small.
    for (std::size_t k = 0; k < N; ++k)
        for (std::size_t j = 0; j < N; ++j)
            X[k] += s[j] * std::polar(1.0, 2 * std::numbers::pi * double((j * k) % N) / double(N));
    return X;
}

void expectNear(const std::vector<Z>& actual, const std::vector<Z>& expected) {
    // A failed ASSERT leaves this helper only, before the loop could index past a shorter result;
    // the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(std::abs(actual[k] - expected[k]), 0, 1e-12) << "k = " << k;
}

TEST_F(MATH_FFTTest, TakesTheLastPowerOfTwoSamples) {
    const std::vector<double> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<double> eight(ten.begin(), ten.begin() + 8);
    // With ten samples and p = 40 the length falls back to 2^3 = 8, so the transform starts at
    // index 10 - 8 = 2. Three samples with p = 7 fall back to 2^1 = 2 and use 5 and 6.
    struct Case {
        std::vector<double> x;
        std::uint32_t p;
        std::vector<double> used;
    } cases[] = {
        {eight, 3, eight},
        {eight, 5, eight}, // longer than the vector: p becomes 3
        {ten, 3, std::vector<double>(ten.begin() + 2, ten.end())},
        {ten, 40, std::vector<double>(ten.begin() + 2, ten.end())},
        {ten, 1, {9, 10}},
        {ten, 0, {10}},
        {{4, 5, 6}, 7, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x.size() << " samples, p = " << c.p);
        expectNear(transform(c.x, c.p), naive(c.used));
        EXPECT_EQ(mX->getDimension(), c.x.size());
        EXPECT_EQ(mX->getValue(0), c.x[0]);
    }
}

TEST_F(MATH_FFTTest, EmptySamplesGiveAnEmptySpectrum) {
    // Zero samples have no floor(log2), so this case must be handled before the length is chosen.
    EXPECT_TRUE(transform({}, 4).empty());
}

TEST_F(MATH_FFTTest, SignAndScale) {
    struct Case {
        std::vector<double> x;
        std::vector<Z> X;
    } cases[] = {
        {{1, 0, 0, 0}, {1, 1, 1, 1}},
        {{1, 1, 1, 1}, {4, 0, 0, 0}},
        {{0, 1, 0, 0}, {1, {0, 1}, -1, {0, -1}}},
        {{7.5}, {7.5}},
    };
    // The power 2 asks for four samples; the single 7.5 falls back to length 1 and is its own
    // spectrum. The unit sample at j = 1 gives the powers of i, which fixes the sign of the
    // exponent.
    for (const Case& c : cases)
        expectNear(transform(c.x, 2), c.X);
}

TEST_F(MATH_FFTTest, RealSamplesGiveAConjugateSymmetricSpectrum) {
    std::mt19937 random(2);
    std::uniform_real_distribution<double> uniform(-1, 1);
    std::vector<double> x(1000);
    double sum = 0, alternating = 0;
    for (std::size_t j = 0; j < x.size(); ++j) {
        x[j] = uniform(random);
        // Only the last 512 of the 1000 samples count, from index 488 on. As 488 is even, the
        // parity of j equals that of the position within the window.
        if (j >= x.size() - 512) {
            sum += x[j];
            alternating += (j % 2 == 0 ? 1 : -1) * x[j];
        }
    }
    const std::vector<Z> X = transform(x, 12); // 512 samples
    ASSERT_EQ(X.size(), 512u);
    EXPECT_NEAR(std::abs(X[0] - sum), 0, 1e-12);
    // At k = N / 2 the factor exp(pi i j) is +1 or -1 in turn, hence the alternating sum.
    EXPECT_NEAR(std::abs(X[256] - alternating), 0, 1e-12);
    // At k = 256 the value is compared with its own conjugate, so its imaginary part must vanish.
    for (std::size_t k = 1; k < 512; ++k)
        EXPECT_NEAR(std::abs(X[512 - k] - std::conj(X[k])), 0, 1e-12);
}

TEST_F(MATH_FFTTest, IsACountedObject) {
    MATH_FFT* fft = MATH_FFT::New();
    EXPECT_TRUE(fft->instanceOf("MATH_FFT"));
    // As with other typeid names of this form, the 8 is the length of the name.
    EXPECT_EQ(fft->getClassName(), "8MATH_FFT");
    fft->Delete();
}

} // namespace
