// The type-dependent operations of the unsigned integer vector: parsing through the
// signed text form, norms in floating point, unsigned comparisons and integer logarithms.
#include "LA_IntegerVector.h"

#include "COM_Integer.h"

#include <algorithm>
#include <cmath>

namespace {
// The value of a logarithm of 0, -50, kept in the unsigned element as its 32-bit pattern.
constexpr std::uint32_t LOG_OF_ZERO = static_cast<std::uint32_t>(-50);

// The double parameter converts an unsigned argument before it is multiplied, so large elements do
// not wrap modulo 2^32.
double square(double x) {
    return x * x;
}
} // namespace

LA_IntegerVector::LA_IntegerVector(std::uint32_t n) : LA_Vector<std::uint32_t>(n) {
    setType("LA_IntegerVector");
}

void LA_IntegerVector::setValueFromString(std::uint32_t i, const std::string& v) {
    // A negative number is kept as its 32-bit pattern, and elementToString casts back to signed,
    // so -50 is written as -50 again.
    setValue(i, static_cast<std::uint32_t>(COM_Integer::parseInt(v)));
}

double LA_IntegerVector::norm2() const {
    double sum = 0;
    for (std::uint32_t x : mValues)
        sum += square(x);
    return sum;
}

void LA_IntegerVector::vabs(LA_Vector<double>& M) const {
    // Sizing M first makes the pointer taken next valid for mDimension elements.
    M.setDimension(mDimension);
    double* m = M.getValues();
    for (std::uint32_t i = 0; i < mDimension; ++i)
        m[i] = mValues[i];
}

double LA_IntegerVector::distance2To(const LA_Vector<std::uint32_t>& M) const {
    const std::uint32_t p = M.getDimension();
    const std::uint32_t c = std::min(mDimension, p);
    const std::uint32_t* m = M.getValues();
    double sum = 0;
    // The cast makes the subtraction a floating-point one; in unsigned arithmetic 2 - 5 would give
    // 4294967293 instead of -3.
    for (std::uint32_t i = 0; i < c; ++i)
        sum += square(static_cast<double>(mValues[i]) - m[i]);
    for (std::uint32_t i = c; i < mDimension; ++i)
        sum += square(mValues[i]);
    for (std::uint32_t i = c; i < p; ++i)
        sum += square(m[i]);
    return sum;
}

// The order is unsigned, so the pattern of -50, 4294967246, ranks above ordinary small values.
// Elements past M's end are kept.
void LA_IntegerVector::min(const LA_Vector<std::uint32_t>& M) {
    const std::uint32_t c = std::min(mDimension, M.getDimension());
    for (std::uint32_t i = 0; i < c; ++i)
        mValues[i] = std::min(mValues[i], M[i]);
}

void LA_IntegerVector::max(const LA_Vector<std::uint32_t>& M) {
    const std::uint32_t c = std::min(mDimension, M.getDimension());
    for (std::uint32_t i = 0; i < c; ++i)
        mValues[i] = std::max(mValues[i], M[i]);
}

// The conversion truncates the logarithm: 10 gives 2 (from 2.303) and 1 gives 0. Zero is handled
// apart because its logarithm is minus infinity, which has no unsigned value.
void LA_IntegerVector::logTransform() {
    for (std::uint32_t& v : mValues)
        v = v == 0 ? LOG_OF_ZERO : static_cast<std::uint32_t>(std::log(static_cast<double>(v)));
}

// Truncated likewise, so 999 gives 2.
void LA_IntegerVector::log10Transform() {
    for (std::uint32_t& v : mValues)
        v = v == 0 ? LOG_OF_ZERO : static_cast<std::uint32_t>(std::log10(static_cast<double>(v)));
}

// Ends with a newline, which the real vector's text does not.
std::string LA_IntegerVector::toString() const {
    return valuesText() + "\n";
}
