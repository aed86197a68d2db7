// LA_IntegerMatrix: the matrix of unsigned 32-bit integers (the display flags of the
// density-matrix elements); its text form is the signed decimal of each element's 32 bits.
#pragma once

#include "LA_Matrix.h"

#include <cstdint>
#include <string>

class LA_IntegerMatrix : public LA_Matrix<std::uint32_t> {
public:
    /// A new n x p matrix of zeros; the caller holds its one reference.
    static LA_IntegerMatrix* New(std::uint32_t n, std::uint32_t p) {
        return new LA_IntegerMatrix(n, p);
    }
    /// A new matrix holding a copy of M; the caller holds its one reference.
    static LA_IntegerMatrix* New(const LA_IntegerMatrix& M);

    void setValueFromString(std::uint32_t iLine, std::uint32_t iColumn,
                            const std::string& v) override;
    /// Each line as its elements each preceded by a tab, then "\n".
    std::string toString() const override;
    /// Sum of the squares formed in floating point, so that they do not overflow.
    double norm2() const override;

protected:
    LA_IntegerMatrix(std::uint32_t n, std::uint32_t p);
    ~LA_IntegerMatrix() override = default;
};
