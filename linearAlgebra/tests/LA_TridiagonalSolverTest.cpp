// Tests of the two tridiagonal solvers, checked by the residual A X - B of the full matrix
// and by systems with known solutions.
#include "LA_RealMatrix.h"
#include "LeakCheckedTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Checks the solver for plain tridiagonal systems and the one for symmetric cyclic systems. Both
// take the bands as separate arrays with a size, and return the solution or null when elimination
// meets a pivot they do not accept. Small systems are compared with known solutions; random ones
// are also laid out as a full matrix, and maxResidual multiplies that by the result. Each test
// asserts that a result is not null before reading its elements.
class LA_TridiagonalSolverTest : public LeakCheckedTest {};

using Dense = std::vector<std::vector<double>>;

// Returns the largest |A X - B| over the rows, each sum starting at -B[i]. A must be square, and X
// and B need at least as many elements as A has rows.
double maxResidual(const Dense& A, const double* X, const std::vector<double>& B) {
    double worst = 0;
    for (std::size_t i = 0; i < A.size(); ++i) {
        double sum = -B[i];
        for (std::size_t j = 0; j < A.size(); ++j)
            sum += A[i][j] * X[j];
        worst = std::max(worst, std::fabs(sum));
    }
    return worst;
}

TEST_F(LA_TridiagonalSolverTest, ThomasKnownSystems) {
    // For n unknowns inf and sup hold n - 1 elements: inf[i] stands in row i + 1, column i, and
    // sup[i] in row i, column i + 1. In the first case the rows give 2 + 1 = 3, 1 + 2 + 1 = 4 and
    // 1 + 2 = 3, so x is all ones.
    struct Case {
        std::vector<double> inf, diag, sup, b, x;
    } cases[] = {
        {{1, 1}, {2, 2, 2}, {1, 1}, {3, 4, 3}, {1, 1, 1}},
        {{}, {4}, {}, {2}, {0.5}},
        {{-1, -1, -1}, {2, 2, 2, 2}, {-1, -1, -1}, {1, 0, 0, 1}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.diag.size());
        auto x = LA_RealMatrix::solveTridiagonalMatrix(c.inf.data(), c.diag.data(), c.sup.data(),
                                                       c.b.data(), n);
        ASSERT_NE(x, nullptr);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(x[i], c.x[i], 1e-15);
    }
}

TEST_F(LA_TridiagonalSolverTest, ThomasZeroPivotsGiveNull) {
    // The first matrix has determinant -2 and hence a solution, yet null is expected: the
    // elimination does not exchange rows to get round a zero pivot.
    struct Case {
        std::vector<double> inf, diag, sup, b;
    } cases[] = {
        {{1, 1}, {0, 2, 2}, {1, 1}, {1, 1, 1}}, // first pivot
        {{1}, {1, 1}, {1}, {1, 1}},             // last pivot: 1 - 1*1/1
        {{}, {0}, {}, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LA_RealMatrix::solveTridiagonalMatrix(c.inf.data(), c.diag.data(), c.sup.data(),
                                                        c.b.data(),
                                                        static_cast<int>(c.diag.size())),
                  nullptr);
    // Size 0 gives null as well, and the null arrays show that no element may be read before the
    // size is checked.
    EXPECT_EQ(LA_RealMatrix::solveTridiagonalMatrix(nullptr, nullptr, nullptr, nullptr, 0),
              nullptr);
}

TEST_F(LA_TridiagonalSolverTest, ThomasRandomDiagonallyDominantSystems) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> uniform(-1, 1);
    for (int n : {2, 3, 7, 50}) {
        std::vector<double> inf(n - 1), diag(n), sup(n - 1), b(n);
        Dense A(n, std::vector<double>(n, 0.0));
        for (int i = 0; i < n; ++i) {
            // The diagonal lies between 2 and 4 and the couplings between -1 and 1. Each pivot is
            // then at least 2 - 1*1/1 = 1 in size, so none of these systems can be refused.
            diag[i] = 3 + uniform(random);
            b[i] = uniform(random);
            A[i][i] = diag[i];
        }
        for (int i = 0; i + 1 < n; ++i) {
            inf[i] = uniform(random);
            sup[i] = uniform(random);
            A[i + 1][i] = inf[i];
            A[i][i + 1] = sup[i];
        }
        // Elimination changes the diagonal as it goes; the copy proves that this happens outside
        // the caller's array.
        const std::vector<double> diagBefore = diag;
        auto x =
            LA_RealMatrix::solveTridiagonalMatrix(inf.data(), diag.data(), sup.data(), b.data(), n);
        ASSERT_NE(x, nullptr);
        EXPECT_LT(maxResidual(A, x.get(), b), 1e-14) << "n = " << n;
        EXPECT_EQ(diag, diagBefore);
    }
}

// The symmetric cyclic matrix with its corner elements, in full.
Dense cyclic(const std::vector<double>& inf, const std::vector<double>& diag) {
    const std::size_t n = diag.size();
    Dense A(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        A[i][i] = diag[i];
    for (std::size_t i = 0; i + 1 < n; ++i)
        A[i][i + 1] = A[i + 1][i] = inf[i];
    // Here inf has n elements, the last one coupling the last unknown to the first. With n = 2
    // this would overwrite the ordinary coupling, so n must be at least 3.
    A[0][n - 1] = A[n - 1][0] = inf[n - 1];
    return A;
}

TEST_F(LA_TridiagonalSolverTest, CyclicKnownSystem) {
    // Each row sums to 4 + 1 + 1 = 6, which makes all ones the solution.
    const std::vector<double> inf = {1, 1, 1}, diag = {4, 4, 4}, b = {6, 6, 6};
    auto x =
        LA_RealMatrix::solveSymetricCircularTridiagonalMatrix(inf.data(), diag.data(), b.data(), 3);
    ASSERT_NE(x, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(x[i], 1, 1e-15);
}

TEST_F(LA_TridiagonalSolverTest, CyclicRandomPositiveDefiniteSystems) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> uniform(0.1, 1);
    for (int n : {3, 4, 5, 9, 40}) {
        // The matrices of a closed spline fit: diagonal 2(w[j-1] + w[j]), couplings w[j].
        std::vector<double> w(n), inf(n), diag(n), b(n);
        for (double& e : w)
            e = uniform(random);
        for (int j = 0; j < n; ++j) {
            inf[j] = w[j];
            // Adding n before the remainder makes row 0 use w[n - 1] instead of index -1. As the
            // weights are positive, each diagonal element is twice the sum of the couplings in its
            // row, which makes the matrix positive definite.
            diag[j] = 2 * (w[j] + w[(j + n - 1) % n]);
            b[j] = uniform(random) - 0.5;
        }
        auto x = LA_RealMatrix::solveSymetricCircularTridiagonalMatrix(inf.data(), diag.data(),
                                                                       b.data(), n);
        ASSERT_NE(x, nullptr) << "n = " << n;
        EXPECT_LT(maxResidual(cyclic(inf, diag), x.get(), b), 1e-13) << "n = " << n;
    }
}

TEST_F(LA_TridiagonalSolverTest, CyclicMatricesThatAreNotPositiveDefiniteGiveNull) {
    // A negative pivot is refused like a zero one. In the last case the corner 3 reaches the last
    // pivot through both eliminations: 2 - 3*3/1 = -7, then -7 - (1 - 3)*(1 - 3)/1 = -11.
    struct Case {
        std::vector<double> inf, diag;
    } cases[] = {
        {{1, 1, 1}, {0, 4, 4}},       // zero first pivot
        {{1, 1, 1}, {-4, 4, 4}},      // negative first pivot
        {{1, 1, 1}, {1, 1, 4}},       // zero second pivot: 1 - 1
        {{2, 1, 1, 1}, {1, 1, 4, 4}}, // negative pivot inside
        {{1, 1, 3}, {1, 2, 2}},       // last pivot negative
    };
    for (const Case& c : cases) {
        const std::vector<double> b(c.diag.size(), 1.0);
        EXPECT_EQ(LA_RealMatrix::solveSymetricCircularTridiagonalMatrix(
                      c.inf.data(), c.diag.data(), b.data(), static_cast<int>(c.diag.size())),
                  nullptr);
    }
    // With two unknowns the corner and the ordinary coupling would share one place in the matrix;
    // null is expected.
    const std::vector<double> two = {1, 1};
    EXPECT_EQ(LA_RealMatrix::solveSymetricCircularTridiagonalMatrix(two.data(), two.data(),
                                                                    two.data(), 2),
              nullptr);
}

} // namespace
