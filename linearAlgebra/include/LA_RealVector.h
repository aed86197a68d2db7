// LA_RealVector: the vector of doubles that carries the engine's fields and positions, the
// coordinates of geometric points and the plotter's samples; adds rotations and grid texts.
#pragma once

#include "LA_Vector.h"

#include <cstdint>
#include <string>

class LA_RealVector : public LA_Vector<double> {
public:
    /// A new vector of n zeros; the caller holds its one reference.
    static LA_RealVector* New(std::uint32_t n) { return new LA_RealVector(n); }
    /// A new vector holding a copy of p's values; the caller holds its one reference.
    static LA_RealVector* New(const LA_Vector<double>& p);

    using LA_Vector<double>::max;
    using LA_Vector<double>::min;

    void setValueFromString(std::uint32_t i, const std::string& v) override;
    double norm2() const override;
    void vabs(LA_Vector<double>& M) const override;
    double distance2To(const LA_Vector<double>& M) const override;
    void min(const LA_Vector<double>& M) override;
    void max(const LA_Vector<double>& M) override;
    void logTransform() override;
    void log10Transform() override;
    /// "(x0,x1,...)", each element with width 8 and precision 6.
    std::string toString() const override;
    /// As toString(), each element rounded down to a multiple of eps.
    virtual std::string toString(double eps) const;

    /// Rotates this vector by theta (radians) about the axis axe through the origin (Rodrigues'
    /// formula). axe is taken as a unit vector and is not normalised.
    void rotate(const LA_RealVector& axe, double theta);

protected:
    explicit LA_RealVector(std::uint32_t n);
    ~LA_RealVector() override = default;
};
