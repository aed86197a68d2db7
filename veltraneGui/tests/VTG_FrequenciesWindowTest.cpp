// Tests of the frequencies window: the level count (every class-wide matrix and vector and every
// equation resized in place, values kept, new entries 0), the generation row's enabling and
// limits, and Generate with GAUSS.
#include "AtomsTest.h"

#include "COM_Array.h"
#include "GUI_LineEdit.h"
#include "GUI_MatrixWindow.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VTG_FrequenciesRootPanel.h"
#include "VT_1DProblem.h"

#include <QSpinBox>

#include <cmath>
#include <complex>

namespace {
using Frequencies = AtomsTest;
using F = VTG_FrequenciesRootPanel;

TEST_F(Frequencies, ShowsTheLevelCountAndTheDistributionSettings) {
    VTG_FrequenciesWindow& opened = frequencies();
    EXPECT_TRUE(opened.instanceOf("VTG_FrequenciesWindow"));
    EXPECT_TRUE(opened.getPanel()->instanceOf("VTG_FrequenciesRootPanel"));
    EXPECT_EQ(opened.getName(), GUI_Object::translate("Frequencies Window"));
    EXPECT_EQ(shown(frequenciesPanel(), F::COMPO_SB_ELN), "2");
    EXPECT_EQ(comboText(frequenciesPanel(), F::COMPO_CB_STAT), GUI_Object::translate("GAUSS"));
    EXPECT_EQ(shown(frequenciesPanel(), F::COMPO_LE_MEAN), "0.000000e+00");
    EXPECT_EQ(shown(frequenciesPanel(), F::COMPO_LE_TYPE), "0.000000e+00");
}

// The fixture starts with one equation, so a single add() reaches the threshold of two and
// remove() goes back below it. Checking all three states shows that the row follows the count both
// ways, and not just when the window opens.
TEST_F(Frequencies, TheGenerationRowAppliesFromTwoEquationsOn) {
    const unsigned char row[] = {F::COMPO_CB_STAT, F::COMPO_LE_MEAN, F::COMPO_LE_TYPE,
                                 F::COMPO_PB_GENERATE};
    for (unsigned char id : row)
        EXPECT_FALSE(enabled(frequenciesPanel(), id)) << int(id);
    add();
    for (unsigned char id : row)
        EXPECT_TRUE(enabled(frequenciesPanel(), id)) << int(id);
    remove();
    for (unsigned char id : row)
        EXPECT_FALSE(enabled(frequenciesPanel(), id)) << int(id);
}

TEST_F(Frequencies, MeanAndDeviationAreStoredNotBelowZero) {
    add();
    GUI_ParentPanel& panel = frequenciesPanel();
    // A negative entry is stored as 0 rather than refused, and the field is rewritten to show the
    // stored value.
    type(panel, F::COMPO_LE_MEAN, "-5");
    EXPECT_EQ(problem->getFrequenciesDistributionMean(), 0.0);
    EXPECT_EQ(shown(panel, F::COMPO_LE_MEAN), "0.000000e+00");
    // The exponent may be written with a d, as in Fortran: 1d13 is read as 1e13.
    type(panel, F::COMPO_LE_MEAN, "1d13");
    EXPECT_EQ(problem->getFrequenciesDistributionMean(), 1e13);
    typeAndLeave(panel, F::COMPO_LE_TYPE, "2e12");
    EXPECT_EQ(problem->getFrequenciesDistributionDelta(), 2e12);
    EXPECT_EQ(shown(panel, F::COMPO_LE_TYPE), "2.000000e+12");
    // Text that is not a number keeps the stored deviation.
    type(panel, F::COMPO_LE_TYPE, "x");
    EXPECT_EQ(problem->getFrequenciesDistributionDelta(), 2e12);
    EXPECT_EQ(shown(panel, F::COMPO_LE_TYPE), "2.000000e+12");
}

TEST_F(Frequencies, TheLevelCountResizesEveryClassWideObjectAndEquationKeepingValues) {
    add();
    select(0);
    typeCell(frequencyTable(), 0, 0, "3e14");
    // Entries inside the original 2 by 2 block are given distinctive values before the resize, so
    // that a matrix or vector rebuilt from defaults would be noticed.
    VT_Bloch::getLongitudinalRelaxation()->setValue(1, 1, 7.0);
    VT_Bloch::getEquilibriumDensity()->setValue(1, 5.0);
    // The addresses are taken before the level count changes; comparing them afterwards tells a
    // resize in place from a replacement by a new object.
    LA_RealMatrix* dipole = VT_Bloch::getPolarization(0);
    LA_RealMatrix* rates = VT_Bloch::getLongitudinalRelaxation();
    LA_ComplexMatrix* density = VT_Bloch::getInitialDensity();
    LA_RealVector* equilibrium = VT_Bloch::getEquilibriumDensity();
    LA_RealVector* omega = problem->getBlochEquations()[0].getLevelsFrequency();

    spin(frequenciesPanel(), F::COMPO_SB_ELN, 4);
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 4u);
    // The same objects, so open editors stay attached to them.
    EXPECT_EQ(VT_Bloch::getPolarization(0), dipole);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation(), rates);
    EXPECT_EQ(VT_Bloch::getInitialDensity(), density);
    EXPECT_EQ(VT_Bloch::getEquilibriumDensity(), equilibrium);
    EXPECT_EQ(problem->getBlochEquations()[0].getLevelsFrequency(), omega);
    for (unsigned long k = 0; k < 2; ++k) {
        const VT_Bloch& bloch = problem->getBlochEquations()[k];
        // The size is asserted first because the checks below read index 3, which exists only once
        // the vector has grown from 2 to 4 entries.
        ASSERT_EQ(bloch.getLevelsFrequency()->getDimension(), 4u);
        // Only equation 0 had its first level edited, so it must keep 3e14 while equation 1 keeps
        // 0. This also catches a resize that copies one equation's values into the others.
        EXPECT_EQ(bloch.getLevelsFrequency()->getValue(0), k == 0 ? 3e14 : 0.0);
        EXPECT_EQ(bloch.getLevelsFrequency()->getValue(1), 1.256e15);
        EXPECT_EQ(bloch.getLevelsFrequency()->getValue(3), 0.0);
        EXPECT_EQ(bloch.getDensityLevelsNumber(), 4u);
    }
    ASSERT_EQ(dipole->getLinesNumber(), 4u);
    ASSERT_EQ(dipole->getColumnsNumber(), 4u);
    EXPECT_EQ(dipole->getValue(0, 1), 1e-29);
    EXPECT_EQ(dipole->getValue(3, 2), 0.0);
    ASSERT_EQ(rates->getLinesNumber(), 4u);
    EXPECT_EQ(rates->getValue(1, 0), 1e8);
    EXPECT_EQ(rates->getValue(1, 1), 7.0);
    EXPECT_EQ(rates->getValue(3, 3), 0.0);
    ASSERT_EQ(density->getLinesNumber(), 4u);
    EXPECT_EQ(density->getValue(1, 1), std::complex<double>(1.0, 0.0));
    EXPECT_EQ(density->getValue(2, 2), std::complex<double>(0.0, 0.0));
    ASSERT_EQ(equilibrium->getDimension(), 4u);
    EXPECT_EQ(equilibrium->getValue(1), 5.0);
    EXPECT_EQ(equilibrium->getValue(3), 0.0);

    // The shown equation's table follows at once.
    GUI_Table& table = frequencyTable();
    // The table was opened on equation 0 before the resize and is not selected again here, so its
    // four rows must come from the level change itself.
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.getValue(0, 0), "3.000000e+14");
    EXPECT_EQ(table.getValue(3, 0), "0.000000e+00");
    EXPECT_EQ(shown(frequenciesPanel(), F::COMPO_SB_ELN), "4");
}

TEST_F(Frequencies, TheSameLevelCountChangesNoObject) {
    VT_Bloch::getLongitudinalRelaxation()->setValue(0, 0, 3.0);
    // The first call really changes the count, from 2 to 3, and the second repeats it. The value
    // 3.0 set beforehand has to survive both.
    spin(frequenciesPanel(), F::COMPO_SB_ELN, 3);
    spin(frequenciesPanel(), F::COMPO_SB_ELN, 3);
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 3u);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getValue(0, 0), 3.0);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getLinesNumber(), 3u);
}

TEST_F(Frequencies, ALevelCountAboveTheBoxsRangeIsNotShrunkByARefresh) {
    // A model may hold more levels than the box offers: showing it must not store the box's
    // limit back.
    frequencies();
    // The count is set on the class directly, past the box and its limit of 100, with the window
    // already open so that the refresh has a box to update.
    VT_Bloch::setLevelsNumber(120);
    main->updateValues();
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 120u);
    // The box can only display its limit. If that displayed 100 were committed during the refresh,
    // the model would silently lose 20 levels.
    EXPECT_EQ(shown(frequenciesPanel(), F::COMPO_SB_ELN), "100");
}

TEST_F(Frequencies, GenerateWithGaussAndNoDeviationShiftsTheFirstEquationsFrequencies) {
    add();
    add();
    select(0);
    typeCell(frequencyTable(), 0, 0, "1e14");
    GUI_ParentPanel& panel = frequenciesPanel();
    pick(panel, F::COMPO_CB_STAT, 0);
    type(panel, F::COMPO_LE_MEAN, "2e13");
    // With a deviation of 0 every draw equals the mean, which makes the outcome exact: 1e14 + 2e13
    // gives 1.2e14 for level 0, and 1.256e15 + 2e13 gives 1.276e15 for level 1.
    type(panel, F::COMPO_LE_TYPE, "0");
    click(panel, F::COMPO_PB_GENERATE);
    const COM_Array<VT_Bloch>& blochs = problem->getBlochEquations();
    // Equation 0 is the reference the others are computed from, so Generate must leave it
    // unchanged; the loop therefore starts at 1.
    EXPECT_EQ(blochs[0].getLevelsFrequency()->getValue(0), 1e14);
    EXPECT_EQ(blochs[0].getLevelsFrequency()->getValue(1), 1.256e15);
    for (unsigned long k = 1; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(blochs[k].getLevelsFrequency()->getValue(0), 1.2e14) << k;
        EXPECT_DOUBLE_EQ(blochs[k].getLevelsFrequency()->getValue(1), 1.276e15) << k;
    }
    // The shown equation's new vector is in the editor.
    select(2);
    EXPECT_EQ(frequencyTable().getValue(1, 0), "1.276000e+15");
    // Editing after Generate checks that the table writes into the vector the equation holds now,
    // and not into one it held before.
    typeCell(frequencyTable(), 1, 0, "9e14");
    EXPECT_EQ(blochs[2].getLevelsFrequency()->getValue(1), 9e14);
}

TEST_F(Frequencies, GenerateSpreadsTheClassesAroundTheShiftedFrequencies) {
    // Twenty additions to the initial equation make 21, of which the last 20 receive draws. That
    // is why the sum below is divided by 20 and not by the array's size.
    for (int k = 0; k < 20; ++k)
        add();
    GUI_ParentPanel& panel = frequenciesPanel();
    type(panel, F::COMPO_LE_MEAN, "1e13");
    type(panel, F::COMPO_LE_TYPE, "1e12");
    click(panel, F::COMPO_PB_GENERATE);
    const COM_Array<VT_Bloch>& blochs = problem->getBlochEquations();
    double sum = 0.0;
    bool spread = false;
    for (unsigned long k = 1; k < blochs.size(); ++k) {
        const double value = blochs[k].getLevelsFrequency()->getValue(1);
        sum += value;
        // Each value is compared with the first generated one, so the flag stays false if all
        // classes received the same draw. The pass at k = 1 compares that value with itself and
        // adds nothing.
        spread = spread || value != blochs[1].getLevelsFrequency()->getValue(1);
    }
    // The mean check alone would accept 20 identical values at the shifted frequency 1.256e15 +
    // 1e13 = 1.266e15, so the spread is required separately. The margin allowed there is 5e12 /
    // sqrt(20), about 1.12e12.
    EXPECT_TRUE(spread);
    // 20 draws of deviation 1e12: their mean lies within 5 standard errors of 1.266e15.
    EXPECT_NEAR(sum / 20.0, 1.266e15, 5 * 1e12 / std::sqrt(20.0));
}

TEST_F(Frequencies, AnUnknownComponentIsReportedAndThePanelRefreshed) {
    GUI_ParentPanel& panel = frequenciesPanel();
    // Id 9 is one the panel does not handle. The field is created without a parent and handed to
    // componentClicked directly, so the test also has to delete it.
    GUI_LineEdit* stranger = GUI_LineEdit::New(nullptr, 9);
    EXPECT_EQ(captured([&] { panel.componentClicked(*stranger); }), "action unknown !9\n");
    stranger->Delete();
}

} // namespace
