// Gaussian deviates of COM_Random. The generator state lives across calls: seeding it from
// the clock at every call made calls within one clock tick repeat the same numbers.
#include "COM_Random.h"

#include <chrono>
#include <cmath>

std::uint64_t COM_Random::mState = 0;
bool COM_Random::mSeeded = false;

std::uint64_t COM_Random::next(std::uint64_t x) {
    // Exact in 64 bits: x < 10^8 keeps the product below 3.2e15.
    return (static_cast<std::uint64_t>(M_A) * x + M_B) % static_cast<std::uint64_t>(M_M);
}

void COM_Random::setSeed(std::uint32_t seed) {
    mState = seed % static_cast<std::uint32_t>(M_M);
    mSeeded = true;
}

void COM_Random::gauss(double mean, double deltaType, std::uint32_t n, double* values) {
    if (n == 0)
        return;
    if (!mSeeded) {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        setSeed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) % M_M));
    }
    // Polar method: a candidate pairs the new generator value (u1) with the previous one (u2),
    // so the generator advances by one value per candidate; only u1's deviate is kept.
    std::uint64_t x = mState;
    std::uint32_t i = 0;
    while (i < n) {
        const std::uint64_t xNext = next(x);
        const double u1 = 2.0 * static_cast<double>(xNext) / M_M - 1.0;
        const double u2 = 2.0 * static_cast<double>(x) / M_M - 1.0;
        const double r = u1 * u1 + u2 * u2;
        // The centre of the disc would give 0 * log(0) / 0, a NaN.
        if (r > 0.0 && r <= 1.0)
            values[i++] = u1 * std::sqrt(-2.0 * std::log(r) / r);
        x = xNext;
    }
    mState = x;
    for (std::uint32_t j = 0; j < n; ++j)
        values[j] = mean + deltaType * values[j];
}

double COM_Random::gauss(double mean, double deltaType) {
    double value = 0.0;
    gauss(mean, deltaType, 1, &value);
    return value;
}
