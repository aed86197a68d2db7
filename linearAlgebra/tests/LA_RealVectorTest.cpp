// Tests of the real vector: resizing, arithmetic, products, rotations, shifts, logarithms
// and the text forms.
#include "LA_RealVector.h"
#include "Counted.h"
#include "LeakCheckedTest.h"
#include "LocaleGuard.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Checks the real vector on small inputs whose results can be worked out by hand. Each test builds
// its operands with vec, calls one or a few operations that change the vector in place, and
// compares the whole contents through values, so a wrong dimension fails as well as a wrong
// element. Many operands differ in length on purpose, because the rule for missing elements varies
// between operations. Objects made with New go through hold, and no test calls Delete itself.
class LA_RealVectorTest : public LeakCheckedTest {};

// Starts from dimension 0 and lets setValues size the vector, so an empty list gives an empty
// vector.
Counted<LA_RealVector> vec(const std::vector<double>& values) {
    auto v = hold(LA_RealVector::New(0));
    v->setValues(values);
    return v;
}

// Copies the elements out, so the result stays valid when the vector is later changed or resized.
std::vector<double> values(const LA_RealVector& v) {
    return std::vector<double>(v.getValues(), v.getValues() + v.getDimension());
}

TEST_F(LA_RealVectorTest, NewVectorIsZeroAndCarriesItsTypes) {
    auto v = hold(LA_RealVector::New(3));
    EXPECT_EQ(values(*v), (std::vector<double>{0, 0, 0}));
    // The expected text has the form of a typeid name under the Itanium C++ ABI: the length of the
    // name, 13, and then the name.
    EXPECT_EQ(v->getClassName(), "13LA_RealVector");
    EXPECT_EQ(v->getTypes(), (std::vector<std::string>{"COM_Object", "MM_Object", "LA_Object",
                                                       "LA_Vector", "LA_RealVector"}));
    // One reference means that hold took over the one New handed out and did not add its own.
    EXPECT_EQ(v->getReferenceCount(), 1);
}

TEST_F(LA_RealVectorTest, SetDimensionKeepsLeadingElementsAndZeroFills) {
    struct Case {
        std::uint32_t n;
        std::vector<double> expected;
    } cases[] = {
        {5, {1, 2, 3, 0, 0}},
        {2, {1, 2}},
        {3, {1, 2, 3}},
        {0, {}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since the case that cuts to 2 elements would lose the 3 for
        // the next one.
        auto v = vec({1, 2, 3});
        v->setDimension(c.n);
        EXPECT_EQ(v->getDimension(), c.n);
        EXPECT_EQ(values(*v), c.expected) << "n = " << c.n;
    }
}

TEST_F(LA_RealVectorTest, SetValueAndGetValueIgnoreIndicesOutside) {
    auto v = vec({1, 2});
    // Index 5 must neither write nor grow the vector; the comparison below would show a changed
    // dimension too.
    v->setValue(5, 9.0);
    v->setValue(1, 7);
    v->setValue(0, 2.5L);
    EXPECT_EQ(values(*v), (std::vector<double>{2.5, 7}));
    EXPECT_EQ(v->getValue(2), 0.0);
    // The largest 32-bit index: a bounds check that computed index + 1 would wrap to 0 and let it
    // through.
    EXPECT_EQ(v->getValue(0xFFFFFFFFu), 0.0);
}

TEST_F(LA_RealVectorTest, SetValuesTakesTheGivenSize) {
    auto v = vec({1, 2, 3, 4});
    // The number of arguments sets the dimension: 4 elements shrink to 2 here and grow to 3 in the
    // next call.
    v->setValues(5.0, 6.0);
    EXPECT_EQ(values(*v), (std::vector<double>{5, 6}));
    v->setValues(1.0, 2.0, 3.0);
    EXPECT_EQ(values(*v), (std::vector<double>{1, 2, 3}));
}

TEST_F(LA_RealVectorTest, CopyIsAnIndependentObject) {
    auto v = vec({1, 2});
    auto copy = hold(LA_RealVector::New(*v));
    (*copy)[0] = 9;
    EXPECT_EQ(values(*v), (std::vector<double>{1, 2}));
    EXPECT_EQ(values(*copy), (std::vector<double>{9, 2}));
    EXPECT_FALSE(copy->isEqualTo(*v));
}

// The result takes the longer of the two dimensions, with missing elements as zero. In the first
// case 1 + 2*10 = 21, 2 + 2*20 = 42 and 0 + 2*30 = 60; in the second the 3 has no partner and
// stays.
TEST_F(LA_RealVectorTest, AddExtendsByALongerVectorAndKeepsItsOwnTail) {
    struct Case {
        std::vector<double> self, other;
        double f;
        std::vector<double> expected;
    } cases[] = {
        {{1, 2}, {10, 20, 30}, 2, {21, 42, 60}},
        {{1, 2, 3}, {10, 20}, -1, {-9, -18, 3}},
        {{1, 2}, {3, 4}, 0.5, {2.5, 4}},
        {{}, {1, 2}, 3, {3, 6}},
    };
    for (const Case& c : cases) {
        auto v = vec(c.self);
        auto w = vec(c.other);
        v->add(c.f, *w);
        EXPECT_EQ(values(*v), c.expected);
    }
    auto v = vec({1, 2});
    auto w = vec({5, 5});
    v->add(*w);
    EXPECT_EQ(values(*v), (std::vector<double>{6, 7}));
    v->sub(*w);
    EXPECT_EQ(values(*v), (std::vector<double>{1, 2}));
    // The factor applies to the argument only: 1 - 2*5 = -9 and 2 - 2*5 = -8.
    v->sub(2, *w);
    EXPECT_EQ(values(*v), (std::vector<double>{-9, -8}));
    v->add(*v); // onto itself
    EXPECT_EQ(values(*v), (std::vector<double>{-18, -16}));
}

TEST_F(LA_RealVectorTest, ScalarProductUsesTheCommonLength) {
    auto a = vec({1, 2, 3});
    auto b = vec({4, 5});
    auto empty = vec({});
    // 1*4 + 2*5 = 14; the 3 has no partner and drops out, so the order of the operands does not
    // matter.
    EXPECT_EQ(a->scalarProduct(*b), 14);
    EXPECT_EQ(b->scalarProduct(*a), 14);
    EXPECT_EQ(a->scalarProduct(*empty), 0);
}

// The left operand receives the product and grows from two to three elements, the missing third
// ones counting as zero. With b = (4, 5) the elements are 2*0 - 3*5 = -15, 3*4 - 1*0 = 12 and 1*5
// - 2*4 = -3.
TEST_F(LA_RealVectorTest, VectorProductIsTheCrossProduct) {
    struct Case {
        std::vector<double> a, b, expected;
    } cases[] = {
        {{1, 0}, {0, 1}, {0, 0, 1}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
        {{1, 2, 3}, {4, 5}, {-15, 12, -3}}, // b = (4, 5, 0)
        {{2}, {3}, {2}},                    // one dimension: unchanged
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        auto a = vec(c.a);
        auto b = vec(c.b);
        a->vectorProduct(*b);
        EXPECT_EQ(values(*a), c.expected);
    }
    auto a = vec({1, 2, 3});
    a->vectorProduct(*a);
    EXPECT_EQ(values(*a), (std::vector<double>{0, 0, 0}));
}

TEST_F(LA_RealVectorTest, NormsAndDistancesCountMissingElementsAsZero) {
    auto a = vec({3, 4});
    auto b = vec({0, 0, 12});
    EXPECT_EQ(a->norm2(), 25);
    EXPECT_EQ(a->norm(), 5);
    // The third element of a counts as 0, so the squares are 9, 16 and 144; their sum 169 gives
    // the distance 13 below.
    EXPECT_EQ(a->distance2To(*b), 9 + 16 + 144);
    EXPECT_EQ(b->distance2To(*a), 9 + 16 + 144);
    EXPECT_EQ(a->distanceTo(*b), 13);
    a->normalize();
    // Exact equality holds when each element is rounded once, as in 3 / 5. Multiplying by a
    // rounded 1 / 5 would give 0.6000000000000001 for the first.
    EXPECT_EQ(values(*a), (std::vector<double>{0.6, 0.8}));
    auto zero = vec({0, 0});
    // The norm is 0 here, and dividing by it would turn the elements into NaN; the vector has to
    // stay as it is.
    zero->normalize();
    EXPECT_EQ(values(*zero), (std::vector<double>{0, 0}));
}

TEST_F(LA_RealVectorTest, ScalingAndFilling) {
    auto v = vec({1, -2});
    v->multipliedBy(3);
    EXPECT_EQ(values(*v), (std::vector<double>{3, -6}));
    v->dividedBy(2.0);
    EXPECT_EQ(values(*v), (std::vector<double>{1.5, -3}));
    // A zero divisor is not refused: 1.5 / 0 follows IEEE arithmetic and gives plus infinity,
    // which initValues then overwrites.
    v->dividedBy(0.0);
    EXPECT_TRUE(std::isinf((*v)[0]) && (*v)[0] > 0);
    v->initValues(7);
    EXPECT_EQ(values(*v), (std::vector<double>{7, 7}));
}

TEST_F(LA_RealVectorTest, MinAndMaxWorkOnTheCommonLength) {
    auto v = vec({1, 5, 3});
    auto m = vec({2, 4});
    // Only the first two elements have a partner: min(1, 2) = 1 and min(5, 4) = 4, while the 3 is
    // kept.
    v->min(*m);
    EXPECT_EQ(values(*v), (std::vector<double>{1, 4, 3}));
    v->max(m.get());
    EXPECT_EQ(values(*v), (std::vector<double>{2, 4, 3}));
    // The cast selects the pointer overload; a null operand leaves the vector unchanged.
    v->min(static_cast<const LA_Vector<double>*>(nullptr));
    v->max(static_cast<const LA_Vector<double>*>(nullptr));
    EXPECT_EQ(values(*v), (std::vector<double>{2, 4, 3}));
}

TEST_F(LA_RealVectorTest, AbsoluteValuesResizeTheTarget) {
    auto v = vec({-1, 2, -3.5});
    auto m = vec({9});
    // The receiver is the source and the argument the target, which grows here from 1 element to
    // 3.
    v->vabs(*m);
    EXPECT_EQ(values(*m), (std::vector<double>{1, 2, 3.5}));
}

// The first floor(n / 2) elements move to the end. For n = 5 these are 1 and 2, so the result
// starts with 3; an odd length therefore does not return to its start after two shifts.
TEST_F(LA_RealVectorTest, ShiftRotatesByHalfTheLength) {
    struct Case {
        std::vector<double> in, out;
    } cases[] = {
        {{1, 2, 3, 4}, {3, 4, 1, 2}},
        {{1, 2, 3, 4, 5}, {3, 4, 5, 1, 2}},
        {{1, 2}, {2, 1}},
        {{1}, {1}},
        {{}, {}},
        {{1, 2, 3, 4, 5, 6, 7}, {4, 5, 6, 7, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        auto v = vec(c.in);
        v->shift();
        EXPECT_EQ(values(*v), c.out);
    }
}

TEST_F(LA_RealVectorTest, LogarithmsAreFlooredAtTenToTheMinusFifty) {
    // The logarithm is taken of the absolute value, so -100 gives 2. Zero and 1e-60 lie below the
    // floor of 1e-50 and give -50, whereas NaN must pass through and not be replaced by the floor.
    auto v = vec({0, -100, 1e-60, 1e-50, std::nan("")});
    v->log10Transform();
    EXPECT_EQ((*v)[0], -50);
    EXPECT_DOUBLE_EQ((*v)[1], 2);
    EXPECT_EQ((*v)[2], -50);
    EXPECT_DOUBLE_EQ((*v)[3], -50);
    EXPECT_TRUE(std::isnan((*v)[4]));
    auto w = vec({0, std::exp(2.0), -1});
    w->logTransform();
    // The same floor in the natural logarithm: -50 * ln 10 is about -115.129.
    EXPECT_NEAR((*w)[0], -115.129254649702, 1e-9);
    EXPECT_DOUBLE_EQ((*w)[1], 2);
    EXPECT_EQ((*w)[2], 0);
}

TEST_F(LA_RealVectorTest, TextForms) {
    EXPECT_EQ(vec({1, 2})->toString(), "(1.000000e+00,2.000000e+00)");
    EXPECT_EQ(vec({})->toString(), "()");
    // The argument is a step, and values go down to a multiple of it, not towards zero: 3.7 steps
    // become 3 and -3.7 steps become -4.
    EXPECT_EQ(vec({0.37, -0.37})->toString(0.1), "(3.000000e-01,-4.000000e-01)");
    // Through the base object, as a container prints it.
    auto v = vec({-1.5});
    const COM_Object& object = *v;
    EXPECT_EQ(object.toString(), "(-1.500000e+00)");
}

TEST_F(LA_RealVectorTest, TextFormDoesNotFollowTheLocale) {
    // With a decimal comma in the numbers, the commas between elements could no longer be told
    // apart from them.
    LocaleGuard guard(LocaleGuard::COMMA_LOCALE);
    if (!guard.ok())
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    EXPECT_EQ(vec({1.5, 2})->toString(), "(1.500000e+00,2.000000e+00)");
}

// Reference: the rotation matrix of angle theta about the unit axis a.
std::vector<double> rotated(const std::vector<double>& x, const std::vector<double>& a,
                            double theta) {
    // The matrix holds only for an axis of length 1. About z it reduces to rows (c, -s, 0), (s, c,
    // 0) and (0, 0, 1), so a positive angle turns x towards y.
    const double c = std::cos(theta), s = std::sin(theta), t = 1 - c;
    const double R[3][3] = {
        {t * a[0] * a[0] + c, t * a[0] * a[1] - s * a[2], t * a[0] * a[2] + s * a[1]},
        {t * a[0] * a[1] + s * a[2], t * a[1] * a[1] + c, t * a[1] * a[2] - s * a[0]},
        {t * a[0] * a[2] - s * a[1], t * a[1] * a[2] + s * a[0], t * a[2] * a[2] + c},
    };
    std::vector<double> r(3, 0.0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i] += R[i][j] * x[j];
    return r;
}

TEST_F(LA_RealVectorTest, RotateMatchesTheRotationMatrix) {
    const double pi = std::numbers::pi;
    auto v = vec({1, 0, 0});
    auto z = vec({0, 0, 1});
    v->rotate(*z, pi / 2);
    EXPECT_NEAR((*v)[0], 0, 1e-15);
    EXPECT_NEAR((*v)[1], 1, 1e-15);
    EXPECT_NEAR((*v)[2], 0, 1e-15);

    // A fixed seed repeats the same trials on each run, so a reported trial number can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1, 1);
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<double> x = {uniform(random), uniform(random), uniform(random)};
        std::vector<double> a = {uniform(random), uniform(random), uniform(random)};
        // The axis is scaled to unit length because the reference matrix requires it.
        const double n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        for (double& e : a)
            e /= n;
        // Angles run from -4 to 4, past half a turn in both directions.
        const double theta = 4 * uniform(random);
        auto p = vec(x);
        auto axis = vec(a);
        p->rotate(*axis, theta);
        const std::vector<double> expected = rotated(x, a, theta);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR((*p)[i], expected[i], 1e-14) << "trial " << trial;
    }
    // A point on the axis does not move.
    auto on = vec({0, 0, 2});
    on->rotate(*z, 1.0);
    // Compared exactly, so the rotation may not leave even a rounding error here.
    EXPECT_EQ(values(*on), (std::vector<double>{0, 0, 2}));
}

} // namespace
