// LA_IntegerVector: the vector of unsigned 32-bit integers. Arithmetic and comparisons are
// unsigned while the text form is signed, so 2^32 - 5 is written -5 and reads back unchanged.
#pragma once

#include "LA_Vector.h"

#include <cstdint>
#include <string>

class LA_IntegerVector : public LA_Vector<std::uint32_t> {
public:
    /// A new vector of n zeros; the caller holds its one reference.
    static LA_IntegerVector* New(std::uint32_t n) { return new LA_IntegerVector(n); }

    using LA_Vector<std::uint32_t>::max;
    using LA_Vector<std::uint32_t>::min;

    void setValueFromString(std::uint32_t i, const std::string& v) override;
    /// Sum of the squares formed in floating point, so that they do not overflow.
    double norm2() const override;
    void vabs(LA_Vector<double>& M) const override;
    double distance2To(const LA_Vector<std::uint32_t>& M) const override;
    void min(const LA_Vector<std::uint32_t>& M) override;
    void max(const LA_Vector<std::uint32_t>& M) override;
    /// Each element becomes the natural (decimal) logarithm of its unsigned value truncated
    /// towards zero; 0 becomes -50 (stored as 2^32 - 50).
    void logTransform() override;
    void log10Transform() override;
    /// "(v0,v1,...)\n", each element as the signed decimal of its 32 bits.
    std::string toString() const override;

protected:
    explicit LA_IntegerVector(std::uint32_t n);
    ~LA_IntegerVector() override = default;
};
