// Tests of the unsigned integer vector: unsigned arithmetic and comparisons under a signed
// text form, floating-point norms and integer logarithms.
#include "LA_IntegerVector.h"
#include "Counted.h"
#include "LA_RealVector.h"
#include "LeakCheckedTest.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks where a 32-bit element counts as unsigned and where it shows as signed. Elements are
// compared, subtracted and converted to floating point as unsigned numbers, while the text form
// prints the same bits as a signed number. The inputs are chosen so that the two readings, or
// 32-bit and floating-point arithmetic, would give different results.
class LA_IntegerVectorTest : public LeakCheckedTest {};

Counted<LA_IntegerVector> vec(const std::vector<std::uint32_t>& values) {
    auto v = hold(LA_IntegerVector::New(0));
    v->setValues(values);
    return v;
}

std::vector<std::uint32_t> values(const LA_IntegerVector& v) {
    return std::vector<std::uint32_t>(v.getValues(), v.getValues() + v.getDimension());
}

TEST_F(LA_IntegerVectorTest, TypesAndClassName) {
    auto v = hold(LA_IntegerVector::New(1));
    EXPECT_EQ(v->getClassName(), "16LA_IntegerVector");
    EXPECT_EQ(v->getTypes(), (std::vector<std::string>{"COM_Object", "MM_Object", "LA_Object",
                                                       "LA_Vector", "LA_IntegerVector"}));
}

TEST_F(LA_IntegerVectorTest, SignedTextUnsignedValue) {
    auto v = hold(LA_IntegerVector::New(1));
    // The text -5 is stored as 2^32 - 5 = 4294967291, and toString turns it back into -5.
    v->setValueFromString(0, "-5");
    EXPECT_EQ((*v)[0], 4294967291u);
    EXPECT_EQ(v->toString(), "(-5)\n");
    auto m = hold(LA_RealVector::New(0));
    v->vabs(*m);
    EXPECT_EQ((*m)[0], 4294967291.0);
    // Read as signed, -5 would lose to 7 in max and win in min; the expected results hold only for
    // an unsigned comparison.
    v->max(*vec({7}));
    EXPECT_EQ((*v)[0], 4294967291u);
    v->min(*vec({7}));
    EXPECT_EQ((*v)[0], 7u);

    v->setValueFromString(0, "4294967295");
    EXPECT_EQ((*v)[0], 4294967295u);
    EXPECT_EQ(v->toString(), "(-1)\n");
}

TEST_F(LA_IntegerVectorTest, SquaresAreFormedInFloatingPoint) {
    // 70000 squared is 4900000000, above 2^32; a 32-bit product would wrap to 605032704.
    EXPECT_EQ(vec({70000})->norm2(), 4.9e9);
    EXPECT_EQ(vec({0xFFFFFFFFu})->distance2To(*vec({0})), 4294967295.0 * 4294967295.0);
    // The difference 1 - 3 must count as -2, not as its wrapped unsigned value, and the 5 without
    // a partner is measured against zero: 4 + 25.
    EXPECT_EQ(vec({1, 5})->distance2To(*vec({3})), 4 + 25);
}

TEST_F(LA_IntegerVectorTest, SetValueKeepsTheLow32Bits) {
    auto v = hold(LA_IntegerVector::New(3));
    v->setValue(0, -1L);
    // This is 2^32 + 5, so cutting it to 32 bits leaves 5.
    v->setValue(1, 0x100000005UL);
    v->setValue(2, 7UL);
    EXPECT_EQ(values(*v), (std::vector<std::uint32_t>{0xFFFFFFFFu, 5, 7}));
}

TEST_F(LA_IntegerVectorTest, SubtractionWrapsAsTheUnsignedElementDoes) {
    auto v = vec({1, 10});
    v->sub(*vec({3, 4}));
    EXPECT_EQ(values(*v), (std::vector<std::uint32_t>{0xFFFFFFFEu, 6}));
    EXPECT_EQ(v->toString(), "(-2,6)\n");
}

TEST_F(LA_IntegerVectorTest, IntegerDivisionByZeroGivesZero) {
    auto v = vec({6, 7});
    v->dividedBy(2);
    EXPECT_EQ(values(*v), (std::vector<std::uint32_t>{3, 3}));
    // Integer division by zero is undefined in C++, so the zeros have to come from a case of its
    // own in dividedBy.
    v->dividedBy(0);
    EXPECT_EQ(values(*v), (std::vector<std::uint32_t>{0, 0}));
}

TEST_F(LA_IntegerVectorTest, LogarithmsAreTruncatedAndZeroGivesMinusFifty) {
    // Fractions are cut off, not rounded: ln 1000 = 6.9 gives 6, and for the largest element 22.18
    // gives 22 and 9.63 gives 9. Zero gives -50 in both bases, held as 2^32 - 50.
    struct Case {
        std::uint32_t in, ln, log10;
    } cases[] = {
        {0, static_cast<std::uint32_t>(-50), static_cast<std::uint32_t>(-50)},
        {1, 0, 0},
        {2, 0, 0},
        {3, 1, 0},
        {9, 2, 0},
        {10, 2, 1},
        {1000, 6, 3},
        {0xFFFFFFFFu, 22, 9},
    };
    for (const Case& c : cases) {
        auto ln = vec({c.in});
        auto lg = vec({c.in});
        ln->logTransform();
        lg->log10Transform();
        EXPECT_EQ((*ln)[0], c.ln) << c.in;
        EXPECT_EQ((*lg)[0], c.log10) << c.in;
    }
    auto zero = vec({0});
    zero->log10Transform();
    EXPECT_EQ(zero->toString(), "(-50)\n");
}

} // namespace
