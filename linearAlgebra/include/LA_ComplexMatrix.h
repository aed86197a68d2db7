// LA_ComplexMatrix: the matrix of complex numbers that holds the engine's density matrices
// and dipole couplings; adds the conjugate transpose and the distance between two matrices.
#pragma once

#include "LA_Matrix.h"

#include <complex>
#include <cstdint>
#include <string>

class LA_ComplexMatrix : public LA_Matrix<std::complex<double>> {
public:
    /// A new n x p matrix of zeros; the caller holds its one reference.
    static LA_ComplexMatrix* New(std::uint32_t n, std::uint32_t p) {
        return new LA_ComplexMatrix(n, p);
    }
    /// A new matrix holding a copy of M; the caller holds its one reference.
    static LA_ComplexMatrix* New(const LA_ComplexMatrix& M);

    void setValueFromString(std::uint32_t iLine, std::uint32_t iColumn,
                            const std::string& v) override;
    /// Each line as its elements "(re,im)" (width 7, precision 6) each preceded by a tab,
    /// then "\n".
    std::string toString() const override;
    double norm2() const override;

    /// Replaces the matrix by its conjugate transpose, in place; a matrix of n lines and
    /// p columns becomes p x n.
    void transConjugate();
    /// Sum over all positions of |A(i, j) - this(i, j)|^2, a position that only one of the
    /// two matrices has counting as 0 in the other.
    double distance2To(const LA_Matrix<std::complex<double>>& A) const;

protected:
    LA_ComplexMatrix(std::uint32_t n, std::uint32_t p);
    ~LA_ComplexMatrix() override = default;
};
