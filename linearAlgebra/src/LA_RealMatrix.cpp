// The real matrix's text form, norm and maximum, and the tridiagonal solvers: the Thomas
// algorithm and a Cholesky factorisation of the symmetric cyclic tridiagonal matrix.
#include "LA_RealMatrix.h"

#include "COM_Real.h"

#include <algorithm>
#include <cmath>
#include <vector>

LA_RealMatrix::LA_RealMatrix(std::uint32_t n, std::uint32_t p) : LA_Matrix<double>(n, p) {
    setType("LA_RealMatrix");
}

LA_RealMatrix* LA_RealMatrix::New(const LA_RealMatrix& M) {
    LA_RealMatrix* copy = new LA_RealMatrix(M.mLinesNumber, M.mColumnsNumber);
    copy->mValues = M.mValues;
    return copy;
}

void LA_RealMatrix::setValueFromString(std::uint32_t iLine, std::uint32_t iColumn,
                                       const std::string& v) {
    setValue(iLine, iColumn, COM_Real::parseReal(v));
}

std::string LA_RealMatrix::toString() const {
    return linesText();
}

double LA_RealMatrix::norm2() const {
    double sum = 0;
    for (double x : mValues)
        sum += x * x;
    return sum;
}

double LA_RealMatrix::maxValue() const {
    if (mLinesNumber == 0 || mColumnsNumber == 0)
        return 0;
    return getMaxValue();
}

std::unique_ptr<double[]> LA_RealMatrix::solveTridiagonalMatrix(const double* AInf,
                                                                const double* ADiag,
                                                                const double* ASup, const double* B,
                                                                int n) {
    if (n <= 0)
        return nullptr;
    const auto size = static_cast<std::size_t>(n);
    // U: the upper bidiagonal factor (diagonal UDiag, superdiagonal USup); V: the right-hand
    // side after the forward elimination.
    std::vector<double> UDiag(size), USup(size - 1), V(size);
    UDiag[0] = ADiag[0];
    V[0] = B[0];
    if (UDiag[0] == 0)
        return nullptr;
    auto X = std::make_unique<double[]>(size);
    if (n == 1) {
        X[0] = B[0] / ADiag[0];
        return X;
    }
    USup[0] = ASup[0];
    for (std::size_t i = 1; i < size; ++i) {
        V[i] = B[i] - AInf[i - 1] * V[i - 1] / UDiag[i - 1];
        UDiag[i] = ADiag[i] - USup[i - 1] * AInf[i - 1] / UDiag[i - 1];
        if (i < size - 1)
            USup[i] = ASup[i];
        if (UDiag[i] == 0)
            return nullptr;
    }
    X[size - 1] = V[size - 1] / UDiag[size - 1];
    for (std::size_t i = size - 1; i-- > 0;)
        X[i] = (V[i] - X[i + 1] * USup[i]) / UDiag[i];
    return X;
}

namespace {
// A Cholesky pivot: the square root of a radicand that must be strictly positive. A zero,
// negative or NaN radicand means the matrix is not positive definite; false then.
bool pivot(double radicand, double& root) {
    if (!(radicand > 0))
        return false;
    root = std::sqrt(radicand);
    return true;
}
} // namespace

std::unique_ptr<double[]> LA_RealMatrix::solveSymetricCircularTridiagonalMatrix(const double* AInf,
                                                                                const double* ADiag,
                                                                                const double* B,
                                                                                int n) {
    if (n < 3)
        return nullptr;
    const auto size = static_cast<std::size_t>(n);
    // A = R^T R with R upper triangular: diagonal RDiag, superdiagonal RSup (RSup[i] =
    // R(i, i+1)) and last column C (C[i] = R(i, n-1) for i <= n-3); all else is zero.
    std::vector<double> RDiag(size), RSup(size - 1), C(size - 1);
    if (!pivot(ADiag[0], RDiag[0]))
        return nullptr;
    RSup[0] = AInf[0] / RDiag[0];
    C[0] = AInf[size - 1] / RDiag[0];
    for (std::size_t i = 1; i + 2 < size; ++i) {
        if (!pivot(ADiag[i] - RSup[i - 1] * RSup[i - 1], RDiag[i]))
            return nullptr;
        RSup[i] = AInf[i] / RDiag[i];
        C[i] = -RSup[i - 1] * C[i - 1] / RDiag[i];
    }
    if (!pivot(ADiag[size - 2] - RSup[size - 3] * RSup[size - 3], RDiag[size - 2]))
        return nullptr;
    RSup[size - 2] = (AInf[size - 2] - C[size - 3] * RSup[size - 3]) / RDiag[size - 2];
    double s = 0;
    for (std::size_t i = 0; i + 2 < size; ++i)
        s += C[i] * C[i];
    if (!pivot(ADiag[size - 1] - RSup[size - 2] * RSup[size - 2] - s, RDiag[size - 1]))
        return nullptr;

    // Forward substitution R^T Y = B, then back substitution R X = Y, both in X.
    auto X = std::make_unique<double[]>(size);
    std::copy_n(B, size, X.get());
    for (std::size_t i = 0; i + 2 < size; ++i) {
        X[i] = X[i] / RDiag[i];
        X[i + 1] -= RSup[i] * X[i];
        X[size - 1] -= C[i] * X[i];
    }
    X[size - 2] = X[size - 2] / RDiag[size - 2];
    X[size - 1] = (X[size - 1] - RSup[size - 2] * X[size - 2]) / RDiag[size - 1];

    X[size - 1] = X[size - 1] / RDiag[size - 1];
    X[size - 2] = X[size - 2] - RSup[size - 2] * X[size - 1];
    for (std::size_t i = 0; i + 2 < size; ++i)
        X[i] -= C[i] * X[size - 1];
    for (std::size_t i = size - 2; i >= 1; --i) {
        X[i] = X[i] / RDiag[i];
        X[i - 1] -= RSup[i - 1] * X[i];
    }
    X[0] = X[0] / RDiag[0];
    return X;
}
