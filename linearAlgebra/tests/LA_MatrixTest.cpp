// Tests of the matrices: resizing, copying, products against a plain reference, the
// conjugate transpose, traces, maxima, distances, text forms and norms.
#include "Counted.h"
#include "LA_ComplexMatrix.h"
#include "LA_IntegerMatrix.h"
#include "LA_RealMatrix.h"
#include "LeakCheckedTest.h"
#include "StdoutCapture.h"

#include <complex>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Z = std::complex<double>;

// Fills small matrices from flat lists, applies one operation after another and compares shape and
// elements with hand-worked results. The elements lie line by line, so element (i, j) of a matrix
// with p columns is at i * p + j, and the expected lists follow that order. The real and cplx
// helpers build the inputs and values copies the result out. Many cases pick unequal, empty or
// overlapping operands, because there the shape rules decide the outcome. Only the complex product
// is compared with a computed reference.
class LA_MatrixTest : public LeakCheckedTest {};

// The list comes first in setValues and the shape after it; v holds n * p elements, and an empty
// list goes with a shape that has a zero count.
Counted<LA_RealMatrix> real(std::uint32_t n, std::uint32_t p, const std::vector<double>& v) {
    auto m = hold(LA_RealMatrix::New(0, 0));
    m->setValues(v, n, p);
    return m;
}

Counted<LA_ComplexMatrix> cplx(std::uint32_t n, std::uint32_t p, const std::vector<Z>& v) {
    auto m = hold(LA_ComplexMatrix::New(0, 0));
    m->setValues(v, n, p);
    return m;
}

template <class T> std::vector<T> values(const LA_Matrix<T>& m) {
    return std::vector<T>(m.getValues(), m.getValues() + m.getElementsCount());
}

TEST_F(LA_MatrixTest, NewMatricesAreZeroAndCarryTheirTypes) {
    auto r = hold(LA_RealMatrix::New(2, 3));
    auto c = hold(LA_ComplexMatrix::New(1, 2));
    auto i = hold(LA_IntegerMatrix::New(2, 2));
    EXPECT_EQ(values(*r), std::vector<double>(6, 0.0));
    EXPECT_EQ(values(*c), std::vector<Z>(2));
    EXPECT_EQ(values(*i), std::vector<std::uint32_t>(4, 0));
    EXPECT_EQ(r->getClassName(), "13LA_RealMatrix");
    EXPECT_EQ(c->getClassName(), "16LA_ComplexMatrix");
    EXPECT_EQ(i->getClassName(), "16LA_IntegerMatrix");
    EXPECT_EQ(r->getTypes(), (std::vector<std::string>{"COM_Object", "MM_Object", "LA_Object",
                                                       "LA_Matrix", "LA_RealMatrix"}));
}

TEST_F(LA_MatrixTest, SetDimensionsKeepsElementsAtTheirPlaces) {
    // An element keeps its line and column, not its place in the flat array. Going from 2x3 to 3x2
    // drops the third column, 3 and 6, and adds a line of zeros; going to 2x4 moves the 4 from
    // index 3 to index 4 and puts a zero at the end of both lines.
    struct Case {
        std::uint32_t n, p;
        std::vector<double> expected;
    } cases[] = {
        {3, 2, {1, 2, 4, 5, 0, 0}},
        {2, 4, {1, 2, 3, 0, 4, 5, 6, 0}},
        {2, 3, {1, 2, 3, 4, 5, 6}},
        {1, 1, {1}},
        {0, 5, {}},
    };
    for (const Case& c : cases) {
        // A new matrix for each case keeps an earlier cut from reaching the next one.
        auto m = real(2, 3, {1, 2, 3, 4, 5, 6});
        m->setDimensions(c.n, c.p);
        EXPECT_EQ(m->getLinesNumber(), c.n);
        EXPECT_EQ(m->getColumnsNumber(), c.p);
        EXPECT_EQ(values(*m), c.expected) << c.n << "x" << c.p;
    }
}

TEST_F(LA_MatrixTest, ElementAccess) {
    auto m = real(2, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(m->getValue(1, 2), 6);
    EXPECT_EQ((*m)[1][0], 4);
    EXPECT_EQ(m->getLine(1)[1], 5);
    m->setValue(0, 1, 9);
    m->setValue(2, 0, 7.0); // outside: ignored
    // Column 3 is outside, yet its flat index 0 * 3 + 3 lies inside the array and belongs to
    // element (1, 0). The column therefore needs its own bound check; one on the flat index would
    // let this overwrite the 4.
    m->setValue(0, 3, 7.0);
    EXPECT_EQ(values(*m), (std::vector<double>{1, 9, 3, 4, 5, 6}));
    m->setValueFromString(1, 1, "2.5D0");
    EXPECT_EQ(m->getValue(1, 1), 2.5);
}

TEST_F(LA_MatrixTest, SetValuesFromAMatrixTakesItsShape) {
    auto c = cplx(2, 2, {{1, 1}, {2, 0}, {0, 3}, {4, 0}});
    // Taken while the matrix is still 2x2. The 1x4 source has four elements too, so the array can
    // be kept although the shape changes.
    const Z* before = c->getValues();
    auto r = real(1, 4, {5, 6, 7, 8});
    c->setValues(*r);
    EXPECT_EQ(c->getLinesNumber(), 1u);
    EXPECT_EQ(c->getColumnsNumber(), 4u);
    EXPECT_EQ(values(*c), (std::vector<Z>{5, 6, 7, 8}));
    EXPECT_EQ(c->getValues(), before); // same element count: no new array
    // A source with another element count: the matrix must shrink from four elements to one.
    auto other = cplx(1, 1, {{0, 1}});
    c->setValues(*other);
    EXPECT_EQ(values(*c), (std::vector<Z>{{0, 1}}));
}

TEST_F(LA_MatrixTest, CopiesAreIndependent) {
    auto r = real(1, 2, {1, 2});
    auto copy = hold(LA_RealMatrix::New(*r));
    copy->setValue(0, 0, 5);
    EXPECT_EQ(values(*r), (std::vector<double>{1, 2}));
    EXPECT_EQ(values(*copy), (std::vector<double>{5, 2}));
    auto i = hold(LA_IntegerMatrix::New(1, 1));
    i->setValue(0, 0, 3);
    auto icopy = hold(LA_IntegerMatrix::New(*i));
    EXPECT_EQ(values(*icopy), (std::vector<std::uint32_t>{3}));
    auto c = cplx(1, 1, {{1, 2}});
    auto ccopy = hold(LA_ComplexMatrix::New(*c));
    EXPECT_EQ(values(*ccopy), (std::vector<Z>{{1, 2}}));
}

// Reference product: the plain triple sum with std::complex arithmetic.
template <class T>
std::vector<T> reference(const std::vector<T>& a, const std::vector<T>& b, int n, int q, int m) {
    // The sums start from zero because the vector value-initializes its elements. a is n x q, b is
    // q x m and the result is n x m.
    std::vector<T> r(n * m);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
            for (int k = 0; k < q; ++k)
                r[i * m + j] += a[i * q + k] * b[k * m + j];
    return r;
}

TEST_F(LA_MatrixTest, MatMultResizesTheResult) {
    auto a = real(2, 3, {1, 2, 3, 4, 5, 6});
    auto b = real(3, 1, {1, 0, -1});
    // The target starts larger than the product and full of nines, so it must be both resized and
    // cleared before summing. The sums are 1 - 3 = -2 and 4 - 6 = -2.
    auto res = real(4, 4, std::vector<double>(16, 9.0));
    a->matMult(*b, *res);
    EXPECT_EQ(res->getLinesNumber(), 2u);
    EXPECT_EQ(res->getColumnsNumber(), 1u);
    EXPECT_EQ(values(*res), (std::vector<double>{-2, -2}));
}

TEST_F(LA_MatrixTest, ComplexMatMultMatchesThePlainSum) {
    // The fixed seed gives the same operands in every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> uniform(-1, 1);
    // Each triple is an n x q matrix times a q x m one, from a single element through a square to
    // a result of one column.
    for (auto [n, q, m] : {std::tuple{3, 4, 2}, {1, 1, 1}, {5, 5, 5}, {4, 6, 1}}) {
        std::vector<Z> av(n * q), bv(q * m);
        for (Z& z : av)
            z = {uniform(random), uniform(random)};
        for (Z& z : bv)
            z = {uniform(random), uniform(random)};
        auto a = cplx(n, q, av);
        auto b = cplx(q, m, bv);
        auto res = cplx(0, 0, {});
        a->matMult(*b, *res);
        const std::vector<Z> expected = reference(av, bv, n, q, m);
        // The loop below reads as many elements as the reference has, so a wrong size has to end
        // the test here.
        ASSERT_EQ(res->getElementsCount(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(std::abs(res->getValues()[k] - expected[k]), 0, 1e-14);
    }
}

TEST_F(LA_MatrixTest, MatMultIntoAnOperandUsesTheOperandsBeforeTheProduct) {
    auto a = real(2, 2, {1, 2, 3, 4});
    auto b = real(2, 2, {0, 1, 1, 0});
    // Multiplying by b from the right swaps the columns. Written straight into a, the first result
    // 2 would replace the 1 that the second element still needs, and that element would become 2
    // instead of 1.
    a->matMult(*b, *a);
    EXPECT_EQ(values(*a), (std::vector<double>{2, 1, 4, 3}));
    // Now the target is the right operand, and the product swaps its lines.
    b->matMult(*a, *a);
    EXPECT_EQ(values(*a), (std::vector<double>{4, 3, 2, 1}));
    // Both operands and the target are one matrix: 4 * 4 + 3 * 2 = 22, 4 * 3 + 3 * 1 = 15, 2 * 4 +
    // 1 * 2 = 10 and 2 * 3 + 1 * 1 = 7.
    a->matMult(*a, *a);
    EXPECT_EQ(values(*a), (std::vector<double>{22, 15, 10, 7}));
}

TEST_F(LA_MatrixTest, MatMultOfMismatchedShapesLeavesTheResult) {
    auto a = real(2, 3, {1, 2, 3, 4, 5, 6});
    // The product would need three lines here, one for each column of a. The call must print
    // something, whose wording is left open, and leave the target's shape and value alone.
    auto b = real(2, 1, {1, 1});
    auto res = real(1, 1, {7});
    StdoutCapture out;
    out.start();
    a->matMult(*b, *res);
    EXPECT_FALSE(out.stop().empty());
    EXPECT_EQ(values(*res), (std::vector<double>{7}));
}

TEST_F(LA_MatrixTest, TransConjugate) {
    auto square = cplx(2, 2, {{1, 1}, 2, {0, 3}, 4});
    square->transConjugate();
    EXPECT_EQ(values(*square), (std::vector<Z>{{1, -1}, {0, -3}, 2, 4}));

    // In a matrix that is not square the flat index changes from i * 3 + j to j * 2 + i, so
    // swapping mirrored pairs is not enough: (4,-4) moves from index 3 to index 1 and becomes
    // (4,4).
    auto wide = cplx(2, 3, {{1, 1}, 2, 3, {4, -4}, 5, 6});
    wide->transConjugate();
    EXPECT_EQ(wide->getLinesNumber(), 3u);
    EXPECT_EQ(wide->getColumnsNumber(), 2u);
    EXPECT_EQ(values(*wide), (std::vector<Z>{{1, -1}, {4, 4}, 2, 5, 3, 6}));
}

TEST_F(LA_MatrixTest, TraceDiagonalAndMaximum) {
    // The diagonal ends with the shorter side: in a 2x3 matrix it is elements (0, 0) and (1, 1), 1
    // + 5 = 6.
    EXPECT_EQ(real(2, 3, {1, 2, 3, 4, 5, 6})->trace(), 6);
    EXPECT_EQ(cplx(2, 2, {{1, 1}, 0, 0, {2, -3}})->trace(), Z(3, -2));
    auto c = cplx(2, 3, {1, 2, 3, 4, 5, 6});
    c->resetDiagonal();
    EXPECT_EQ(values(*c), (std::vector<Z>{0, 2, 3, 4, 0, 6}));

    // With negative elements only, a search that starts from 0 would wrongly return 0, so it has
    // to start from an element. An empty matrix has none and gives 0, whether the lines or the
    // columns are missing.
    EXPECT_EQ(real(1, 3, {-5, -1, -3})->getMaxValue(), -1);
    EXPECT_EQ(real(1, 3, {-5, -1, -3})->maxValue(), -1);
    EXPECT_EQ(real(0, 0, {})->getMaxValue(), 0);
    EXPECT_EQ(real(0, 3, {})->maxValue(), 0);
    EXPECT_EQ(real(3, 0, {})->maxValue(), 0);
}

TEST_F(LA_MatrixTest, ScalingAndAdding) {
    auto r = real(1, 3, {1, 2, 3});
    r->multipliedBy(2);
    r->dividedBy(4);
    EXPECT_EQ(values(*r), (std::vector<double>{0.5, 1, 1.5}));
    // The factor scales the operand, not the target: 0.5 + 2 * 1 = 2.5, and the next add makes it
    // 3.5.
    r->add(2, *real(1, 3, {1, 1, 1}));
    r->add(*real(3, 1, {1, 1, 1})); // element by element, whatever the shape
    EXPECT_EQ(values(*r), (std::vector<double>{3.5, 4, 4.5}));
    r->add(1.0, *real(1, 1, {10})); // a shorter matrix adds to the elements it has
    EXPECT_EQ(values(*r), (std::vector<double>{13.5, 4, 4.5}));

    auto c = cplx(1, 2, {{1, 1}, 0});
    // A real matrix can be added with a complex factor: (1,1) + i * 2 = (1,3), and adding 0.5 * 2
    // gives (2,3).
    c->add(Z(0, 1), *real(1, 2, {2, 3}));
    c->add(0.5, *real(1, 2, {2, 2}));
    EXPECT_EQ(values(*c), (std::vector<Z>{{2, 3}, {1, 3}}));
    c->multipliedBy(Z(0, 1));
    EXPECT_EQ(values(*c), (std::vector<Z>{{-3, 2}, {-3, 1}}));
    c->initValues(2);
    EXPECT_EQ(values(*c), (std::vector<Z>{2, 2}));

    auto i = hold(LA_IntegerMatrix::New(1, 2));
    i->initValues(6u);
    // Integer elements divide as integers, 6 / 4 = 1, and a zero divisor gives zeros as for the
    // integer vector.
    i->dividedBy(4);
    EXPECT_EQ(values(*i), (std::vector<std::uint32_t>{1, 1}));
    i->dividedBy(0);
    EXPECT_EQ(values(*i), (std::vector<std::uint32_t>{0, 0}));
}

TEST_F(LA_MatrixTest, ComplexDistanceCountsMissingPositionsAsZero) {
    // Reference: both matrices embedded in the smallest common shape, zero elsewhere.
    auto a = cplx(2, 3, {{1, 1}, 2, 3, 4, {0, 5}, 6});
    auto b = cplx(3, 2, {1, {2, 2}, 3, 4, {5, 5}, 6});
    double expected = 0;
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 3; ++j) {
            // The third line is missing from a and the third column from b, so the guards also
            // keep getValue inside both shapes. Position (2, 2) is in neither matrix and adds
            // nothing.
            const Z x = i < 2 ? a->getValue(i, j) : Z();
            const Z y = j < 2 ? b->getValue(i, j) : Z();
            expected += std::norm(x - y);
        }
    EXPECT_DOUBLE_EQ(a->distance2To(*b), expected);
    EXPECT_DOUBLE_EQ(b->distance2To(*a), expected);
    EXPECT_EQ(a->distance2To(*a), 0);
}

TEST_F(LA_MatrixTest, TextFormsAndNorms) {
    EXPECT_EQ(real(2, 2, {1, 2, 3, 4})->toString(),
              "\t1.000000e+00\t2.000000e+00\n\t3.000000e+00\t4.000000e+00\n");
    EXPECT_EQ(cplx(1, 1, {{1, -2}})->toString(), "\t(1.000000e+00,-2.000000e+00)\n");
    auto i = hold(LA_IntegerMatrix::New(1, 2));
    i->setValue(0, 0, 70000u);
    i->setValueFromString(0, 1, "-1");
    EXPECT_EQ(i->toString(), "\t70000\t-1\n");
    EXPECT_EQ(real(0, 0, {})->toString(), "");
    EXPECT_EQ(real(1, 2, {3, 4})->norm2(), 25);
    EXPECT_EQ(cplx(1, 1, {{3, 4}})->norm2(), 25);
    // The -1 is held as 2^32 - 1 and its square would swamp the sum, so it is cleared first. What
    // is left, 70000 squared, does not fit in 32 bits and must be formed in floating point.
    i->setValue(0, 1, 0u);
    EXPECT_EQ(i->norm2(), 4.9e9);
}

} // namespace
