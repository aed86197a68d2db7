// COM_Complex: a counted complex number and its text form "(re,im)", each part written
// and read by COM_Real.
#pragma once

#include "COM_Object.h"

#include <complex>
#include <cstdint>
#include <string>

class COM_Complex : public COM_Object {
public:
    /// The imaginary unit.
    static constexpr std::complex<double> C_I{0.0, 1.0};

    static COM_Complex* New() { return new COM_Complex(); }
    static COM_Complex* New(const std::complex<double>& value) { return new COM_Complex(value); }

    void setComplex(const std::complex<double>& value) { mComplex = value; }
    std::complex<double> getComplex() const { return mComplex; }

    std::string toString() const override { return toString(mComplex, 7, 6); }

    /// "(" real part "," imaginary part ")", each part as COM_Real::toString(part, s, p).
    static std::string toString(const std::complex<double>& r, std::uint32_t s, std::uint32_t p);
    /// Width 7 (not 8, as for reals) and precision 6: the form documents hold.
    static std::string toString(const std::complex<double>& r) { return toString(r, 7, 6); }
    /// Reads the text between "(" and "," as the real part and between "," and ")" as the
    /// imaginary part, each with COM_Real::parseReal; a part without a number is 0.
    static std::complex<double> parseComplex(const std::string& num);

protected:
    COM_Complex() : COM_Complex(std::complex<double>()) {}
    explicit COM_Complex(const std::complex<double>& value) : mComplex(value) {
        setType("COM_Complex");
    }
    ~COM_Complex() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    std::complex<double> mComplex;
};
