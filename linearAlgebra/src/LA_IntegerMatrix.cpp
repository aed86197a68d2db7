// The unsigned integer matrix's parsing through the signed text form, its text form and norm.
#include "LA_IntegerMatrix.h"

#include "COM_Integer.h"

// Holds unsigned elements whose text is read as signed integers, so a parsed -1 is stored as
// 4294967295. The norm works on the unsigned values.
LA_IntegerMatrix::LA_IntegerMatrix(std::uint32_t n, std::uint32_t p)
    : LA_Matrix<std::uint32_t>(n, p) {
    setType("LA_IntegerMatrix");
}

LA_IntegerMatrix* LA_IntegerMatrix::New(const LA_IntegerMatrix& M) {
    LA_IntegerMatrix* copy = new LA_IntegerMatrix(M.mLinesNumber, M.mColumnsNumber);
    copy->mValues = M.mValues;
    return copy;
}

void LA_IntegerMatrix::setValueFromString(std::uint32_t iLine, std::uint32_t iColumn,
                                          const std::string& v) {
    setValue(iLine, iColumn, static_cast<std::uint32_t>(COM_Integer::parseInt(v)));
}

std::string LA_IntegerMatrix::toString() const {
    return linesText();
}

double LA_IntegerMatrix::norm2() const {
    double sum = 0;
    for (std::uint32_t x : mValues) {
        // Widening before the multiplication matters: 65536 squared would wrap to 0 in 32 bits.
        const double d = x;
        sum += d * d;
    }
    return sum;
}
