// Tests of the field box of the physical-data page: what it shows, what each typed value
// stores, the laser switches, the wave length's three writes and the field dimension with its
// effects on the method and the dipole matrices.
#include "ParametersTest.h"

#include "COM_Array.h"
#include "GUI_LineEdit.h"
#include "LA_RealMatrix.h"
#include "VTG_DataWindow.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_PhysicalDataMaxwellPanel.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"

#include <cmath>

namespace {
using P = VTG_PhysicalDataMaxwellPanel;
using B = VTG_NumericalDataBlochPanel;
using MaxwellPanel = ParametersTest;

// A null array counts as 0, so this number cannot tell a missing array from an empty one. Where
// that matters, in the test that drops the last Bloch equation, the pointer itself is compared.
unsigned long dipoleCount() {
    COM_Array<LA_RealMatrix>* dipoles = VT_Bloch::getPolarizations();
    return dipoles != nullptr ? dipoles->size() : 0;
}

TEST_F(MaxwellPanel, ShowsTheDefaultFieldAndPulse) {
    GUI_ParentPanel& panel = physical(1);
    EXPECT_TRUE(panel.instanceOf("VTG_PhysicalDataMaxwellPanel"));
    EXPECT_EQ(shown(panel, P::COMPO_LE_E_MAX), "8.537000e+09");
    EXPECT_EQ(shown(panel, P::COMPO_LE_LAMBDA), "1.500000e-06");
    EXPECT_EQ(shown(panel, P::COMPO_LE_DURATION), "1.000000e-13");
    EXPECT_EQ(comboText(panel, P::COMPO_CB_IF), GUI_Object::translate("SIT"));
    EXPECT_EQ(shown(panel, P::COMPO_DIMENSION), "1");
    EXPECT_EQ(shown(panel, P::COMPO_CKB_LASER), "0");
    EXPECT_EQ(shown(panel, P::COMPO_CKB_RLASER), "0");
    EXPECT_EQ(shown(panel, P::COMPO_LASER_COEF), "1.000000e+00");
    // Both switches are off by default, and the coefficient is open to input only while one of
    // them is on.
    EXPECT_FALSE(enabled(panel, P::COMPO_LASER_COEF));
}

TEST_F(MaxwellPanel, EachFieldStoresItsValueWithinItsLimits) {
    GUI_ParentPanel& panel = physical(1);
    // A negative maximum is stored as 0, and the box is then rewritten from the stored value, so
    // it shows 0 and not the typed -5.
    type(panel, P::COMPO_LE_E_MAX, "-5");
    EXPECT_EQ(pulse().getFieldMaxValue(), 0);
    EXPECT_EQ(shown(panel, P::COMPO_LE_E_MAX), "0.000000e+00");
    // The exponent may be written with a D as well as an E: "1D10" is read as 1e10.
    type(panel, P::COMPO_LE_E_MAX, "1D10");
    EXPECT_EQ(pulse().getFieldMaxValue(), 1e10);
    type(panel, P::COMPO_LE_DURATION, "-1e-13");
    EXPECT_EQ(pulse().getWavePackageDuration(), 0);
    type(panel, P::COMPO_LE_DURATION, "2e-13");
    EXPECT_EQ(pulse().getWavePackageDuration(), 2e-13);
    // The coefficient has no limit.
    type(panel, P::COMPO_LASER_COEF, "-5");
    // Both switches are off here, so the box is disabled; the value typed by the helper is stored
    // all the same, sign included.
    EXPECT_EQ(maxwell().getLaserReflectorFactor(), -5);
    EXPECT_EQ(shown(panel, P::COMPO_LASER_COEF), "-5.000000e+00");
    type(panel, P::COMPO_LASER_COEF, "abc");
    EXPECT_EQ(maxwell().getLaserReflectorFactor(), -5) << "text that is not a number is no value";
}

TEST_F(MaxwellPanel, TheWaveLengthSetsTheCarrierAndTheGridLength) {
    GUI_ParentPanel& panel = physical(1);
    // One entry has three effects: the length goes to the pulse and to the medium, and the pulse's
    // carrier is recomputed from it.
    type(panel, P::COMPO_LE_LAMBDA, "8e-7");
    EXPECT_EQ(pulse().getWaveLength(), 8e-7);
    EXPECT_EQ(milieu().getCaracteristicLength(), 8e-7);
    // 2 pi c / lambda with c = 2.997e8 m/s.
    EXPECT_NEAR(pulse().getOmega0(), 2 * M_PI * 2.997e8 / 8e-7, 1e3);
    // The number is written out so that the constant is checked too. The exact result is about
    // 2.3538383e15, within 1e9 of the rounded literal, while c = 2.998e8 would give about
    // 2.354624e15 and fail.
    EXPECT_NEAR(pulse().getOmega0(), 2.353838e15, 1e9);

    for (const char* none : {"0", "-5", "abc"}) {
        type(panel, P::COMPO_LE_LAMBDA, none);
        EXPECT_EQ(pulse().getWaveLength(), 0) << none;
        EXPECT_EQ(milieu().getCaracteristicLength(), 0) << none;
        // Dividing by a wave length of 0 would give an infinite carrier, so the carrier has to be
        // set to 0 in that case.
        EXPECT_TRUE(std::isfinite(pulse().getOmega0())) << none;
        EXPECT_EQ(pulse().getOmega0(), 0) << none;
    }
}

TEST_F(MaxwellPanel, TheLaserSwitchesExcludeEachOtherAndEnableTheCoefficient) {
    GUI_ParentPanel& panel = physical(1);
    click(panel, P::COMPO_CKB_RLASER);
    EXPECT_TRUE(maxwell().isReflexifLaserType());
    EXPECT_FALSE(maxwell().isLaserType());
    EXPECT_TRUE(enabled(panel, P::COMPO_LASER_COEF));

    // Clicking the other switch moves the choice over in one step: the first goes off in the model
    // and on the page, and the coefficient stays enabled because one switch is still on.
    click(panel, P::COMPO_CKB_LASER);
    EXPECT_TRUE(maxwell().isLaserType());
    EXPECT_FALSE(maxwell().isReflexifLaserType());
    EXPECT_EQ(shown(panel, P::COMPO_CKB_LASER), "1");
    EXPECT_EQ(shown(panel, P::COMPO_CKB_RLASER), "0");
    EXPECT_TRUE(enabled(panel, P::COMPO_LASER_COEF));

    // A second click on the active switch turns it off, so having neither on is a valid state,
    // unlike with radio buttons.
    click(panel, P::COMPO_CKB_LASER);
    EXPECT_FALSE(maxwell().isLaserType());
    EXPECT_FALSE(maxwell().isReflexifLaserType());
    EXPECT_EQ(shown(panel, P::COMPO_CKB_LASER), "0");
    EXPECT_FALSE(enabled(panel, P::COMPO_LASER_COEF));
}

TEST_F(MaxwellPanel, ThePulseTypeIsTheItemIndexAndATypeBeyondTheListShowsTheLast) {
    GUI_ParentPanel& panel = physical(1);
    // The list has seven items, and the index 0 to 6 is stored directly as the type. Reordering
    // the items would therefore change the meaning of stored types.
    for (int index = 0; index < 7; ++index) {
        pick(panel, P::COMPO_CB_IF, index);
        EXPECT_EQ(pulse().getIncidentFieldsType(), index);
    }
    withModel([&] { pulse().setIncidentFieldsType(9); });
    EXPECT_EQ(comboText(physical(1), P::COMPO_CB_IF), GUI_Object::translate("ON"));
    EXPECT_EQ(pulse().getIncidentFieldsType(), 9) << "written back only when the user picks";
}

TEST_F(MaxwellPanel, DimensionTwoForcesTheSplitMethodAndResizesTheDipoleMatrices) {
    GUI_ParentPanel& panel = physical(1);
    // The numerical page is fetched before the dimension changes, so the later checks on this same
    // reference show that an already open page is refreshed.
    GUI_ParentPanel& bloch = numerical(2);
    ASSERT_EQ(dipoleCount(), 1u);
    // Read before the change, as the reference value for the entry that the second matrix must
    // receive.
    const double dipole = VT_Bloch::getPolarization(0)->getValue(0, 1);

    spin(panel, P::COMPO_DIMENSION, 2);
    EXPECT_EQ(maxwell().getDimension(), 2u);
    EXPECT_EQ(problem->getMethod(), VT_Problem::SPLIT_METHOD);
    // This has to stop the test on failure, since matrix 1 is dereferenced next.
    ASSERT_EQ(dipoleCount(), 2u);
    EXPECT_EQ(VT_Bloch::getPolarization(1)->getValue(0, 1), dipole) << "a copy of the last";
    // The whole window was refreshed: the numerical page shows the forced method.
    EXPECT_EQ(comboText(bloch, B::COMPO_CB_METHOD), GUI_Object::translate("SPLIT"));
    EXPECT_FALSE(enabled(bloch, B::COMPO_CB_METHOD));
    // Only the choice of method is locked in dimension 2; the choice of splitting stays with the
    // user.
    EXPECT_TRUE(enabled(bloch, B::COMPO_CB_SPLIT));

    // Going back drops the second matrix and unlocks the method box, but the method stays as
    // dimension 2 left it.
    spin(panel, P::COMPO_DIMENSION, 1);
    EXPECT_EQ(maxwell().getDimension(), 1u);
    EXPECT_EQ(dipoleCount(), 1u);
    EXPECT_EQ(problem->getMethod(), VT_Problem::SPLIT_METHOD) << "nothing changes it back";
    EXPECT_TRUE(enabled(bloch, B::COMPO_CB_METHOD));
    EXPECT_EQ(comboText(bloch, B::COMPO_CB_METHOD), GUI_Object::translate("SPLIT"));
}

TEST_F(MaxwellPanel, OpeningOnATwoComponentFieldWritesTheSplitMethodAndTheDipolesBack) {
    // The model is set directly to a pair that the page itself does not produce: dimension 2 with
    // a method other than the split one. Showing it must bring the method and the number of
    // matrices into line without any user input.
    withModel([&] {
        maxwell().setDimension(2);
        problem->setMethod(VT_Problem::CN_Z_METHOD);
    });
    EXPECT_EQ(shown(physical(1), P::COMPO_DIMENSION), "2");
    EXPECT_EQ(problem->getMethod(), VT_Problem::SPLIT_METHOD);
    EXPECT_EQ(dipoleCount(), 2u);
    EXPECT_FALSE(enabled(numerical(2), B::COMPO_CB_METHOD));
}

TEST_F(MaxwellPanel, AStoredDimensionOutsideTheBoxRangeIsReplacedByTheOneShown) {
    // The box runs from 1 to 2, so 0 becomes 1 and 5 becomes 2. The model takes the corrected
    // value, and the number of matrices follows that value: a stored 5 gives two matrices, not
    // five. A pulse type beyond its list, by contrast, is left as stored.
    const struct { unsigned long stored, shownAndKept; } cases[] = {{0, 1}, {5, 2}};
    for (const auto& c : cases) {
        withModel([&] { maxwell().setDimension(c.stored); });
        EXPECT_EQ(shown(physical(1), P::COMPO_DIMENSION), std::to_string(c.shownAndKept));
        EXPECT_EQ(maxwell().getDimension(), c.shownAndKept) << c.stored;
        EXPECT_EQ(dipoleCount(), c.shownAndKept) << c.stored;
    }
}

TEST_F(MaxwellPanel, WithoutABlochEquationTheDimensionStillResizesTheSharedDipoles) {
    // An equation held outside the problem keeps the shared dipole matrices alive.
    VT_Bloch* outside = const_cast<VT_Bloch*>(problem->getBlochEquations().get(0));
    // The reference must be taken before the removal, which could otherwise release the last one
    // and destroy the equation together with the shared matrices.
    outside->addReference(nullptr);
    problem->removeFromBlochEquations(*outside);
    ASSERT_EQ(problem->getBlochEquations().size(), 0u);
    ASSERT_EQ(dipoleCount(), 1u);

    // The matrices belong to the class and not to one equation, so their number goes from 1 to 2
    // although the problem's list is empty.
    spin(physical(1), P::COMPO_DIMENSION, 2);
    EXPECT_EQ(maxwell().getDimension(), 2u);
    EXPECT_EQ(problem->getMethod(), VT_Problem::SPLIT_METHOD);
    EXPECT_EQ(dipoleCount(), 2u);
    // This gives up the last reference: the shared matrices go with the equation, as the next
    // check confirms, and the pointer must not be used afterwards.
    outside->subReference(nullptr);

    // With no equation at all there are no dipole matrices, and none are made.
    ASSERT_EQ(VT_Bloch::getPolarizations(), nullptr);
    // The dimension is still 2 from the step above, so this is a real change, made while the array
    // is null.
    spin(physical(1), P::COMPO_DIMENSION, 1);
    EXPECT_EQ(maxwell().getDimension(), 1u);
    EXPECT_EQ(VT_Bloch::getPolarizations(), nullptr);
}

TEST_F(MaxwellPanel, AnUnknownComponentIsReportedAndChangesNothing) {
    // The text "2" would be a valid dimension, so a dimension still at 1 shows that the value was
    // not taken. The number that ends the message is the component's id, here 0.
    GUI_LineEdit* stranger = GUI_LineEdit::New(nullptr, 0);
    stranger->setValue("2");
    EXPECT_EQ(captured([&] { physical(1).componentClicked(*stranger); }), "action unknown !0\n");
    stranger->Delete();
    EXPECT_EQ(maxwell().getDimension(), 1u);
}
} // namespace
