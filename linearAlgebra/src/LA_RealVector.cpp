// The type-dependent operations of the real vector: parsing, norms, comparisons,
// logarithms with their floor, text forms and the rotation about an axis.
#include "LA_RealVector.h"

#include "COM_Real.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this magnitude a logarithm is replaced by that of the floor itself.
constexpr double LOG_FLOOR = 1e-50;
// About -115.13, the value given to zeros so that the transformed vector stays finite.
constexpr double LN_FLOOR = -50 * 2.302585092994046; // ln(1e-50)
constexpr double LOG10_FLOOR = -50;
} // namespace

LA_RealVector::LA_RealVector(std::uint32_t n) : LA_Vector<double>(n) {
    setType("LA_RealVector");
}

LA_RealVector* LA_RealVector::New(const LA_Vector<double>& p) {
    // The source may be any vector of doubles, so the copy goes through its public array into a
    // new vector of equal dimension.
    LA_RealVector* copy = new LA_RealVector(p.getDimension());
    std::copy(p.getValues(), p.getValues() + p.getDimension(), copy->getValues());
    return copy;
}

void LA_RealVector::setValueFromString(std::uint32_t i, const std::string& v) {
    setValue(i, COM_Real::parseReal(v));
}

double LA_RealVector::norm2() const {
    double sum = 0;
    for (double x : mValues)
        sum += x * x;
    return sum;
}

void LA_RealVector::vabs(LA_Vector<double>& M) const {
    // When M already has this dimension its array is left in place, so M may even be this vector.
    M.setDimension(mDimension);
    double* m = M.getValues();
    for (std::uint32_t i = 0; i < mDimension; ++i)
        m[i] = std::fabs(mValues[i]);
}

double LA_RealVector::distance2To(const LA_Vector<double>& M) const {
    const std::uint32_t p = M.getDimension();
    const std::uint32_t c = std::min(mDimension, p);
    const double* m = M.getValues();
    double sum = 0;
    for (std::uint32_t i = 0; i < c; ++i)
        sum += (mValues[i] - m[i]) * (mValues[i] - m[i]);
    // At most one of the two tails is non-empty; its elements are measured against zero.
    for (std::uint32_t i = c; i < mDimension; ++i)
        sum += mValues[i] * mValues[i];
    for (std::uint32_t i = c; i < p; ++i)
        sum += m[i] * m[i];
    return sum;
}

void LA_RealVector::min(const LA_Vector<double>& M) {
    const std::uint32_t c = std::min(mDimension, M.getDimension());
    // std::min returns its first argument unless the second is smaller, so a NaN in M is ignored
    // and a NaN here stays. std::max in max() behaves likewise.
    for (std::uint32_t i = 0; i < c; ++i)
        mValues[i] = std::min(mValues[i], M[i]);
}

void LA_RealVector::max(const LA_Vector<double>& M) {
    const std::uint32_t c = std::min(mDimension, M.getDimension());
    for (std::uint32_t i = 0; i < c; ++i)
        mValues[i] = std::max(mValues[i], M[i]);
}

void LA_RealVector::logTransform() {
    for (std::uint32_t i = 0; i < mDimension; ++i) {
        // The sign is dropped first, so -1 and 1 both give 0.
        const double a = std::fabs(mValues[i]);
        mValues[i] = a < LOG_FLOOR ? LN_FLOOR : std::log(a);
    }
}

void LA_RealVector::log10Transform() {
    for (std::uint32_t i = 0; i < mDimension; ++i) {
        const double a = std::fabs(mValues[i]);
        mValues[i] = a < LOG_FLOOR ? LOG10_FLOOR : std::log10(a);
    }
}

std::string LA_RealVector::toString() const {
    return valuesText();
}

std::string LA_RealVector::toString(double eps) const {
    std::string text = "(";
    for (std::uint32_t i = 0; i < mDimension; ++i) {
        if (i > 0)
            text += ",";
        text += COM_Real::toString(mValues[i], eps);
    }
    return text + ")";
}

void LA_RealVector::rotate(const LA_RealVector& axe, double theta) {
    // With a unit axe, t is the length of the component along the axis, which the rotation leaves
    // unchanged.
    const double t = scalarProduct(axe);
    // u: the part of this vector perpendicular to the axis; w: the unit direction
    // axe x u, a quarter turn further about the axis.
    LA_RealVector* u = New(*this);
    // Subtracts t * axe.
    u->sub(t, axe);
    const double r = std::sqrt(u->norm2());
    LA_RealVector* w = New(axe);
    w->vectorProduct(*u);
    const double l = std::sqrt(w->norm2());
    // A vector parallel to the axis has u = 0 and so w = 0; skipping the division avoids 0/0, and
    // the vector comes back unchanged.
    if (l != 0)
        w->dividedBy(l);
    // This vector is rebuilt as cos(theta) u + r sin(theta) w + t axe, so t, u and w must be
    // computed before the clearing. axe must be another object, since it is read again afterwards.
    // Turning (1,0,0) by pi/2 about (0,0,1) has t = 0, r = 1 and w = (0,1,0), and gives (0,1,0) up
    // to rounding.
    initValues(0.0);
    add(std::cos(theta), *u);
    add(r * std::sin(theta), *w);
    add(t, axe);
    // Gives back the single reference that New returned for each temporary.
    u->Delete();
    w->Delete();
}
