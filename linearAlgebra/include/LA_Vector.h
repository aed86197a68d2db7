// LA_Vector: the dense vector over an element type T (double, complex<double> or an
// unsigned 32-bit integer) with every operation that does not depend on T; the kinds
// LA_RealVector, LA_ComplexVector and LA_IntegerVector add the type-dependent ones.
#pragma once

#include "LA_Object.h"
#include "MM_Class.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

template <class T> class LA_Vector : public LA_Object {
public:
    // Small operations used in the inner loops of the engine, the geometry and the plotter:
    // inline, and unchecked where noted.
    std::uint32_t getDimension() const { return mDimension; }
    /// Element i, or zero when i is outside the vector.
    T getValue(std::uint32_t i) const { return i < mDimension ? mValues[i] : T(); }
    /// The contiguous element array itself (mDimension elements); callers read and write it.
    T* getValues() { return mValues.data(); }
    const T* getValues() const { return mValues.data(); }
    /// Element i, unchecked.
    T& operator[](int i) { return mValues[i]; }
    const T& operator[](int i) const { return mValues[i]; }

    double norm() const { return std::sqrt(norm2()); }
    /// Divides by the norm; a zero vector is left unchanged.
    void normalize() {
        const double n = norm();
        if (n != 0)
            dividedBy(n);
    }
    double distanceTo(const LA_Vector& M) const { return std::sqrt(distance2To(M)); }

    template <class U> void initValues(U v) {
        const T value = toElement<T>(v);
        std::fill(mValues.begin(), mValues.end(), value);
    }
    template <class U> void multipliedBy(U f) {
        for (T& x : mValues)
            x = toElement<T>(product(x, f));
    }
    /// No test of f: a division by zero gives infinities.
    template <class U> void dividedBy(U f) {
        for (T& x : mValues)
            x = toElement<T>(promote(x) / promote(f));
    }
    void add(const LA_Vector& pt) { add(1, pt); }
    void sub(const LA_Vector& pt) { add(-1, pt); }
    template <class F> void sub(F f, const LA_Vector& pt) { add(-f, pt); }

    /// Resizes to n elements: the first min(n, old dimension) keep their values, new ones are 0.
    void setDimension(std::uint32_t n) {
        if (n == mDimension)
            return;
        mValues.resize(n, T());
        mDimension = n;
    }

    /// Element i = v converted to T; an index outside the vector is ignored.
    template <class U> void setValue(std::uint32_t i, U v) {
        if (i < mDimension)
            mValues[i] = toElement<T>(v);
    }
    /// The vector takes v's size and values.
    template <class U> void setValues(const std::vector<U>& v) {
        const auto n = static_cast<std::uint32_t>(v.size());
        if (n != mDimension)
            setDimension(n);
        for (std::uint32_t i = 0; i < n; ++i)
            mValues[i] = toElement<T>(v[i]);
    }
    template <class U> void setValues(U x, U y) {
        setDimension(2);
        mValues[0] = toElement<T>(x);
        mValues[1] = toElement<T>(y);
    }
    template <class U> void setValues(U x, U y, U z) {
        setDimension(3);
        mValues[0] = toElement<T>(x);
        mValues[1] = toElement<T>(y);
        mValues[2] = toElement<T>(z);
    }

    /// this = this + f * pt. A longer pt first extends this with zeros; a shorter pt changes
    /// only the common part.
    template <class F> void add(F f, const LA_Vector& pt) {
        const std::uint32_t m = pt.mDimension;
        if (m != mDimension)
            setDimension(std::max(mDimension, m));
        const T* p = pt.mValues.data();
        T* x = mValues.data();
        for (std::uint32_t i = 0; i < m; ++i)
            x[i] = toElement<T>(product(f, p[i]) + promote(x[i]));
    }

    /// Sum of this[i] * v[i] over the common length; 0 when either vector is empty.
    double scalarProduct(const LA_Vector& v) const requires std::is_floating_point_v<T> {
        const std::uint32_t n = std::min(mDimension, v.mDimension);
        double sum = 0;
        for (std::uint32_t i = 0; i < n; ++i)
            sum += mValues[i] * v.mValues[i];
        return sum;
    }

    /// Replaces this by the cyclic cross product this x v over max(dimensions) components,
    /// missing components counting as 0; two-dimensional vectors become three-dimensional
    /// (their product lies along the third axis) and one-dimensional ones are left as they are.
    void vectorProduct(const LA_Vector& v) requires std::is_floating_point_v<T> {
        std::uint32_t count = std::max(mDimension, v.mDimension);
        if (count < 2)
            return;
        if (count == 2)
            count = 3;
        setDimension(count);
        std::vector<T> result(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t i1 = (i + 1) % count;
            const std::uint32_t i2 = (i + 2) % count;
            const T y1 = v.getValue(i1);
            const T y2 = v.getValue(i2);
            result[i] = mValues[i1] * y2 - mValues[i2] * y1;
        }
        mValues.swap(result);
    }

    virtual void setValueFromString(std::uint32_t i, const std::string& v) = 0;
    virtual double norm2() const = 0;
    /// M becomes the vector of the absolute values (moduli) of this one's elements.
    virtual void vabs(LA_Vector<double>& M) const = 0;
    /// Squared Euclidean distance; elements beyond the shorter vector count against zero.
    virtual double distance2To(const LA_Vector& M) const = 0;
    /// Element-wise minimum (maximum) over the common length; this vector's tail is kept.
    virtual void min(const LA_Vector& M) = 0;
    virtual void max(const LA_Vector& M) = 0;
    virtual void min(const LA_Vector* M) {
        if (M != nullptr)
            min(*M);
    }
    virtual void max(const LA_Vector* M) {
        if (M != nullptr)
            max(*M);
    }
    /// Natural (decimal) logarithm of every element's absolute value, floored at 1e-50.
    virtual void logTransform() = 0;
    virtual void log10Transform() = 0;
    /// Rotates the elements left by floor(n/2) places: the halves of an even-length vector are
    /// exchanged, which centres a spectrum on its zero frequency.
    virtual void shift() {
        if (mDimension > 1)
            std::rotate(mValues.begin(), mValues.begin() + mDimension / 2, mValues.end());
    }
    std::string toString() const override = 0;

    /// Writes "mDimension" and "mValues", the elements in index order in the kind's text form.
    void saveToMetaClass(MM_Class& mclass) const override {
        mclass.addAttributeToMetaFields("mDimension", mDimension);
        mclass.addAttributeToMetaFields("mValues", mValues);
    }
    /// The values of "mValues" become the whole content; "mDimension" is not read, so the
    /// dimension never exceeds the values actually stored. No "mValues": an empty vector.
    void loadFromMetaClass(const MM_Class& mclass) override {
        std::vector<T> values;
        mclass.getAttributeFromMetaFields("mValues", values);
        setValues(values);
    }

protected:
    explicit LA_Vector(std::uint32_t n) : mDimension(n), mValues(n, T()) { setType("LA_Vector"); }
    ~LA_Vector() override { mDimension = 0; }

    /// "(" + the elements in their text form joined by "," + ")".
    std::string valuesText() const {
        std::string text = "(";
        for (std::uint32_t i = 0; i < mDimension; ++i) {
            if (i > 0)
                text += ",";
            text += elementToString(mValues[i]);
        }
        return text + ")";
    }

    std::uint32_t mDimension;
    /// Always exactly mDimension elements, contiguous.
    std::vector<T> mValues;
};
