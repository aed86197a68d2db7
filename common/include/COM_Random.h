// COM_Random: normally distributed random numbers (polar method over a linear congruential
// generator), used to spread the level frequencies of an inhomogeneously broadened medium.
#pragma once

#include "COM_Object.h"

#include <cstdint>

class COM_Random : public virtual COM_Object {
public:
    // x(k+1) = (M_A * x(k) + M_B) mod M_M, values in 0 to M_M - 1.
    static constexpr std::int32_t M_A = 31415821;
    static constexpr std::int32_t M_B = 1;
    static constexpr std::int32_t M_M = 100000000;

    static COM_Random* New() { return new COM_Random(); }

    /// Fills values[0..n-1] (owned by the caller) with independent normal deviates of mean
    /// `mean` and standard deviation `deltaType`; nothing for n = 0.
    static void gauss(double mean, double deltaType, std::uint32_t n, double* values);
    /// One deviate, drawn as gauss(mean, deltaType, 1, out) would draw out[0].
    static double gauss(double mean, double deltaType);

    /// Restarts the generator at seed modulo M_M. Without it the generator is seeded once,
    /// from the high-resolution clock, at its first use; later draws continue the sequence.
    static void setSeed(std::uint32_t seed);

protected:
    COM_Random() { setType("COM_Random"); }
    ~COM_Random() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    static std::uint64_t next(std::uint64_t x);

    static std::uint64_t mState;
    static bool mSeeded;
};
