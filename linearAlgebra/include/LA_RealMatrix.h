// LA_RealMatrix: the matrix of doubles used for relaxation rates and fits, and the two
// tridiagonal solvers that the Bézier fits call.
#pragma once

#include "LA_Matrix.h"

#include <cstdint>
#include <memory>
#include <string>

class LA_RealMatrix : public LA_Matrix<double> {
public:
    /// A new n x p matrix of zeros; the caller holds its one reference.
    static LA_RealMatrix* New(std::uint32_t n, std::uint32_t p) { return new LA_RealMatrix(n, p); }
    /// A new matrix holding a copy of M; the caller holds its one reference.
    static LA_RealMatrix* New(const LA_RealMatrix& M);

    void setValueFromString(std::uint32_t iLine, std::uint32_t iColumn,
                            const std::string& v) override;
    /// Each line as its elements (width 8, precision 6) each preceded by a tab, then "\n".
    std::string toString() const override;
    double norm2() const override;

    /// The largest element; 0 when the matrix has no lines or no columns.
    double maxValue() const;

    /// Solves A X = B for the tridiagonal A of order n with A(i, i) = ADiag[i] (n values),
    /// A(i+1, i) = AInf[i] and A(i, i+1) = ASup[i] (n - 1 values each), by elimination without
    /// pivoting. Null for n <= 0 or a zero pivot. The inputs are not changed.
    static std::unique_ptr<double[]> solveTridiagonalMatrix(const double* AInf, const double* ADiag,
                                                            const double* ASup, const double* B,
                                                            int n);
    /// Solves A X = B for the symmetric cyclic tridiagonal A of order n >= 3 with
    /// A(i, i) = ADiag[i], A(i, i+1) = A(i+1, i) = AInf[i] for i < n - 1 and the corners
    /// A(0, n-1) = A(n-1, 0) = AInf[n-1], by a Cholesky factorisation. Null for n < 3 or
    /// when A is not positive definite (a pivot that is not strictly positive).
    static std::unique_ptr<double[]> solveSymetricCircularTridiagonalMatrix(const double* AInf,
                                                                            const double* ADiag,
                                                                            const double* B, int n);

protected:
    LA_RealMatrix(std::uint32_t n, std::uint32_t p);
    ~LA_RealMatrix() override = default;
};
