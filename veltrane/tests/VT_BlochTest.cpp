// Tests of the atomic model: class-wide defaults and their life, level count, dipole matrices,
// relaxation matrices, densities on the grid and the dimensionless set-up of a run.
#include "EngineTest.h"

#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"

#include <cmath>
#include <complex>
#include <vector>

namespace {

using BlochTest = EngineTest;
using cd = std::complex<double>;

// Copies the values out, so one EXPECT_EQ checks the length and each element with exact equality.
// The matrix versions give the elements row by row: element (i, j) of an L by L matrix is at index
// i * L + j.
std::vector<double> valuesOf(const LA_RealVector& v) {
    return std::vector<double>(v.getValues(), v.getValues() + v.getDimension());
}

std::vector<double> valuesOf(const LA_RealMatrix& M) {
    return std::vector<double>(M.getValues(), M.getValues() + M.getElementsCount());
}

std::vector<cd> valuesOf(const LA_ComplexMatrix& M) {
    return std::vector<cd>(M.getValues(), M.getValues() + M.getElementsCount());
}

// A null block gives an empty vector, so an index outside the grid shows up as a failed comparison
// and not as a read through a null pointer. The block holds L * L values in row order.
std::vector<cd> densityOf(const VT_Bloch& bloch, unsigned long i) {
    const unsigned long L = bloch.getDensityLevelsNumber();
    const cd* block = bloch.getDensityValues(i);
    return block != nullptr ? std::vector<cd>(block, block + L * L) : std::vector<cd>();
}

TEST_F(BlochTest, TheFirstObjectBuildsTheDefaultAtomicData) {
    // The defaults are built only when no Bloch object is alive, so the test stops here if one is
    // left over; the values below would otherwise prove nothing.
    ASSERT_FALSE(BlochClassData::hasSharedObjects());
    VT_Bloch* bloch = VT_Bloch::New();
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 2u);
    EXPECT_EQ(VT_Bloch::mIterationsMaxNumber, 50u);
    EXPECT_EQ(VT_Bloch::mConvergenceRate, 1e-6);
    // mBeta is HBAR / (k T): 1.0546e-34 / (1.381e-23 * 300) = 2.5455e-14.
    EXPECT_DOUBLE_EQ(VT_Bloch::mBeta, 2.5454984310885833e-14);
    EXPECT_EQ(VT_Bloch::mTemperature, 300.0);
    EXPECT_EQ(VT_Bloch::mTransversalRelaxation, 1e12);
    EXPECT_EQ(VT_Bloch::mAtomsNumber, 1e24);
    EXPECT_EQ(VT_Bloch::getSplitType(), VT_Bloch::HRN_SPLIT_TYPE);
    EXPECT_EQ(VT_Bloch::getRelaxationType(), VT_Bloch::PAULI_RELAXATION_TYPE);

    ASSERT_NE(VT_Bloch::getPolarizations(), nullptr);
    ASSERT_EQ(VT_Bloch::getPolarizations()->size(), 1u);
    EXPECT_EQ(valuesOf(*VT_Bloch::getPolarization(0)), (std::vector<double>{0, 1e-29, 1e-29, 0}));
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 1e-29);
    EXPECT_EQ(valuesOf(*VT_Bloch::getLongitudinalRelaxation()),
              (std::vector<double>{0, 1e8, 1e8, 0}));
    EXPECT_EQ(valuesOf(*VT_Bloch::getEquilibriumDensity()),
              (std::vector<double>{1.303080409700614e-6, 1e8}));
    // The first equilibrium value is 1e8 exp(-beta 1.256e15) at 300 K.
    EXPECT_NEAR(VT_Bloch::getEquilibriumDensity()->getValue(0),
                1e8 * std::exp(-1.0546e-34 / (1.381e-23 * 300) * 1.256e15), 1e-20);
    // The whole population starts in level 1: element (1, 1) is the last of the four in row order.
    EXPECT_EQ(valuesOf(*VT_Bloch::getInitialDensity()), (std::vector<cd>{0, 0, 0, 1}));

    EXPECT_EQ(valuesOf(*bloch->getLevelsFrequency()), (std::vector<double>{0, 1.256e15}));
    EXPECT_EQ(bloch->getDensitiesNumber(), 1u);
    EXPECT_EQ(densityOf(*bloch, 0), (std::vector<cd>{0, 0, 0, 1}));
    // The grid position and step stand at -1 in an object that belongs to no problem.
    EXPECT_EQ(bloch->getIFirst(), -1);
    EXPECT_EQ(bloch->getILast(), -1);
    EXPECT_EQ(bloch->getDz(), -1.0);
    EXPECT_EQ(bloch->getIterMax(), 0u);
    EXPECT_EQ(bloch->getProblem(), nullptr);
    EXPECT_EQ(bloch->getRelaxDiag(), nullptr);
    EXPECT_EQ(bloch->getPolarizationsAdim(), nullptr);
    EXPECT_EQ(BackLinks::of(*bloch), 1u) << "the registry's reference is a back-link";
    EXPECT_EQ(BlochClassData::registered(), 1u);
    bloch->Delete();
}

TEST_F(BlochTest, LaterObjectsJoinTheCurrentDataAndTheLastOneTakesItAway) {
    VT_Bloch* first = VT_Bloch::New();
    // 5.0 serves as a marker: had the second object rebuilt the defaults, this element would read
    // 1e8 again.
    VT_Bloch::getLongitudinalRelaxation()->setValue(0, 1, 5.0);
    VT_Bloch* second = VT_Bloch::New();
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getValue(0, 1), 5.0);
    // Level frequencies belong to each object, unlike the relaxation rates: the pointers differ
    // although both start with the same default values.
    EXPECT_NE(second->getLevelsFrequency(), first->getLevelsFrequency());
    EXPECT_EQ(valuesOf(*second->getLevelsFrequency()), (std::vector<double>{0, 1.256e15}));
    EXPECT_EQ(BlochClassData::registered(), 2u);
    // Deleting the object that built the shared data must not take the data away while another
    // object is still registered.
    first->Delete();
    EXPECT_EQ(BlochClassData::registered(), 1u);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getValue(0, 1), 5.0);
    second->Delete();
    EXPECT_FALSE(BlochClassData::hasSharedObjects());

    // The next first object starts again from the defaults, at the current level count.
    VT_Bloch::setLevelsNumber(3);
    VT_Bloch* third = VT_Bloch::New();
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getValue(0, 1), 1e8);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getLinesNumber(), 3u);
    EXPECT_EQ(third->getDensityLevelsNumber(), 3u);
    third->Delete();
}

// Resizing keeps the elements by their (i, j) position, not by their place in storage, and fills
// new ones with 0. Going from 2 to 3 levels, the rate at (1, 0) moves from index 2 to index 3, and
// the density at (1, 1) from index 3 to index 4.
TEST_F(BlochTest, TheLevelCountResizesEveryObjectAndTheSharedData) {
    VT_Bloch* a = VT_Bloch::New();
    VT_Bloch* b = VT_Bloch::New();
    // Kept to show that a resize works on the same matrix, so pointers handed out earlier stay
    // usable.
    LA_RealMatrix* W = VT_Bloch::getLongitudinalRelaxation();
    ASSERT_TRUE(VT_Bloch::setLevelsNumber(3));
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 3u);
    for (VT_Bloch* bloch : {a, b}) {
        EXPECT_EQ(valuesOf(*bloch->getLevelsFrequency()), (std::vector<double>{0, 1.256e15, 0}));
        EXPECT_EQ(densityOf(*bloch, 0), (std::vector<cd>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
    }
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation(), W) << "resized in place";
    EXPECT_EQ(valuesOf(*W), (std::vector<double>{0, 1e8, 0, 1e8, 0, 0, 0, 0, 0}));
    EXPECT_EQ(valuesOf(*VT_Bloch::getEquilibriumDensity()),
              (std::vector<double>{1.303080409700614e-6, 1e8, 0}));
    EXPECT_EQ(VT_Bloch::getInitialDensity()->getLinesNumber(), 3u);
    EXPECT_EQ(VT_Bloch::getPolarization(0)->getColumnsNumber(), 3u);
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 1e-29);

    // Shrinking keeps the leading 2 by 2 block, so going up to 3 levels and back restores the
    // former values.
    ASSERT_TRUE(VT_Bloch::setLevelsNumber(2));
    EXPECT_EQ(valuesOf(*W), (std::vector<double>{0, 1e8, 1e8, 0}));
    EXPECT_EQ(densityOf(*a, 0), (std::vector<cd>{0, 0, 0, 1}));
    // The current count changes nothing; a count beyond the bound is refused.
    ASSERT_TRUE(VT_Bloch::setLevelsNumber(2));
    // Starts as true so that the false expected below can only come from the call.
    bool result = true;
    const std::string out = captured([&] { result = VT_Bloch::setLevelsNumber(100000); });
    EXPECT_FALSE(result);
    EXPECT_EQ(out, "level count 100000 refused: at most 1000 levels.\n");
    // A refused count leaves the current one in force.
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 2u);
    a->Delete();
    b->Delete();
}

// The defaults that sit in level 1 or couple levels 0 and 1 have no place in a 1 by 1 matrix. What
// is left is a zero dipole, a zero rate and an initial density without population, while the
// equilibrium vector keeps its level 0 value.
TEST_F(BlochTest, OneLevelGivesNoDipoleAndNoPopulationInLevelOne) {
    // Set before the first object exists, so the defaults are built at this size and not resized
    // afterwards.
    VT_Bloch::setLevelsNumber(1);
    VT_Bloch* bloch = VT_Bloch::New();
    EXPECT_EQ(valuesOf(*VT_Bloch::getPolarization(0)), (std::vector<double>{0}));
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 0.0);
    EXPECT_EQ(valuesOf(*VT_Bloch::getLongitudinalRelaxation()), (std::vector<double>{0}));
    EXPECT_EQ(valuesOf(*VT_Bloch::getEquilibriumDensity()),
              (std::vector<double>{1.303080409700614e-6}));
    EXPECT_EQ(valuesOf(*VT_Bloch::getInitialDensity()), (std::vector<cd>{0}));
    EXPECT_EQ(valuesOf(*bloch->getLevelsFrequency()), (std::vector<double>{0}));
    EXPECT_EQ(densityOf(*bloch, 0), (std::vector<cd>{0}));
    bloch->Delete();
}

TEST_F(BlochTest, DipoleMatricesAndTheirScale) {
    VT_Bloch* bloch = VT_Bloch::New();
    LA_RealMatrix* first = VT_Bloch::getPolarization(0);
    // Growing the list keeps matrix 0 as the same object and appends separate matrices with equal
    // values; shrinking drops them from the end.
    bloch->setPolarizationsSize(3);
    ASSERT_EQ(VT_Bloch::getPolarizations()->size(), 3u);
    EXPECT_EQ(VT_Bloch::getPolarization(0), first);
    EXPECT_NE(VT_Bloch::getPolarization(1), VT_Bloch::getPolarization(2));
    EXPECT_EQ(valuesOf(*VT_Bloch::getPolarization(2)), valuesOf(*first));
    bloch->setPolarizationsSize(1);
    EXPECT_EQ(VT_Bloch::getPolarizations()->size(), 1u);
    EXPECT_EQ(VT_Bloch::getPolarization(0), first);

    // The scale is the largest element, never below 0.
    LA_RealMatrix* P = LA_RealMatrix::New(3, 3);
    // The only nonzero element is negative. The scale compares signed values, not magnitudes, so
    // it becomes 0 and not 4e-29.
    P->setValue(0, 0, -4e-29);
    ASSERT_TRUE(VT_Bloch::setPolarization(*P, 0));
    EXPECT_EQ(P->getLinesNumber(), 2u) << "sized to the level count";
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 0.0);
    // The scale is a stored value, worked out when the list changes. Code that edits a matrix
    // through its pointer has to call updateMaxPolarizationValue() before relying on the scale.
    P->setValue(1, 0, 3e-29);
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 0.0) << "an edit in place is not seen";
    EXPECT_EQ(VT_Bloch::updateMaxPolarizationValue(), 3e-29);

    LA_RealMatrix* Q = LA_RealMatrix::New(2, 2);
    Q->setValue(0, 1, 7e-29);
    VT_Bloch::addToPolarizations(*Q);
    // Adding a matrix that is already in the list has no effect: the list holds P and Q, two
    // entries and not three.
    VT_Bloch::addToPolarizations(*Q);
    EXPECT_EQ(VT_Bloch::getPolarizations()->size(), 2u);
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 7e-29);
    // Removal works the scale out again, so it falls from the 7e-29 of Q to the 3e-29 of P.
    VT_Bloch::removeFromPolarizations(*Q);
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 3e-29);
    // An index past the end removes nothing.
    VT_Bloch::removeFromPolarizations(5ul);
    EXPECT_EQ(VT_Bloch::getPolarizations()->size(), 1u);

    // A gap in the list is refused.
    const std::string out = captured([&] { EXPECT_FALSE(VT_Bloch::setPolarization(*Q, 3)); });
    EXPECT_EQ(out, "dipole matrix 3 refused: there are 1 matrices.\n");
    // An index equal to the size appends: with one matrix in the list, 1 is accepted while 3 was
    // refused.
    ASSERT_TRUE(VT_Bloch::setPolarization(*Q, 1));
    // Removing an entry moves the later ones down, so Q passes from index 1 to index 0 and its
    // 7e-29 becomes the scale.
    VT_Bloch::removeFromPolarizations(0ul);
    EXPECT_EQ(VT_Bloch::getPolarization(0), Q);
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 7e-29);
    Q->Delete();
    P->Delete();
    bloch->Delete();
}

// The setters resize the caller's own object to the level count and share it by reference count. A
// caller's larger matrix therefore loses its outer rows and columns for good.
TEST_F(BlochTest, ClassWideObjectsAreSizedAndCounted) {
    VT_Bloch* bloch = VT_Bloch::New();
    LA_RealMatrix* W = LA_RealMatrix::New(4, 4);
    W->setValue(3, 3, 9.0);
    W->setValue(1, 1, 2.0);
    VT_Bloch::setLongitudinalRelaxation(*W);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation(), W);
    // Cut from 4 by 4 to 2 by 2: the 9.0 at (3, 3) is gone and the 2.0 at (1, 1) is now the last
    // element.
    EXPECT_EQ(valuesOf(*W), (std::vector<double>{0, 0, 0, 2}));
    // One reference is the test's, the other the class's.
    EXPECT_EQ(W->getReferenceCount(), 2);
    // Setting the same matrix again must neither add a reference nor drop the one that keeps it
    // alive.
    VT_Bloch::setLongitudinalRelaxation(*W);
    EXPECT_EQ(W->getReferenceCount(), 2);
    VT_Bloch::resetLongitudinalRelaxation();
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation(), nullptr);
    EXPECT_EQ(W->getReferenceCount(), 1);
    W->Delete();

    // Too short on purpose: the setter also enlarges, here from 1 value to 2.
    LA_RealVector* rho = LA_RealVector::New(1);
    VT_Bloch::setEquilibriumDensity(*rho);
    EXPECT_EQ(rho->getDimension(), 2u);
    rho->Delete();
    LA_ComplexMatrix* initial = LA_ComplexMatrix::New(1, 1);
    VT_Bloch::setInitialDensity(*initial);
    EXPECT_EQ(initial->getLinesNumber(), 2u);
    initial->Delete();
    bloch->Delete();
}

TEST_F(BlochTest, TypesByName) {
    struct Case {
        // Chooses the setter under test: true for the split type, false for the relaxation type.
        bool split;
        const char* name;
        unsigned char type;
    } cases[] = {
        {true, "", VT_Bloch::HRN_SPLIT_TYPE},
        {true, "hrn", VT_Bloch::HRN_SPLIT_TYPE},
        {true, "rnh", VT_Bloch::RNH_SPLIT_TYPE},
        {true, "hrnh", VT_Bloch::HRNH_SPLIT_TYPE},
        {true, "rnhrn", VT_Bloch::RNHRN_SPLIT_TYPE},
        {false, "", VT_Bloch::PAULI_RELAXATION_TYPE},
        {false, "Pauli", VT_Bloch::PAULI_RELAXATION_TYPE},
        {false, "Cascade", VT_Bloch::CASCADE_RELAXATION_TYPE},
        {false, "Equilibre", VT_Bloch::EQUILIBRE_RELAXATION_TYPE},
    };
    for (const Case& c : cases) {
        // Both types are set to fixed values before each case, so a result left by the case before
        // cannot make this one pass.
        VT_Bloch::setSplitType(static_cast<unsigned char>(3));
        VT_Bloch::setRelaxationType(static_cast<unsigned char>(2));
        if (c.split) {
            EXPECT_TRUE(VT_Bloch::setSplitType(std::string(c.name)));
            EXPECT_EQ(VT_Bloch::getSplitType(), c.type) << c.name;
        } else {
            EXPECT_TRUE(VT_Bloch::setRelaxationType(std::string(c.name)));
            EXPECT_EQ(VT_Bloch::getRelaxationType(), c.type) << c.name;
        }
    }
    // Names are matched with their case: "Cascade" is known, "cascade" is not. An unknown name
    // returns false, prints a warning and leaves the type as it was.
    VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
    std::string out =
        captured([] { EXPECT_FALSE(VT_Bloch::setRelaxationType(std::string("cascade"))); });
    EXPECT_EQ(out, "warning relaxation type  cascade unknown !!\n");
    EXPECT_EQ(VT_Bloch::getRelaxationType(), VT_Bloch::CASCADE_RELAXATION_TYPE);
    out = captured([] { EXPECT_FALSE(VT_Bloch::setSplitType(std::string("HRN"))); });
    EXPECT_EQ(out, "warning split type  HRN unknown !!\n");
}

// beta is inversely proportional to the temperature. 7.63649529326575e-12 is HBAR / k, that is
// 1.0546e-34 / 1.381e-23, so 77 K gives about 9.9175e-14. No object is needed, since both values
// are class-wide.
TEST_F(BlochTest, TemperatureSetsBeta) {
    VT_Bloch::setTemperature(77.0);
    EXPECT_EQ(VT_Bloch::getTemperature(), 77.0);
    EXPECT_DOUBLE_EQ(VT_Bloch::mBeta, 7.63649529326575e-12 / 77.0);
}

// Dividing by 0 K would make beta infinite and spoil the exponentials built on it. The temperature
// is stored as asked, but beta stays at its 77 K value and a message says so; the two then no
// longer match.
TEST_F(BlochTest, ZeroTemperatureIsStoredAndKeepsTheLastFiniteBeta) {
    VT_Bloch::setTemperature(77.0);
    const std::string out = captured([] { VT_Bloch::setTemperature(0.0); });
    EXPECT_EQ(VT_Bloch::getTemperature(), 0.0);
    EXPECT_DOUBLE_EQ(VT_Bloch::mBeta, 7.63649529326575e-12 / 77.0);
    EXPECT_NE(out.find("temperature 0 K has no thermal factor mBeta"), std::string::npos) << out;
}

// Relaxation matrices with the default data, against the rules written out here.
class RelaxationTest : public EngineTest {
protected:
    void SetUp() override { mBloch = VT_Bloch::New(); }
    void TearDown() override {
        mBloch->Delete();
        EngineTest::TearDown();
    }
    // The type must be set before the matrices are made, since it selects the rule used to fill
    // them. The ASSERT lines end only this function, not the calling test. As initialize() is not
    // called, the results stay in physical units, even in the members with Adim in their names.
    void build(unsigned char type) {
        VT_Bloch::setRelaxationType(type);
        mBloch->initLongitudinalRelaxationValues();
        ASSERT_NE(mBloch->getRelaxDiag(), nullptr);
        ASSERT_NE(mBloch->getRelaxNut(), nullptr);
    }
    // R and N read the matrices without a null check, so build() has to come first.
    double R(int i, int j) const { return mBloch->getRelaxDiag()->getValue(i, j); }
    cd N(int i, int j) const { return mBloch->getRelaxNut()->getValue(i, j); }

    VT_Bloch* mBloch = nullptr;
};

// For a pair of levels the rate at (1, 0) is taken as given, and the one at (0, 1) is derived from
// it as exp(beta * (w0 - w1)) * W(1, 0). With the defaults the exponent is about -31.97, which
// turns 1e8 into 1.303e-6. The default 1e8 at (0, 1) is not used.
TEST_F(RelaxationTest, PauliFillsTheUpwardRateByDetailedBalance) {
    build(VT_Bloch::PAULI_RELAXATION_TYPE);
    const double up = std::exp(VT_Bloch::mBeta * (0 - 1.256e15)) * 1e8;
    // Checks the expected value itself against a fixed number, since it is computed from mBeta.
    EXPECT_NEAR(up, 1.30308041e-6, 1e-14);
    EXPECT_DOUBLE_EQ(mBloch->getLongitudinalRelaxationAdim()->getValue(0, 1), up);
    EXPECT_EQ(mBloch->getLongitudinalRelaxationAdim()->getValue(1, 0), 1e8);
    EXPECT_EQ(R(0, 0), -1e8);
    EXPECT_DOUBLE_EQ(R(0, 1), up);
    EXPECT_EQ(R(1, 0), 1e8);
    EXPECT_DOUBLE_EQ(R(1, 1), -up);
    // The damping of the pair is half the sum of the two loss rates on the diagonal of R, plus
    // 2e12, which is twice the default mTransversalRelaxation of 1e12.
    EXPECT_DOUBLE_EQ(N(0, 1).real(), 0.5 * (1e8 + up) + 2e12);
    EXPECT_NEAR(N(0, 1).real(), 2.00005e12, 1.0);
    // The imaginary part at (i, j) is the frequency of level i minus that of level j, so it
    // changes sign across the diagonal while the real part does not.
    EXPECT_EQ(N(0, 1).imag(), -1.256e15);
    EXPECT_EQ(N(1, 0).imag(), 1.256e15);
    EXPECT_EQ(N(1, 0).real(), N(0, 1).real());
    EXPECT_EQ(N(0, 0), cd(0.0));
    EXPECT_EQ(N(1, 1), cd(0.0));
    // Populations are conserved: every column of R sums to 0.
    EXPECT_NEAR(R(0, 0) + R(1, 0), 0.0, 1e-6);
    // Both terms are about 1.3e-6, so the tolerance has to be far smaller than the 1e-6 used for
    // the column of 1e8 values.
    EXPECT_NEAR(R(0, 1) + R(1, 1), 0.0, 1e-20);
}

// No balance is applied, so the 1e8 at (0, 1) and the 1e8 at (1, 0) both count: 0.5 * (1e8 + 1e8)
// + 2e12 = 2.0001e12.
TEST_F(RelaxationTest, CascadeUsesTheRatesAsGiven) {
    build(VT_Bloch::CASCADE_RELAXATION_TYPE);
    EXPECT_EQ(valuesOf(*mBloch->getRelaxDiag()), (std::vector<double>{-1e8, 1e8, 1e8, -1e8}));
    EXPECT_EQ(N(0, 1).real(), 2.0001e12);
}

// The off-diagonal rates are ignored. With the default zero diagonal nothing is left in R, and the
// damping is the bare 2e12. A diagonal element of -3 goes into R unchanged and adds half its
// magnitude, 1.5.
TEST_F(RelaxationTest, EquilibreKeepsOnlyTheDiagonalOfTheRates) {
    build(VT_Bloch::EQUILIBRE_RELAXATION_TYPE);
    EXPECT_EQ(valuesOf(*mBloch->getRelaxDiag()), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(N(0, 1).real(), 2e12);
    // Edits the shared matrix in place; the new value takes effect only when the relaxation
    // matrices are built again.
    VT_Bloch::getLongitudinalRelaxation()->setValue(1, 1, -3.0);
    build(VT_Bloch::EQUILIBRE_RELAXATION_TYPE);
    EXPECT_EQ(valuesOf(*mBloch->getRelaxDiag()), (std::vector<double>{0, 0, 0, -3}));
    EXPECT_EQ(N(0, 1).real(), 2e12 + 1.5);
}

TEST_F(RelaxationTest, ThreeLevelPauliBalancesEveryPair) {
    // The object from SetUp is resized by this call, so the frequencies and rates for three levels
    // are set after it.
    VT_Bloch::setLevelsNumber(3);
    LA_RealVector* omega = LA_RealVector::New(3);
    // Level 0 is not set and counts as 0, as the exponents below assume.
    omega->setValue(1, 1e14);
    omega->setValue(2, 3e14);
    mBloch->setLevelsFrequency(*omega);
    omega->Delete();
    LA_RealMatrix* W = VT_Bloch::getLongitudinalRelaxation();
    W->setValue(2, 0, 4e8);
    W->setValue(2, 1, 2e8);
    W->setValue(1, 2, 6e8); // an upward rate of its own, replaced by detailed balance
    build(VT_Bloch::PAULI_RELAXATION_TYPE);
    const LA_RealMatrix& Wa = *mBloch->getLongitudinalRelaxationAdim();
    const double beta = VT_Bloch::mBeta;
    // Each pair uses its own frequency gap. At 300 K, element (0, 2) is exp(-7.64) * 4e8, about
    // 1.9e5, and element (1, 2) is exp(-5.09) * 2e8, about 1.2e6, instead of the 6e8 given above.
    EXPECT_DOUBLE_EQ(Wa.getValue(0, 2), std::exp(beta * (0 - 3e14)) * W->getValue(2, 0));
    EXPECT_DOUBLE_EQ(Wa.getValue(1, 2), std::exp(beta * (1e14 - 3e14)) * W->getValue(2, 1));
    EXPECT_DOUBLE_EQ(Wa.getValue(0, 1), std::exp(beta * (0 - 1e14)) * W->getValue(1, 0));
    // Every gain in a column must be matched by the loss on its diagonal, or the total population
    // would drift.
    for (int e = 0; e < 3; ++e) {
        double column = 0;
        for (int a = 0; a < 3; ++a)
            column += R(a, e);
        EXPECT_NEAR(column, 0.0, 1e-6) << "column " << e;
    }
    EXPECT_EQ(N(2, 0).imag(), 3e14);
    // The diagonal of R holds the losses with a minus sign, hence the -0.5 here where the
    // two-level test has +0.5 with the rates themselves.
    EXPECT_DOUBLE_EQ(N(2, 0).real(), -0.5 * (R(2, 2) + R(0, 0)) + 2e12);
}

// A Bloch equation in a problem whose medium has the default grid.
class BlochRunTest : public EngineTest {
protected:
    void SetUp() override {
        mProblem = TestProblem::New();
        VT_1DMilieu* milieu = VT_1DMilieu::New();
        mProblem->setMilieu(*milieu);
        // Gives up the local reference only; the problem holds its own, so the pointer is still
        // good for create() on the next line.
        milieu->Delete();
        // Captured to keep the output of create() out of the test log.
        captured([milieu] { milieu->create(); });
        mBloch = VT_Bloch::New();
        mProblem->addToBlochEquations(*mBloch);
    }
    void TearDown() override {
        mBloch->Delete();
        mProblem->Delete();
        EngineTest::TearDown();
    }
    // Works out the scales the way a run needs them: the largest dipole element muc and the Rabi
    // frequency Emax * muc / HBAR. The text printed is kept in mOut for the tests that check it.
    // muc is the stored scale, so in-place dipole edits need updateMaxPolarizationValue() first.
    bool initialize(double Emax = 8.537e9) {
        const double muc = VT_Bloch::getMaxPolarizationValue();
        const double omegac = Emax * muc / VT_Object::HBAR;
        bool result = false;
        mOut = captured([&] { result = mBloch->initialize(omegac, muc, Emax); });
        return result;
    }

    TestProblem* mProblem = nullptr;
    VT_Bloch* mBloch = nullptr;
    std::string mOut;
};

TEST_F(BlochRunTest, InitializeGivesTheDimensionlessModel) {
    ASSERT_TRUE(initialize());
    // The messages also fix the order of the steps: densities, then the Adim copies, then the
    // relaxation matrices, and only then the division by the scales.
    EXPECT_EQ(mOut, "\t init densities \n\t create adim values \n"
                    "\t create the relax Diag and Relax Nut matrix \n\t dimensionize \n"
                    "\t end adimensionize \n");
    const double omegac = 8.537e9 * 1e-29 / 1.0546e-34;
    EXPECT_NEAR(omegac, 8.0950123e14, 1e7);
    // 1.256e15 / 8.095e14 = 1.55157.
    EXPECT_NEAR(mBloch->getLevelsFrequencyAdim()->getValue(1), 1.5515727, 1e-7);
    EXPECT_EQ(mBloch->getLevelsFrequencyAdim()->getValue(0), 0.0);
    // The largest dipole element is its own unit, so it becomes 1.
    EXPECT_DOUBLE_EQ(mBloch->getPolarizationsAdim()->get(0)->getValue(0, 1), 1.0);
    // 1e12 / 8.095e14 = 1.23533e-3.
    EXPECT_NEAR(VT_Bloch::mTransversalRelaxationAdim, 1.2353286e-3, 1e-10);
    EXPECT_NEAR(mBloch->getDzeta(), 1.3235838e-4, 1e-11);
    // The same number as a formula: muc times mAtomsNumber, divided by 8.85e-12 and by Emax.
    EXPECT_DOUBLE_EQ(mBloch->getDzeta(), 1e-29 * 1e24 / 8.85e-12 / 8.537e9);
    // Rates and frequencies in units of the Rabi frequency.
    EXPECT_DOUBLE_EQ(mBloch->getRelaxDiag()->getValue(1, 0), 1e8 / omegac);
    EXPECT_DOUBLE_EQ(mBloch->getRelaxNut()->getValue(1, 0).imag(), 1.256e15 / omegac);
    EXPECT_DOUBLE_EQ(mBloch->getLongitudinalRelaxationAdim()->getValue(1, 0), 1e8 / omegac);
    // The physical data are untouched.
    EXPECT_EQ(VT_Bloch::getPolarization(0)->getValue(0, 1), 1e-29);
    EXPECT_EQ(mBloch->getLevelsFrequency()->getValue(1), 1.256e15);
}

TEST_F(BlochRunTest, EveryVertexStartsFromItsOwnCopyOfTheInitialDensity) {
    // Edited before initialize(), which copies this matrix to the vertices.
    VT_Bloch::getInitialDensity()->setValue(0, 0, 0.25);
    VT_Bloch::getInitialDensity()->setValue(1, 1, 0.75);
    VT_Bloch::getInitialDensity()->setValue(1, 0, cd(0.1, 0.2));
    ASSERT_TRUE(initialize());
    ASSERT_EQ(mBloch->getDensitiesNumber(), 1333u);
    // Row order puts the value set at (1, 0) third. Element (0, 1) stays 0: the conjugate is not
    // filled in.
    const std::vector<cd> initial = {0.25, 0, cd(0.1, 0.2), 0.75};
    for (unsigned long i = 0; i < 1333; ++i)
        ASSERT_EQ(densityOf(*mBloch, i), initial) << i;
    // The pointer leads into the stored density, so this write changes vertex 7 itself.
    mBloch->getDensityValues(7)[0] = 1.0;
    EXPECT_EQ(densityOf(*mBloch, 8), initial) << "each vertex has a matrix of its own";
    // An edit of the initial density reaches the vertices at the next run only.
    VT_Bloch::getInitialDensity()->setValue(0, 0, 0.5);
    EXPECT_EQ(densityOf(*mBloch, 8)[0], cd(0.25));
    ASSERT_TRUE(initialize());
    // The 1.0 written into vertex 7 is gone as well: a new run overwrites every density with the
    // initial one.
    EXPECT_EQ(densityOf(*mBloch, 7)[0], cd(0.5));
    // 1333 is one past the last vertex and gives null.
    EXPECT_EQ(mBloch->getDensityValues(1333), nullptr);

    // Made too small on purpose: getDensity() sizes its target to the level count. For an index
    // outside the grid it returns false.
    LA_ComplexMatrix* copy = LA_ComplexMatrix::New(1, 1);
    ASSERT_TRUE(mBloch->getDensity(3, *copy));
    EXPECT_EQ(valuesOf(*copy), (std::vector<cd>{0.5, 0, cd(0.1, 0.2), 0.75}));
    EXPECT_FALSE(mBloch->getDensity(5000, *copy));
    copy->Delete();
}

TEST_F(BlochRunTest, ARunLooksTheGridUpAgain) {
    ASSERT_TRUE(initialize());
    // The medium already has its grid, yet initialize() leaves these three at the -1 of a new
    // object.
    EXPECT_EQ(mBloch->getDz(), -1.0);
    EXPECT_EQ(mBloch->getIFirst(), -1);
    EXPECT_EQ(mBloch->getILast(), -1);
}

// The failure comes in the first step: the output stops after the densities message, so no scaling
// has been done.
TEST_F(BlochRunTest, InitializeNeedsAMedium) {
    mProblem->resetMilieu();
    bool result = true;
    const std::string out = captured([&] { result = mBloch->initialize(1e14, 1e-29, 1e9); });
    EXPECT_FALSE(result);
    EXPECT_EQ(out, "\t init densities \nthe Bloch equations have no medium: their densities can "
                   "not be made.\n");
}

TEST_F(BlochRunTest, SetDensityGrowsTheListWithZeroMatrices) {
    // Taken out of the problem, the equation starts from the single density of a new object, with
    // no grid to set the count.
    mBloch->resetProblem();
    LA_ComplexMatrix* d = LA_ComplexMatrix::New(3, 3);
    d->setValue(0, 1, cd(1, -1));
    d->setValue(2, 2, 9.0);
    // Index 5 makes the list grow from 1 to 6. Vertex 0 keeps its density, 1 to 4 become zero
    // matrices, and the 3 by 3 matrix is cut to 2 by 2, which drops the 9.0 at (2, 2).
    mBloch->setDensity(*d, 5);
    ASSERT_EQ(mBloch->getDensitiesNumber(), 6u);
    EXPECT_EQ(densityOf(*mBloch, 0), (std::vector<cd>{0, 0, 0, 1}));
    for (unsigned long i = 1; i < 5; ++i)
        EXPECT_EQ(densityOf(*mBloch, i), std::vector<cd>(4, 0.0)) << i;
    EXPECT_EQ(densityOf(*mBloch, 5), (std::vector<cd>{0, cd(1, -1), 0, 0}));
    d->Delete();
}

TEST_F(BlochRunTest, ProblemAndEquationsLetGoOfEachOther) {
    EXPECT_EQ(mBloch->getProblem(), mProblem);
    EXPECT_EQ(BackLinks::of(*mProblem), 1u);
    VT_Bloch* second = VT_Bloch::New();
    mProblem->addToBlochEquations(*second);
    // Adding the same equation twice leaves one entry and one back-link.
    mProblem->addToBlochEquations(*second);
    EXPECT_EQ(mProblem->getBlochEquations().size(), 2u);
    EXPECT_EQ(BackLinks::of(*mProblem), 2u);
    // Leaving from the equation's side also removes it from the problem's list, so neither side
    // keeps a pointer to the other.
    second->resetProblem();
    EXPECT_EQ(mProblem->getBlochEquations().size(), 1u);
    EXPECT_EQ(second->getProblem(), nullptr);
    // Moving an equation to another problem takes it out of the first one's list.
    TestProblem* other = TestProblem::New();
    mProblem->addToBlochEquations(*second);
    other->addToBlochEquations(*second);
    EXPECT_EQ(mProblem->getBlochEquations().size(), 1u);
    EXPECT_EQ(second->getProblem(), other);
    // After this the other problem holds the last reference, so the pointer must not be used once
    // that problem is deleted.
    second->Delete();
    other->Delete(); // takes the equation with it
    EXPECT_EQ(BlochClassData::registered(), 1u);
}

TEST_F(BlochRunTest, TheMaxwellSystemAndTheBlochEquationsEndWithTheirProblem) {
    TestMaxwell* maxwell = TestMaxwell::New();
    mProblem->setMaxwellSystem(*maxwell);
    maxwell->Delete();
    // With the test's own references gone, the problem alone keeps the equation and the Maxwell
    // system alive. The count of 0 after its deletion shows that their links back to the problem
    // do not hold the group in memory.
    mBloch->Delete();
    mProblem->Delete();
    EXPECT_EQ(BlochClassData::registered(), 0u);
    // The fixture's own releases are gone: new ones for its tear-down.
    mProblem = TestProblem::New();
    mBloch = VT_Bloch::New();
}

} // namespace
