// LA_Matrix: the dense matrix over an element type T (double, complex<double> or an
// unsigned 32-bit integer), stored line by line in one contiguous array, with every
// operation that does not depend on T; LA_RealMatrix, LA_ComplexMatrix and
// LA_IntegerMatrix add the text forms and norms.
#pragma once

#include "LA_Object.h"
#include "MM_Class.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

template <class T> class LA_Matrix : public LA_Object {
public:
    // Small operations used in the engine's Bloch-equation solver: inline and unchecked.
    std::uint32_t getLinesNumber() const { return mLinesNumber; }
    std::uint32_t getColumnsNumber() const { return mColumnsNumber; }
    /// Element (i, j), unchecked.
    T getValue(std::uint32_t i, std::uint32_t j) const {
        return mValues[std::size_t(i) * mColumnsNumber + j];
    }
    /// The contiguous element array itself: element (i, j) at i * columns + j.
    T* getValues() { return mValues.data(); }
    const T* getValues() const { return mValues.data(); }
    /// The start of line i in the array, unchecked.
    T* operator[](int i) { return mValues.data() + std::size_t(i) * mColumnsNumber; }
    const T* operator[](int i) const { return mValues.data() + std::size_t(i) * mColumnsNumber; }
    T* getLine(std::uint32_t i) { return mValues.data() + std::size_t(i) * mColumnsNumber; }
    const T* getLine(std::uint32_t i) const {
        return mValues.data() + std::size_t(i) * mColumnsNumber;
    }

    template <class U> void initValues(U v) {
        std::fill(mValues.begin(), mValues.end(), toElement<T>(v));
    }
    void multipliedBy(T f) {
        for (T& x : mValues)
            x = toElement<T>(product(x, f));
    }
    /// No test of f: reals and complex numbers divided by zero give infinities or NaN,
    /// which an integer element cannot hold (it becomes 0).
    void dividedBy(T f) {
        for (T& x : mValues)
            x = toElement<T>(promote(x) / promote(f));
    }
    /// Element k += f * M's element k, over the elements both matrices have.
    template <class F, class U> void add(F f, const LA_Matrix<U>& M) {
        const std::size_t count = std::min(mValues.size(), std::size_t(M.getElementsCount()));
        const U* m = M.getValues();
        T* x = mValues.data();
        for (std::size_t k = 0; k < count; ++k)
            x[k] = toElement<T>(promote(x[k]) + product(f, m[k]));
    }
    template <class U> void add(const LA_Matrix<U>& M) { add(1.0, M); }
    /// Sum of the diagonal elements (i, i) for i < min(lines, columns).
    T trace() const {
        const std::uint32_t n = std::min(mLinesNumber, mColumnsNumber);
        T sum = T();
        for (std::uint32_t i = 0; i < n; ++i)
            sum += mValues[std::size_t(i) * mColumnsNumber + i];
        return sum;
    }

    std::size_t getElementsCount() const { return mValues.size(); }

    /// n lines and p columns; element (i, j) keeps its place while it fits, new ones are 0.
    void setDimensions(std::uint32_t n, std::uint32_t p) {
        if (n == mLinesNumber && p == mColumnsNumber)
            return;
        std::vector<T> values(std::size_t(n) * p, T());
        const std::uint32_t lines = std::min(mLinesNumber, n);
        const std::uint32_t columns = std::min(mColumnsNumber, p);
        for (std::uint32_t i = 0; i < lines; ++i)
            std::copy_n(mValues.begin() + std::size_t(i) * mColumnsNumber, columns,
                        values.begin() + std::size_t(i) * p);
        mValues.swap(values);
        mLinesNumber = n;
        mColumnsNumber = p;
    }

    /// Element (i, j) = v converted to T; a position outside the matrix is ignored.
    template <class U> void setValue(std::uint32_t i, std::uint32_t j, U v) {
        if (i < mLinesNumber && j < mColumnsNumber)
            mValues[std::size_t(i) * mColumnsNumber + j] = toElement<T>(v);
    }
    /// Takes M's shape and elements (a real element gives imaginary part 0).
    template <class U> void setValues(const LA_Matrix<U>& M) {
        const std::size_t count = M.getElementsCount();
        if (count != mValues.size())
            mValues.resize(count);
        const U* m = M.getValues();
        for (std::size_t k = 0; k < count; ++k)
            mValues[k] = toElement<T>(m[k]);
        mLinesNumber = M.getLinesNumber();
        mColumnsNumber = M.getColumnsNumber();
    }
    /// A new n x p array holding v's first n * p values in array order; elements that v
    /// does not reach are 0.
    void setValues(const std::vector<T>& v, std::uint32_t n, std::uint32_t p) {
        const std::size_t count = std::size_t(n) * p;
        std::vector<T> values(count, T());
        std::copy_n(v.begin(), std::min(count, v.size()), values.begin());
        mValues.swap(values);
        mLinesNumber = n;
        mColumnsNumber = p;
    }

    /// Res = this x A, Res taking this matrix's lines and A's columns. Res may be this
    /// matrix or A. When A's line count is not this matrix's column count the product is not
    /// defined: a line on standard output, and Res is left as it is.
    void matMult(const LA_Matrix& A, LA_Matrix& Res) const {
        const std::uint32_t n = mLinesNumber;
        const std::uint32_t q = mColumnsNumber;
        const std::uint32_t m = A.mColumnsNumber;
        if (A.mLinesNumber != q) {
            std::printf("matMult: a matrix of %u columns can not multiply a matrix of %u lines.\n",
                        unsigned(q), unsigned(A.mLinesNumber));
            return;
        }
        if (&Res == this || &Res == &A) {
            std::vector<T> values(std::size_t(n) * m, T());
            multiply(mValues.data(), A.mValues.data(), values.data(), n, q, m);
            Res.mValues.swap(values);
            Res.mLinesNumber = n;
            Res.mColumnsNumber = m;
            return;
        }
        Res.setDimensions(n, m);
        std::fill(Res.mValues.begin(), Res.mValues.end(), T());
        multiply(mValues.data(), A.mValues.data(), Res.mValues.data(), n, q, m);
    }

    /// Elements (i, i) for i < min(lines, columns) become 0.
    void resetDiagonal() {
        const std::uint32_t n = std::min(mLinesNumber, mColumnsNumber);
        for (std::uint32_t i = 0; i < n; ++i)
            mValues[std::size_t(i) * mColumnsNumber + i] = T();
    }
    /// The largest element; 0 for a matrix without elements.
    T getMaxValue() const requires(!isComplex<T>) {
        if (mValues.empty())
            return T();
        return *std::max_element(mValues.begin(), mValues.end(),
                                 [](const T& a, const T& b) { return a < b; });
    }

    virtual void setValueFromString(std::uint32_t iLine, std::uint32_t iColumn,
                                    const std::string& v) = 0;
    std::string toString() const override = 0;
    virtual double norm2() const = 0;

    /// Writes "mLinesNumber", "mColumnsNumber" and "mValues" (line by line, in the kind's
    /// text form).
    void saveToMetaClass(MM_Class& mclass) const override {
        mclass.addAttributeToMetaFields("mLinesNumber", mLinesNumber);
        mclass.addAttributeToMetaFields("mColumnsNumber", mColumnsNumber);
        mclass.addAttributeToMetaFields("mValues", mValues);
    }

    /// Reads the two counts and the values. A document with a missing count or with fewer
    /// values than lines x columns is read within what it holds (see loadedShape).
    void loadFromMetaClass(const MM_Class& mclass) override {
        std::uint32_t n = 0;
        std::uint32_t p = 0;
        std::vector<T> values;
        const bool haveLines = hasValue(mclass, "mLinesNumber");
        const bool haveColumns = hasValue(mclass, "mColumnsNumber");
        mclass.getAttributeFromMetaFields("mLinesNumber", &n);
        mclass.getAttributeFromMetaFields("mColumnsNumber", &p);
        mclass.getAttributeFromMetaFields("mValues", values);
        loadedShape(haveLines, haveColumns, values.size(), n, p);
        setValues(values, n, p);
    }

    /// The shape a loaded matrix takes from its stored counts n and p (each present or not)
    /// and the number of stored values, never asking for more values than are stored:
    /// - both counts present and n x p values or more: n x p;
    /// - columns present (p > 0) but a missing line count or too few values: the complete
    ///   lines that are stored, at most n of them;
    /// - only the line count present (n > 0): n lines sharing the values, whole columns;
    /// - neither present: one line holding every value;
    /// - otherwise nothing.
    static void loadedShape(bool haveLines, bool haveColumns, std::size_t count, std::uint32_t& n,
                            std::uint32_t& p) {
        if (haveLines && haveColumns && std::uint64_t(n) * p <= count)
            return;
        if (haveColumns && p > 0) {
            const std::uint64_t lines = count / p;
            n = static_cast<std::uint32_t>(haveLines ? std::min<std::uint64_t>(n, lines) : lines);
        } else if (haveLines && !haveColumns && n > 0) {
            p = static_cast<std::uint32_t>(count / n);
        } else if (!haveLines && !haveColumns && count > 0) {
            n = 1;
            p = static_cast<std::uint32_t>(count);
        } else {
            n = 0;
            p = 0;
        }
    }

protected:
    LA_Matrix(std::uint32_t n, std::uint32_t p)
        : mLinesNumber(n), mColumnsNumber(p), mValues(std::size_t(n) * p, T()) {
        setType("LA_Matrix");
    }
    ~LA_Matrix() override = default;

    /// For each line: "\t" before each element's text, then "\n".
    std::string linesText() const {
        std::string text;
        for (std::uint32_t i = 0; i < mLinesNumber; ++i) {
            for (std::uint32_t j = 0; j < mColumnsNumber; ++j)
                text += "\t" + elementToString(mValues[std::size_t(i) * mColumnsNumber + j]);
            text += "\n";
        }
        return text;
    }

    std::uint32_t mLinesNumber;
    std::uint32_t mColumnsNumber;
    /// Always exactly mLinesNumber x mColumnsNumber elements, line by line.
    std::vector<T> mValues;

private:
    /// r += a x b for an n x q matrix a and a q x m matrix b, in the i, k, j order that runs
    /// along the lines of b and r. A single column (a matrix times a vector) keeps each sum in
    /// a local, with the same order of additions.
    static void multiply(const T* a, const T* b, T* r, std::uint32_t n, std::uint32_t q,
                         std::uint32_t m) {
        if (m == 1) {
            for (std::uint32_t i = 0; i < n; ++i) {
                const T* aLine = a + std::size_t(i) * q;
                T sum = r[i];
                for (std::uint32_t k = 0; k < q; ++k)
                    sum = toElement<T>(promote(sum) + product(aLine[k], b[k]));
                r[i] = sum;
            }
            return;
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            T* line = r + std::size_t(i) * m;
            for (std::uint32_t k = 0; k < q; ++k) {
                const T f = a[std::size_t(i) * q + k];
                const T* bLine = b + std::size_t(k) * m;
                for (std::uint32_t j = 0; j < m; ++j)
                    line[j] = toElement<T>(promote(line[j]) + product(f, bLine[j]));
            }
        }
    }

    static bool hasValue(const MM_Class& mclass, const std::string& name) {
        const MM_Field* field = mclass.getFromMetaFields(name);
        return field != nullptr && field->getCardinality() > 0;
    }
};
