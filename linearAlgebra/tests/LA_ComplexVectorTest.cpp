// Tests of the complex vector: moduli without overflow, comparisons by modulus,
// logarithms that keep the argument, parts and the text form.
#include "LA_ComplexVector.h"
#include "Counted.h"
#include "LA_RealVector.h"
#include "LeakCheckedTest.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

using Z = std::complex<double>;

// Builds small complex vectors, runs one or two operations on them and compares the elements with
// values worked out by hand. The vec helper makes the input and the values overloads copy the
// results into standard vectors, so that one comparison covers both length and elements. Results
// that are exact in binary are compared exactly, while roots and logarithms get a tolerance.
// Several tests pair vectors of different lengths to fix what happens to the elements without a
// partner.
class LA_ComplexVectorTest : public LeakCheckedTest {};

// Starts from dimension 0, so setValues has to size the vector. A temporary such as *vec({...})
// lives until the end of the full expression, long enough to be an argument.
Counted<LA_ComplexVector> vec(const std::vector<Z>& values) {
    auto v = hold(LA_ComplexVector::New(0));
    v->setValues(values);
    return v;
}

std::vector<Z> values(const LA_ComplexVector& v) {
    return std::vector<Z>(v.getValues(), v.getValues() + v.getDimension());
}

std::vector<double> values(const LA_RealVector& v) {
    return std::vector<double>(v.getValues(), v.getValues() + v.getDimension());
}

TEST_F(LA_ComplexVectorTest, TypesAndClassName) {
    auto v = hold(LA_ComplexVector::New(2));
    EXPECT_EQ(values(*v), (std::vector<Z>{0, 0}));
    EXPECT_EQ(v->getClassName(), "16LA_ComplexVector");
    EXPECT_TRUE(v->instanceOf("LA_Vector"));
    EXPECT_TRUE(v->instanceOf("LA_ComplexVector"));
    EXPECT_FALSE(v->instanceOf("LA_RealVector"));
}

TEST_F(LA_ComplexVectorTest, ModulusDoesNotOverflowOrUnderflow) {
    // Squaring 1e200 gives 1e400, beyond the range of double, and squaring 1e-200 gives 0. The
    // moduli can only come out as sqrt(2) times 1e200 or 1e-200 if the parts are not simply
    // squared and summed.
    auto v = vec({{3, 4}, {1e200, 1e200}, {-1e-200, 1e-200}, {0, 0}, {0, -2}});
    auto m = hold(LA_RealVector::New(0));
    v->vabs(*m);
    ASSERT_EQ(m->getDimension(), 5u);
    EXPECT_DOUBLE_EQ((*m)[0], 5);
    EXPECT_DOUBLE_EQ((*m)[1], std::sqrt(2.0) * 1e200);
    EXPECT_DOUBLE_EQ((*m)[2], std::sqrt(2.0) * 1e-200);
    EXPECT_EQ((*m)[3], 0);
    EXPECT_EQ((*m)[4], 2);
}

TEST_F(LA_ComplexVectorTest, NormAndDistance) {
    auto a = vec({{3, 4}, {1, 0}});
    auto b = vec({{3, 0}});
    // Both results are squared, with no root taken: 25 + 1 = 26. In the distance the missing
    // second element of b counts as zero, so (0,4) gives 16 and (1,0) gives 1, in either
    // direction.
    EXPECT_EQ(a->norm2(), 26);
    EXPECT_EQ(a->distance2To(*b), 16 + 1);
    EXPECT_EQ(b->distance2To(*a), 16 + 1);
}

TEST_F(LA_ComplexVectorTest, MinAndMaxCompareModuliAndPreferTheOtherOnTies) {
    struct Case {
        Z self, other;
        Z min, max;
    } cases[] = {
        {{3, 4}, {5, 0}, {5, 0}, {5, 0}}, // equal moduli: the other's element
        {{1, 0}, {0, 2}, {1, 0}, {0, 2}},
        {{0, -3}, {2, 0}, {2, 0}, {0, -3}},
    };
    for (const Case& c : cases) {
        // The second element has no partner in the one-element operand and must stay as it is
        // under both min and max.
        auto lo = vec({c.self, {7, 7}});
        auto hi = vec({c.self, {7, 7}});
        auto other = vec({c.other});
        lo->min(*other);
        hi->max(*other);
        EXPECT_EQ(values(*lo), (std::vector<Z>{c.min, {7, 7}}));
        EXPECT_EQ(values(*hi), (std::vector<Z>{c.max, {7, 7}}));
    }
}

TEST_F(LA_ComplexVectorTest, LogarithmsOfTheModulusKeepTheScaledArgument) {
    // The result is the complex logarithm divided by ln 10. For i the modulus 1 gives 0 and the
    // argument pi/2 becomes 1.5708 / 2.3026 = 0.6822; for -100 it is 2 and pi / ln 10. Zero has no
    // logarithm and gives -50 with imaginary part 0.
    auto v = vec({{0, 1}, {0, 0}, {-100, 0}});
    v->log10Transform();
    EXPECT_EQ(v->getValue(0).real(), 0);
    EXPECT_DOUBLE_EQ(v->getValue(0).imag(), 0.6821881769209206);
    EXPECT_EQ(v->getValue(1), Z(-50, 0));
    EXPECT_DOUBLE_EQ(v->getValue(2).real(), 2);
    EXPECT_DOUBLE_EQ(v->getValue(2).imag(), std::numbers::pi / std::numbers::ln10);

    // The natural logarithm of zero uses the same floor in its own base: -50 * ln 10 = -115.129.
    auto w = vec({{0, 0}, {0, -std::exp(1.0)}});
    w->logTransform();
    EXPECT_NEAR(w->getValue(0).real(), -115.129254649702, 1e-9);
    EXPECT_DOUBLE_EQ(w->getValue(1).real(), 1);
    EXPECT_DOUBLE_EQ(w->getValue(1).imag(), -std::numbers::pi / 2);
}

TEST_F(LA_ComplexVectorTest, RealAndImaginaryParts) {
    auto v = vec({{1, -2}, {3, 4}});
    // One target is longer than the source and the other is empty; both must end with dimension 2.
    auto re = hold(LA_RealVector::New(5));
    auto im = hold(LA_RealVector::New(0));
    v->getRealPart(*re);
    v->getImagPart(*im);
    EXPECT_EQ(values(*re), (std::vector<double>{1, 3}));
    EXPECT_EQ(values(*im), (std::vector<double>{-2, 4}));
}

TEST_F(LA_ComplexVectorTest, ArithmeticWithRealAndComplexFactors) {
    auto v = vec({{1, 1}, {2, 0}});
    v->multipliedBy(Z(0, 1));
    EXPECT_EQ(values(*v), (std::vector<Z>{{-1, 1}, {0, 2}}));
    v->multipliedBy(2);
    EXPECT_EQ(values(*v), (std::vector<Z>{{-2, 2}, {0, 4}}));
    // Halving brings back (-1,1) and (0,2). The operand of add is longer by one element, so the
    // sum grows to three and takes (5,0) as it stands.
    v->dividedBy(2.0);
    v->add(*vec({{1, 1}, {1, 1}, {5, 0}}));
    EXPECT_EQ(values(*v), (std::vector<Z>{{0, 2}, {1, 3}, {5, 0}}));
    v->setValue(2, 3); // an integer gives imaginary part 0
    EXPECT_EQ(v->getValue(2), Z(3, 0));
}

TEST_F(LA_ComplexVectorTest, TextFormEndsTheLine) {
    EXPECT_EQ(vec({{1, -2}})->toString(), "((1.000000e+00,-2.000000e+00))\n");
    EXPECT_EQ(vec({})->toString(), "()\n");
}

TEST_F(LA_ComplexVectorTest, ValueFromTextAndShift) {
    auto v = hold(LA_ComplexVector::New(2));
    v->setValueFromString(0, "(1.5,2)");
    // D is accepted as an exponent letter, as in Fortran, so -1D+01 reads as -10.
    v->setValueFromString(1, "(0,-1D+01)");
    v->setValueFromString(2, "(9,9)"); // outside: ignored
    EXPECT_EQ(values(*v), (std::vector<Z>{{1.5, 2}, {0, -10}}));
    v->shift();
    EXPECT_EQ(values(*v), (std::vector<Z>{{0, -10}, {1.5, 2}}));
}

} // namespace
