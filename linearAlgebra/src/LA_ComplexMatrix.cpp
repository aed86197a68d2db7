// The complex matrix's text form and norm, its conjugate transpose and the distance
// between two complex matrices of possibly different shapes.
#include "LA_ComplexMatrix.h"

#include "COM_Complex.h"

#include <algorithm>
#include <utility>
#include <vector>

// Supplies what the generic matrix cannot do without knowing that its elements are complex.
// Elements lie line after line in mValues, (i, j) at i * mColumnsNumber + j, and both
// transConjugate and distance2To compute such flat indices themselves. A change of storage order
// would therefore have to be made in them too. Sums of squares are accumulated as plain doubles.
LA_ComplexMatrix::LA_ComplexMatrix(std::uint32_t n, std::uint32_t p)
    : LA_Matrix<std::complex<double>>(n, p) {
    setType("LA_ComplexMatrix");
}

LA_ComplexMatrix* LA_ComplexMatrix::New(const LA_ComplexMatrix& M) {
    LA_ComplexMatrix* copy = new LA_ComplexMatrix(M.mLinesNumber, M.mColumnsNumber);
    // The copy was built with M's shape, so taking over the whole array keeps the element count
    // equal to lines times columns.
    copy->mValues = M.mValues;
    return copy;
}

void LA_ComplexMatrix::setValueFromString(std::uint32_t iLine, std::uint32_t iColumn,
                                          const std::string& v) {
    setValue(iLine, iColumn, COM_Complex::parseComplex(v));
}

std::string LA_ComplexMatrix::toString() const {
    return linesText();
}

double LA_ComplexMatrix::norm2() const {
    double sum = 0;
    for (const std::complex<double>& z : mValues)
        sum += z.real() * z.real() + z.imag() * z.imag();
    return sum;
}

void LA_ComplexMatrix::transConjugate() {
    const std::uint32_t n = mLinesNumber;
    const std::uint32_t p = mColumnsNumber;
    // A square matrix keeps its shape, so it needs no second array.
    if (n == p) {
        // In place: conjugate the diagonal, exchange and conjugate each pair (i, j), (j, i).
        for (std::uint32_t i = 0; i < n; ++i) {
            std::complex<double>* line = getLine(i);
            line[i] = std::conj(line[i]);
            // Starting at i + 1 visits each pair once; a full range would exchange every pair
            // twice and undo the transposition.
            for (std::uint32_t j = i + 1; j < n; ++j) {
                std::complex<double>& upper = line[j];
                std::complex<double>& lower = mValues[std::size_t(j) * n + i];
                std::swap(upper, lower);
                upper = std::conj(upper);
                lower = std::conj(lower);
            }
        }
        return;
    }
    // The new lines have n elements, so (i, j) moves to j * n + i. In a 2 x 3 matrix, (0, 2) goes
    // from index 2 to index 4.
    std::vector<std::complex<double>> values(mValues.size());
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < p; ++j)
            values[std::size_t(j) * n + i] = std::conj(mValues[std::size_t(i) * p + j]);
    mValues.swap(values);
    // The shape changes together with the array, since flat indices depend on the column count.
    mLinesNumber = p;
    mColumnsNumber = n;
}

// Elements present in one matrix and absent from the other count against zero, so the shapes need
// not agree.
double LA_ComplexMatrix::distance2To(const LA_Matrix<std::complex<double>>& A) const {
    const std::uint32_t aLines = A.getLinesNumber();
    const std::uint32_t aColumns = A.getColumnsNumber();
    const std::uint32_t l = std::min(mLinesNumber, aLines);
    const std::uint32_t c = std::min(mColumnsNumber, aColumns);
    double sum = 0;
    const auto addSquare = [&sum](const std::complex<double>& z) {
        const double d = modulus(z);
        sum += d * d;
    };
    for (std::uint32_t i = 0; i < l; ++i) {
        const std::complex<double>* a = A.getLine(i);
        const std::complex<double>* x = getLine(i);
        for (std::uint32_t j = 0; j < c; ++j)
            addSquare(a[j] - x[j]);
        // Within the common lines at most one of these two tails is non-empty, because c is the
        // smaller column count.
        for (std::uint32_t j = c; j < aColumns; ++j)
            addSquare(a[j]);
        for (std::uint32_t j = c; j < mColumnsNumber; ++j)
            addSquare(x[j]);
    }
    // The remaining lines are contiguous and start at l times the matrix's own column count. For a
    // 3 x 2 A against a 2 x 2 matrix, k runs over 4 and 5.
    for (std::size_t k = std::size_t(l) * aColumns; k < A.getElementsCount(); ++k)
        addSquare(A.getValues()[k]);
    for (std::size_t k = std::size_t(l) * mColumnsNumber; k < mValues.size(); ++k)
        addSquare(mValues[k]);
    return sum;
}
