// Gaussian deviates of COM_Random: the documented generator, its state across calls and
// the distribution it produces.
#include "COM_Random.h"
#include "LeakCheckedTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks Gaussian drawing against a second, plain implementation of the generator, then its
// continuity, its edge cases and its statistics. The generator state belongs to the class and not
// to an object: setSeed fixes it and each draw moves it on. A test that expects particular values
// must therefore seed first.
class RandomTest : public LeakCheckedTest {};

// The polar method over x(k+1) = (31415821 x(k) + 1) mod 10^8, written out plainly.
std::vector<double> referenceDeviates(std::uint64_t seed, std::size_t n) {
    std::vector<double> values;
    std::uint64_t x = seed;
    while (values.size() < n) {
        // The state stays below 10^8 for the seeds used here, so the product is at most about
        // 3.1e15. That fits 64 bits but would overflow 32.
        const std::uint64_t next = (31415821ull * x + 1ull) % 100000000ull;
        // Both values map [0, 10^8) onto [-1, 1). The new state gives u1 and the old one u2, so
        // each state serves twice. Seed 0 gives next = 1, u1 = -0.99999998 and u2 = -1; r is then
        // nearly 2 and the pair is rejected.
        const double u1 = 2.0 * static_cast<double>(next) / 1e8 - 1.0;
        const double u2 = 2.0 * static_cast<double>(x) / 1e8 - 1.0;
        const double r = u1 * u1 + u2 * u2;
        // The lower bound keeps the logarithm and the division finite; the upper one keeps only
        // points of the unit disc. The second deviate the polar method could give from u2 is not
        // used.
        if (r > 0.0 && r <= 1.0)
            values.push_back(u1 * std::sqrt(-2.0 * std::log(r) / r));
        // The state moves on after a rejected pair as well, otherwise the same pair would come up
        // forever.
        x = next;
    }
    return values;
}

TEST_F(RandomTest, SeededGeneratorDrawsTheDocumentedSequence) {
    // 0 and 99999999 are the two ends of the range the modulus leaves.
    for (std::uint32_t seed : {0u, 1u, 12345678u, 99999999u}) {
        COM_Random::setSeed(seed);
        std::vector<double> drawn(500);
        COM_Random::gauss(0.0, 1.0, 500, drawn.data());
        const std::vector<double> expected = referenceDeviates(seed, 500);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            ASSERT_DOUBLE_EQ(drawn[i], expected[i]) << "seed " << seed << ", value " << i;
    }
}

TEST_F(RandomTest, ConsecutiveCallsContinueTheSequence) {
    COM_Random::setSeed(4242);
    std::vector<double> whole(20);
    COM_Random::gauss(1.0, 0.5, 20, whole.data());

    COM_Random::setSeed(4242);
    std::vector<double> parts(20);
    COM_Random::gauss(1.0, 0.5, 10, parts.data());
    // Ten values in bulk, five singly and five in bulk must equal twenty in one call, bit for bit.
    // A call that skipped or kept back a state would shift all that follows.
    for (std::size_t i = 10; i < 15; ++i)
        parts[i] = COM_Random::gauss(1.0, 0.5);
    COM_Random::gauss(1.0, 0.5, 5, parts.data() + 15);
    EXPECT_EQ(parts, whole);

    // Two calls in quick succession (within one clock tick) no longer repeat each other.
    std::vector<double> first(8);
    std::vector<double> second(8);
    COM_Random::gauss(0.0, 1.0, 8, first.data());
    COM_Random::gauss(0.0, 1.0, 8, second.data());
    EXPECT_NE(first, second);
}

TEST_F(RandomTest, NothingDrawnForZeroValuesAndNoSpreadGivesTheMean) {
    double untouched[2] = {-7.0, -7.0};
    COM_Random::gauss(3.0, 1.0, 0, untouched);
    EXPECT_EQ(untouched[0], -7.0);
    EXPECT_EQ(untouched[1], -7.0);

    std::vector<double> values(100);
    // The comparison is exact: with no spread, each finite deviate contributes nothing to the
    // mean.
    COM_Random::gauss(2.5, 0.0, 100, values.data());
    for (double value : values)
        EXPECT_EQ(value, 2.5);
}

TEST_F(RandomTest, DeviatesHaveTheRequestedMeanAndSpread) {
    // The second seed is the largest 32-bit value and lies far above the modulus of 10^8.
    for (std::uint32_t seed : {7u, 4294967295u}) {
        COM_Random::setSeed(seed);
        const std::size_t n = 200000;
        const double mean = 3.0;
        const double sigma = 2.0;
        std::vector<double> values(n);
        COM_Random::gauss(mean, sigma, static_cast<std::uint32_t>(n), values.data());
        double sum = 0.0;
        double squares = 0.0;
        std::size_t withinOneSigma = 0;
        for (double value : values) {
            ASSERT_TRUE(std::isfinite(value));
            sum += value;
            squares += (value - mean) * (value - mean);
            if (std::fabs(value - mean) <= sigma)
                ++withinOneSigma;
        }
        // The squares are taken about the requested mean, not the sample's, so the divisor is n
        // and not n - 1.
        const double sampleMean = sum / n;
        const double sampleSigma = std::sqrt(squares / n);
        // Five standard errors of each estimate.
        EXPECT_NEAR(sampleMean, mean, 5.0 * sigma / std::sqrt(n)) << "seed " << seed;
        // The standard error of a Gaussian spread is sigma / sqrt(2n): the band is about 0.016
        // here, against 0.022 for the mean. The share within one sigma has a standard error near
        // 0.001, so 0.005 is a band of similar strictness.
        EXPECT_NEAR(sampleSigma, sigma, 5.0 * sigma / std::sqrt(2.0 * n)) << "seed " << seed;
        EXPECT_NEAR(static_cast<double>(withinOneSigma) / n, 0.682689, 0.005) << "seed " << seed;
    }
}

TEST_F(RandomTest, ObjectCarriesItsTypeName) {
    COM_Random* random = COM_Random::New();
    EXPECT_TRUE(random->instanceOf("COM_Random"));
    EXPECT_EQ(random->getClassName(), "10COM_Random");
    random->Delete();
}

} // namespace
