// LA_Object: the abstract, persistable base of vectors and matrices, with the element
// conversions (text forms, promotion, narrowing) that all vector and matrix kinds share.
#pragma once

#include "MM_Object.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <type_traits>

class MM_Class;

class LA_Object : public virtual MM_Object {
public:
    void loadFromMetaClass(const MM_Class& mclass) override = 0;
    void saveToMetaClass(MM_Class& mclass) const override = 0;

    /// Modulus of (re, im) scaled by the larger part, so that no square overflows.
    static double modulus(const std::complex<double>& z) {
        const double s = std::fmax(std::fabs(z.real()), std::fabs(z.imag()));
        if (s == 0.0)
            return 0.0;
        const double re = z.real() / s;
        const double im = z.imag() / s;
        return s * std::sqrt(re * re + im * im);
    }

protected:
    LA_Object() { setType("LA_Object"); }
    ~LA_Object() override = default;

    // Vectors and matrices hold no back-links.
    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    template <class V> static constexpr bool isComplexPointer(const std::complex<V>*) {
        return true;
    }
    static constexpr bool isComplexPointer(const void*) { return false; }
    template <class V>
    static constexpr bool isComplex = isComplexPointer(static_cast<const V*>(nullptr));

    /// A scalar or complex value widened to double or complex<double>, so that any two
    /// element types can be multiplied and added.
    template <class V> static auto promote(const V& v) {
        if constexpr (isComplex<V>)
            return std::complex<double>(v);
        else
            return static_cast<double>(v);
    }
    /// a * b in double or complex<double>. Complex products are formed as
    /// (ac - bd) + i(ad + bc), without the library's slower infinity recovery.
    template <class A, class B> static auto product(const A& a, const B& b) {
        if constexpr (isComplex<A> && isComplex<B>) {
            const std::complex<double> x(a);
            const std::complex<double> y(b);
            return std::complex<double>(x.real() * y.real() - x.imag() * y.imag(),
                                        x.real() * y.imag() + x.imag() * y.real());
        } else {
            return promote(a) * promote(b);
        }
    }

    /// v stored into an element of type T. Unsigned elements keep the low 32 bits of the
    /// integral value (a real is truncated towards zero first, NaN and infinities give 0),
    /// so that -5 is stored as 2^32 - 5, as its signed text reads back.
    template <class T, class V> static T toElement(const V& v) {
        if constexpr (isComplex<T>) {
            return T(v);
        } else if constexpr (isComplex<V>) {
            return toElement<T>(v.real());
        } else if constexpr (std::is_floating_point_v<T> || std::is_integral_v<V>) {
            return static_cast<T>(v);
        } else {
            const double d = static_cast<double>(v);
            if (!std::isfinite(d))
                return T(0);
            double wrapped = std::fmod(std::trunc(d), 4294967296.0);
            if (wrapped < 0)
                wrapped += 4294967296.0;
            return static_cast<T>(wrapped);
        }
    }

    /// The text form of one element in documents and in toString: reals with width 8 and
    /// precision 6, complex numbers with width 7 and precision 6, unsigned integers as the
    /// signed decimal of their 32 bits (2^32 - 1 is written -1).
    static std::string elementToString(double x);
    static std::string elementToString(const std::complex<double>& z);
    static std::string elementToString(std::uint32_t v);
};
