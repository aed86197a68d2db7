// The type-dependent operations of the complex vector: parsing, norms, comparisons by
// modulus, logarithms of the modulus keeping the argument, and the text form.
#include "LA_ComplexVector.h"

#include "COM_Complex.h"

#include <algorithm>
#include <cmath>

namespace {
// Both logarithms compare the modulus with this floor, so a zero element gives a finite real part
// instead of minus infinity.
constexpr double LOG_FLOOR = 1e-50;
constexpr double LN_FLOOR = -50 * 2.302585092994046; // ln(1e-50)
constexpr double LOG10_FLOOR = -50;
// Scales the argument for the decimal logarithm, as log10 z = ln z / ln 10 applies to the
// imaginary part too.
constexpr double LOG10_E = 0.4342944819032518; // 1 / ln 10
} // namespace

LA_ComplexVector::LA_ComplexVector(std::uint32_t n) : LA_Vector<std::complex<double>>(n) {
    setType("LA_ComplexVector");
}

void LA_ComplexVector::setValueFromString(std::uint32_t i, const std::string& v) {
    setValue(i, COM_Complex::parseComplex(v));
}

double LA_ComplexVector::norm2() const {
    double sum = 0;
    for (const std::complex<double>& z : mValues)
        sum += z.real() * z.real() + z.imag() * z.imag();
    return sum;
}

void LA_ComplexVector::vabs(LA_Vector<double>& M) const {
    // The resize comes before getValues() because it may reallocate M's array.
    M.setDimension(mDimension);
    double* m = M.getValues();
    for (std::uint32_t i = 0; i < mDimension; ++i)
        m[i] = modulus(mValues[i]);
}

double LA_ComplexVector::distance2To(const LA_Vector<std::complex<double>>& M) const {
    const std::uint32_t p = M.getDimension();
    const std::uint32_t c = std::min(mDimension, p);
    const std::complex<double>* m = M.getValues();
    double sum = 0;
    for (std::uint32_t i = 0; i < c; ++i) {
        const double d = modulus(mValues[i] - m[i]);
        sum += d * d;
    }
    // Of the two tail loops at most one runs, since c equals at least one of the dimensions.
    for (std::uint32_t i = c; i < p; ++i) {
        const double d = modulus(m[i]);
        sum += d * d;
    }
    for (std::uint32_t i = c; i < mDimension; ++i) {
        const double d = modulus(mValues[i]);
        sum += d * d;
    }
    return sum;
}

void LA_ComplexVector::min(const LA_Vector<std::complex<double>>& M) {
    const std::uint32_t c = std::min(mDimension, M.getDimension());
    // Complex numbers have no order, so the whole element with the smaller modulus is kept: 3+4i
    // (modulus 5) against 2i gives 2i. The negated test takes M's element on equal moduli, and
    // also when either modulus is NaN.
    for (std::uint32_t i = 0; i < c; ++i)
        if (!(modulus(mValues[i]) < modulus(M[i])))
            mValues[i] = M[i];
}

void LA_ComplexVector::max(const LA_Vector<std::complex<double>>& M) {
    const std::uint32_t c = std::min(mDimension, M.getDimension());
    // As in min(), equal moduli and NaN take M's element.
    for (std::uint32_t i = 0; i < c; ++i)
        if (!(modulus(mValues[i]) > modulus(M[i])))
            mValues[i] = M[i];
}

// Each z becomes ln|z| + i arg z. Modulus and argument are both read before the element is
// overwritten. A zero element gives about -115.13 with argument 0.
void LA_ComplexVector::logTransform() {
    for (std::uint32_t i = 0; i < mDimension; ++i) {
        const double r = modulus(mValues[i]);
        const double phase = std::arg(mValues[i]);
        mValues[i] = {r < LOG_FLOOR ? LN_FLOOR : std::log(r), phase};
    }
}

void LA_ComplexVector::log10Transform() {
    for (std::uint32_t i = 0; i < mDimension; ++i) {
        const double r = modulus(mValues[i]);
        const double phase = std::arg(mValues[i]);
        // For z = i the modulus is 1 and the argument pi/2, which gives 0 + 0.682i.
        mValues[i] = {r < LOG_FLOOR ? LOG10_FLOOR : std::log10(r), phase * LOG10_E};
    }
}

std::string LA_ComplexVector::toString() const {
    return valuesText() + "\n";
}

// v takes this vector's dimension and its former content is overwritten; the elements here are
// unchanged.
void LA_ComplexVector::getRealPart(LA_RealVector& v) const {
    v.setDimension(mDimension);
    for (std::uint32_t i = 0; i < mDimension; ++i)
        v[i] = mValues[i].real();
}

void LA_ComplexVector::getImagPart(LA_RealVector& v) const {
    v.setDimension(mDimension);
    for (std::uint32_t i = 0; i < mDimension; ++i)
        v[i] = mValues[i].imag();
}
