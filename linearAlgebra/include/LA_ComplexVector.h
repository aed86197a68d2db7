// LA_ComplexVector: the vector of complex numbers (real part first) that holds spectra;
// comparisons and logarithms work on the moduli, which are formed without overflow.
#pragma once

#include "LA_RealVector.h"
#include "LA_Vector.h"

#include <complex>
#include <cstdint>
#include <string>

class LA_ComplexVector : public LA_Vector<std::complex<double>> {
public:
    /// A new vector of n zeros; the caller holds its one reference.
    static LA_ComplexVector* New(std::uint32_t n) { return new LA_ComplexVector(n); }

    using LA_Vector<std::complex<double>>::max;
    using LA_Vector<std::complex<double>>::min;

    void setValueFromString(std::uint32_t i, const std::string& v) override;
    double norm2() const override;
    void vabs(LA_Vector<double>& M) const override;
    double distance2To(const LA_Vector<std::complex<double>>& M) const override;
    /// Keeps the element of smaller (larger) modulus; M's element when the moduli are equal.
    void min(const LA_Vector<std::complex<double>>& M) override;
    void max(const LA_Vector<std::complex<double>>& M) override;
    /// z becomes (ln |z| floored at 1e-50, arg z).
    void logTransform() override;
    /// z becomes (log10 |z| floored at 1e-50, arg z / ln 10).
    void log10Transform() override;
    /// "(z0,z1,...)\n", each element as "(re,im)" with width 7 and precision 6.
    std::string toString() const override;

    /// v takes this vector's dimension and the real (imaginary) parts of its elements.
    void getRealPart(LA_RealVector& v) const;
    void getImagPart(LA_RealVector& v) const;

protected:
    explicit LA_ComplexVector(std::uint32_t n);
    ~LA_ComplexVector() override = default;
};
