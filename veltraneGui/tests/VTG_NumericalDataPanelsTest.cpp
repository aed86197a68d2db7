// Tests of the three boxes of the numerical-data page: grid density, time steps and Courant
// number, convergence criterion, method and splitting order, with their enabling rules.
#include "ParametersTest.h"

#include "GUI_LineEdit.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_NumericalDataMilieuPanel.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"

namespace {
using M = VTG_NumericalDataMilieuPanel;
using F = VTG_NumericalDataMaxwellPanel;
using B = VTG_NumericalDataBlochPanel;
using NumericalPanels = ParametersTest;

// The three boxes are reached by row: 0 for the grid, 1 for the field, 2 for the Bloch equations.
// Real values are shown with six decimals and an exponent, the counts as plain integers.
TEST_F(NumericalPanels, ShowTheDefaultProblem) {
    EXPECT_TRUE(numerical(0).instanceOf("VTG_NumericalDataMilieuPanel"));
    EXPECT_TRUE(numerical(1).instanceOf("VTG_NumericalDataMaxwellPanel"));
    EXPECT_TRUE(numerical(2).instanceOf("VTG_NumericalDataBlochPanel"));
    EXPECT_EQ(shown(numerical(0), M::COMPO_SB_DISCR), "20");
    EXPECT_EQ(shown(numerical(1), F::COMPO_LE_TIME), "2000");
    EXPECT_EQ(shown(numerical(1), F::COMPO_LE_CFL), "8.000000e-01");
    EXPECT_EQ(shown(numerical(2), B::COMPO_LE_CONV), "1.000000e-06");
    EXPECT_EQ(comboText(numerical(2), B::COMPO_CB_METHOD), GUI_Object::translate("CN-Z"));
    EXPECT_TRUE(enabled(numerical(2), B::COMPO_CB_METHOD));
    EXPECT_EQ(comboText(numerical(2), B::COMPO_CB_SPLIT), GUI_Object::translate("hrn"));
    // The default method is CN-Z, and the splitting order can be chosen with SPLIT only.
    EXPECT_FALSE(enabled(numerical(2), B::COMPO_CB_SPLIT));
}

// The rows run in order on the same problem, and some rely on the row before: "abc" expects the
// 0.5 left by "0.5D0", and the empty text expects the 1e-24 left by "0". The Courant number is
// held between 0 and 1, the criterion between 1e-24 and 0.1. An exponent may be written with D or
// d as well as e.
TEST_F(NumericalPanels, TheCourantNumberAndTheConvergenceCriterionAreLimited) {
    const struct {
        GUI_ParentPanel& panel;
        unsigned char id;
        const char* typed;
        double stored;
        const char* shownAfter;
    } cases[] = {
        {numerical(1), F::COMPO_LE_CFL, "2", 1, "1.000000e+00"},
        {numerical(1), F::COMPO_LE_CFL, "-0.5", 0, "0.000000e+00"},
        {numerical(1), F::COMPO_LE_CFL, "0.5D0", 0.5, "5.000000e-01"},
        // Text that is not a number keeps what was stored.
        {numerical(1), F::COMPO_LE_CFL, "abc", 0.5, "5.000000e-01"},
        {numerical(2), B::COMPO_LE_CONV, "1", 0.1, "1.000000e-01"},
        {numerical(2), B::COMPO_LE_CONV, "0", 1e-24, "1.000000e-24"},
        {numerical(2), B::COMPO_LE_CONV, "", 1e-24, "1.000000e-24"},
        {numerical(2), B::COMPO_LE_CONV, "1d-8", 1e-8, "1.000000e-08"},
    };
    for (const auto& c : cases) {
        type(c.panel, c.id, c.typed);
        // A row names no getter, so the panel's address tells which value to read: the field box
        // holds the Courant number, the other box in the table the class-wide convergence
        // criterion.
        const double stored =
            &c.panel == &numerical(1) ? pulse().getCFL() : VT_Bloch::getConvergenceRate();
        EXPECT_DOUBLE_EQ(stored, c.stored) << c.typed;
        EXPECT_EQ(shown(c.panel, c.id), c.shownAfter) << c.typed;
    }
}

// After 2500 is accepted, each later text must leave both the stored count and the shown text at
// 2500. "30x" is refused as a whole, not read as 30.
TEST_F(NumericalPanels, OnlyAPositiveTimeStepCountIsStored) {
    GUI_ParentPanel& panel = numerical(1);
    const struct {
        const char* typed;
        unsigned long stored;
    } cases[] = {{"2500", 2500}, {"-5", 2500}, {"0", 2500}, {"abc", 2500}, {"30x", 2500}};
    for (const auto& c : cases) {
        type(panel, F::COMPO_LE_TIME, c.typed);
        EXPECT_EQ(problem->getMaxTimeStepsNumber(), c.stored) << c.typed;
        EXPECT_EQ(shown(panel, F::COMPO_LE_TIME), std::to_string(c.stored)) << c.typed;
    }
    // The same field is filled through typeAndLeave instead of type; the count has to go from 2500
    // to 40.
    typeAndLeave(panel, F::COMPO_LE_TIME, "40");
    EXPECT_EQ(problem->getMaxTimeStepsNumber(), 40u);
}

TEST_F(NumericalPanels, TheSplittingOrderIsEnabledForTheSplitMethodOnly) {
    GUI_ParentPanel& panel = numerical(2);
    // The index of an item in the list is also the method's number, so picking item 3 must store
    // method 3.
    for (int method = 0; method < 6; ++method) {
        pick(panel, B::COMPO_CB_METHOD, method);
        EXPECT_EQ(problem->getMethod(), method);
        EXPECT_EQ(enabled(panel, B::COMPO_CB_SPLIT), method == VT_Problem::SPLIT_METHOD);
    }
    // The splitting list is enabled with SPLIT only, so the method is picked first. Item 4 is the
    // fifth splitting order; its label "PC" is also that of a method in the other list.
    pick(panel, B::COMPO_CB_METHOD, VT_Problem::SPLIT_METHOD);
    pick(panel, B::COMPO_CB_SPLIT, 4);
    EXPECT_EQ(VT_Bloch::getSplitType(), 4);
    EXPECT_EQ(comboText(panel, B::COMPO_CB_SPLIT), GUI_Object::translate("PC"));
}

// The method list names each method as the manual does, in the order of the methods' numbers.
TEST_F(NumericalPanels, EachMethodIsListedUnderItsOwnName) {
    // Each named constant is paired with its label, so two labels swapped in the list fail here,
    // although a check by number alone would still pass.
    const struct {
        unsigned char method;
        const char* label;
    } methods[] = {{VT_Problem::CN_Z_METHOD, "CN-Z"},     {VT_Problem::CN_P_METHOD, "CN-P"},
                   {VT_Problem::CN_dtP_METHOD, "CN-dtP"}, {VT_Problem::RELAX_METHOD, "RELAX"},
                   {VT_Problem::SPLIT_METHOD, "SPLIT"},   {VT_Problem::PRED_CORR_METHOD, "PC"}};
    GUI_ParentPanel& panel = numerical(2);
    for (const auto& m : methods) {
        pick(panel, B::COMPO_CB_METHOD, m.method);
        EXPECT_EQ(problem->getMethod(), m.method) << m.label;
        EXPECT_EQ(comboText(panel, B::COMPO_CB_METHOD), GUI_Object::translate(m.label));
    }
}

// The list has items 0 to 5. Method 7 is shown as the last one, "PC", but the problem keeps 7,
// because showing a value does not store it. Splitting order 2 lies within the items and is shown
// as itself.
TEST_F(NumericalPanels, LoadedValuesBeyondTheItemsShowTheLastItemAndStayUntilPicked) {
    withModel([&] {
        problem->setMethod(7);
        VT_Bloch::setSplitType(2);
    });
    EXPECT_EQ(comboText(numerical(2), B::COMPO_CB_METHOD), GUI_Object::translate("PC"));
    EXPECT_EQ(problem->getMethod(), 7);
    EXPECT_EQ(comboText(numerical(2), B::COMPO_CB_SPLIT), GUI_Object::translate("hrnh"));
}

// The spin box stops at 1000, so 2500 reaches the model as 1000 and the box shows the same number.
TEST_F(NumericalPanels, TheGridDensityIsWrittenAtEachStepAndLimitedByItsSpinBox) {
    GUI_ParentPanel& panel = numerical(0);
    spin(panel, M::COMPO_SB_DISCR, 21);
    EXPECT_EQ(milieu().getDiscretizationNumber(), 21u);
    spin(panel, M::COMPO_SB_DISCR, 2500);
    EXPECT_EQ(milieu().getDiscretizationNumber(), 1000u);
    EXPECT_EQ(shown(panel, M::COMPO_SB_DISCR), "1000");
}

// Unlike the method list, the spin box writes its limited value back to the model on opening: 5000
// becomes 1000 and 0 becomes 1.
TEST_F(NumericalPanels, OpeningOnADensityOutsideTheRangeWritesTheLimitedValueBack) {
    withModel([&] { milieu().setDiscretizationNumber(5000); });
    EXPECT_EQ(milieu().getDiscretizationNumber(), 1000u);
    // The box already shows 1 before its first refresh: the count is written back all the same.
    withModel([&] { milieu().setDiscretizationNumber(0); });
    EXPECT_EQ(milieu().getDiscretizationNumber(), 1u);
    EXPECT_EQ(shown(numerical(0), M::COMPO_SB_DISCR), "1");
}

TEST_F(NumericalPanels, UnknownComponentsAreReportedAndChangeNothing) {
    // This field belongs to none of the panels. The 2 given to New is the number that comes back
    // in the message, and the 7 is a value that must not reach the model.
    GUI_LineEdit* stranger = GUI_LineEdit::New(nullptr, 2);
    stranger->setValue("7");
    for (unsigned long row = 0; row < 3; ++row)
        EXPECT_EQ(captured([&] { numerical(row).componentClicked(*stranger); }),
                  "action unknown !2\n");
    stranger->Delete();
    // The density, the step count and the method, one value from each box, are still those of the
    // default problem.
    EXPECT_EQ(milieu().getDiscretizationNumber(), 20u);
    EXPECT_EQ(problem->getMaxTimeStepsNumber(), 2000u);
    EXPECT_EQ(problem->getMethod(), 0);
}
} // namespace
