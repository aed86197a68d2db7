// Tests of the captor record: its defaults, the sizing of its density-matrix selections in either
// order, the clamping of element indices, the life of a matrix an editor still holds, and its
// trace text.
#include "VTG_Captor.h"

#include "COM_Real.h"
#include "LA_IntegerMatrix.h"
#include "LA_RealVector.h"
#include "LeakCheckedTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test works on its own new captor, since googletest builds a fresh fixture object for every
// test. TearDown releases it before the base class finishes, so the captor is already gone when
// the base's own end-of-test work runs.
class Captor : public LeakCheckedTest {
protected:
    void TearDown() override {
        captor->Delete();
        LeakCheckedTest::TearDown();
    }
    VTG_Captor* captor = VTG_Captor::New();
};

TEST_F(Captor, StartsWithExShownAtLocationZeroAndOneEmptyOneByOneSelection) {
    EXPECT_TRUE(captor->instanceOf("VTG_Captor"));
    EXPECT_TRUE(captor->isEx());
    EXPECT_FALSE(captor->isEy());
    EXPECT_FALSE(captor->isEz());
    EXPECT_EQ(captor->getLocation(), 0u);
    EXPECT_EQ(captor->getRelativePosition(), 0.0);
    EXPECT_EQ(captor->getEDimension(), 1u);
    EXPECT_EQ(captor->getLastIndex(), 0u);
    EXPECT_EQ(captor->getBlochEquationsNumber(), 1u);
    EXPECT_EQ(captor->getRhoSize(), 1u);
    EXPECT_FALSE(captor->isRho(0, 0, 0));
    ASSERT_EQ(captor->getPosition()->getDimension(), 1u);
    EXPECT_EQ((*captor->getPosition())[0], 0.0);
}

// One captor gets its size first, the other its number of equations first. For both to end with
// two 3 by 3 matrices, setRhoSize must resize the matrices already there and
// setBlochEquationsNumber must give new ones the current size.
TEST_F(Captor, SizingGivesTheSameZeroMatricesInEitherOrder) {
    VTG_Captor* other = VTG_Captor::New();
    captor->setRhoSize(3);
    captor->setBlochEquationsNumber(2);
    other->setBlochEquationsNumber(2);
    other->setRhoSize(3);
    for (VTG_Captor* c : {captor, other}) {
        ASSERT_EQ(c->getBlochEquationsNumber(), 2u);
        EXPECT_EQ(c->getRhoSize(), 3u);
        for (unsigned long k = 0; k < 2; ++k) {
            const LA_IntegerMatrix* matrix = c->getShowRho(k);
            ASSERT_NE(matrix, nullptr);
            EXPECT_EQ(matrix->getLinesNumber(), 3u);
            EXPECT_EQ(matrix->getColumnsNumber(), 3u);
            for (unsigned long i = 0; i < 3; ++i)
                for (unsigned long j = 0; j < 3; ++j)
                    EXPECT_FALSE(c->isRho(k, i, j));
        }
    }
    EXPECT_NE(captor->getShowRho(0), captor->getShowRho(1)) << "one matrix per equation";
    // An index equal to the number of equations gives a null pointer, so callers must test the
    // result.
    EXPECT_EQ(captor->getShowRho(2), nullptr);
    other->Delete();
}

TEST_F(Captor, SizingAgainClearsEverySelection) {
    captor->setRhoSize(2);
    captor->setBlochEquationsNumber(2);
    captor->setRhoVisible(0, 1, 1, true);
    captor->setRhoVisible(1, 0, 1, true);
    // The size is already 2, yet the call still clears: setting the same value is not a no-op.
    captor->setRhoSize(2);
    EXPECT_FALSE(captor->isRho(0, 1, 1));
    EXPECT_FALSE(captor->isRho(1, 0, 1));

    // Ticked again because the resize cleared it; otherwise the next check would pass without
    // testing setBlochEquationsNumber.
    captor->setRhoVisible(1, 0, 1, true);
    captor->setBlochEquationsNumber(2);
    EXPECT_FALSE(captor->isRho(1, 0, 1));
    EXPECT_EQ(captor->getRhoSize(), 2u);
}

TEST_F(Captor, IndicesBeyondTheMatrixAreTakenAsItsLastRowAndColumn) {
    captor->setRhoSize(3);
    captor->setBlochEquationsNumber(2);
    // In a 3 by 3 matrix the last index is 2, so (5, 5) lands on (2, 2). Reading clamps the same
    // way: (7, 2) and (2, 9) both reach that cell, while (2, 1) stays off.
    captor->setRhoVisible(0, 5, 5, true);
    EXPECT_TRUE(captor->isRho(0, 2, 2));
    EXPECT_TRUE(captor->isRho(0, 7, 2));
    EXPECT_TRUE(captor->isRho(0, 2, 9));
    EXPECT_FALSE(captor->isRho(0, 2, 1));
    EXPECT_FALSE(captor->isRho(1, 2, 2)) << "the other equation's selection is its own";

    // Row-major: (1, 0) is not (0, 1).
    captor->setRhoVisible(1, 1, 0, true);
    EXPECT_TRUE(captor->isRho(1, 1, 0));
    EXPECT_FALSE(captor->isRho(1, 0, 1));
    EXPECT_EQ(captor->getShowRho(1)->getValue(1, 0), 1u);

    captor->setRhoVisible(0, 2, 2, false);
    EXPECT_FALSE(captor->isRho(0, 5, 5));
}

TEST_F(Captor, ABlochEquationBeyondTheSelectionsChangesAndShowsNothing) {
    captor->setRhoSize(2);
    captor->setBlochEquationsNumber(2);
    // Unlike rows and columns, the equation index is not clamped: with two equations, index 2 is
    // ignored. The loop below checks that the tick did not land in either existing selection.
    captor->setRhoVisible(2, 0, 0, true);
    EXPECT_FALSE(captor->isRho(2, 0, 0));
    for (unsigned long k = 0; k < 2; ++k)
        EXPECT_FALSE(captor->isRho(k, 0, 0));
}

TEST_F(Captor, NoBlochEquationLeavesZeroByZeroSelectionsThatShowNothing) {
    captor->setRhoSize(3);
    captor->setBlochEquationsNumber(0);
    EXPECT_EQ(captor->getBlochEquationsNumber(), 0u);
    EXPECT_EQ(captor->getRhoSize(), 0u);
    captor->setRhoSize(4); // no matrix to size
    EXPECT_EQ(captor->getRhoSize(), 0u);

    // The size does not survive having no matrix: the 3 set earlier is gone and the 4 was never
    // taken, so the two new selections are 0 by 0.
    captor->setBlochEquationsNumber(2);
    ASSERT_EQ(captor->getBlochEquationsNumber(), 2u);
    EXPECT_EQ(captor->getRhoSize(), 0u);
    // A 0 by 0 matrix has no last row or column to clamp to, so setting must change nothing and
    // reading must give false.
    captor->setRhoVisible(0, 0, 0, true);
    captor->setRhoVisible(1, 3, 3, true);
    EXPECT_FALSE(captor->isRho(0, 0, 0));
    EXPECT_FALSE(captor->isRho(1, 3, 3));
}

TEST_F(Captor, AMatrixHeldElsewhereOutlivesItsReplacement) {
    captor->setRhoSize(2);
    LA_IntegerMatrix* shown = captor->getShowRho(0);
    // Without this second reference the captor would free the matrix when replacing it, and the
    // reads below would touch freed memory.
    shown->addReference(nullptr); // as the item panel's matrix editor does
    captor->setBlochEquationsNumber(1);
    // The old matrix is still alive, so the new one cannot reuse its address and the comparison is
    // meaningful.
    EXPECT_NE(captor->getShowRho(0), shown);
    EXPECT_EQ(shown->getLinesNumber(), 2u) << "still a live matrix";
    captor->setRhoVisible(0, 0, 0, true);
    EXPECT_EQ(shown->getValue(0, 0), 0u) << "the old matrix no longer receives the selection";
    shown->subReference(nullptr);
}

// The number of arguments sets the dimension. Going from three down to one checks that old
// coordinates do not linger in the vector.
TEST_F(Captor, PositionTakesOneToThreeCoordinates) {
    captor->setPosition(1.5, -2.0, 3.25);
    ASSERT_EQ(captor->getPosition()->getDimension(), 3u);
    EXPECT_EQ((*captor->getPosition())[2], 3.25);
    captor->setPosition(0.5, 4.0);
    ASSERT_EQ(captor->getPosition()->getDimension(), 2u);
    EXPECT_EQ((*captor->getPosition())[0], 0.5);
    EXPECT_EQ((*captor->getPosition())[1], 4.0);
    captor->setPosition(7.0);
    ASSERT_EQ(captor->getPosition()->getDimension(), 1u);
    EXPECT_EQ((*captor->getPosition())[0], 7.0);
}

TEST_F(Captor, TextListsSwitchesLocationPositionSelectionsAndFieldDimension) {
    captor->setEy(true);
    captor->setLocation(4000000000ul); // beyond a 32-bit signed number
    captor->setRelativePosition(0.25);
    captor->setPosition(2.0);
    // The matrices keep the default size, so the text lists two 1 by 1 selections, prefixed "0:"
    // and "1:".
    captor->setBlochEquationsNumber(2);
    captor->setEDimension(2);
    const std::string expected =
        captor->getIdentityString() + ":\n" + "\t ShowEx:1\n\t ShowEy:1\n\t ShowEz:0\n" +
        "\t Location:4000000000\n" + "\t RelativePosition:" + COM_Real::toString(0.25, 8, 6) +
        "\n" + "\t Position:" + captor->getPosition()->toString() + "\n" + "\t ShowRho:\n" +
        "0:" + captor->getShowRho(0)->toString() + "\n" + "1:" + captor->getShowRho(1)->toString() +
        "\n" + "\n" + "\t EDim:\n2\n";
    EXPECT_EQ(captor->toString(), expected);
    // The expected text above is built with the same number formatting as the captor's, so a
    // change there would go unnoticed; this literal pins it.
    EXPECT_NE(captor->toString().find("RelativePosition:2.500000e-01"), std::string::npos)
        << captor->toString();
}

} // namespace
