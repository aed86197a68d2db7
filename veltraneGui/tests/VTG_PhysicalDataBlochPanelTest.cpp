// Tests of the atom box of the physical-data page: the class-wide atomic data it shows and
// stores, its enabling by method and relaxation type, and the five detail windows it opens.
#include "AtomsTest.h"

#include "GUI_LineEdit.h"
#include "GUI_MatrixWindow.h"
#include "GUI_VectorWindow.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "TestScreen.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VTG_PolarizationsWindow.h"
#include "VT_1DProblem.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <complex>
#include <functional>
#include <vector>

namespace {
using AtomPanel = AtomsTest;
using A = VTG_PhysicalDataBlochPanel;

// These values belong to the VT_Bloch class, not to one equation, and the panel shows them for the
// problem as a whole.
TEST_F(AtomPanel, ShowsTheClassWideDefaults) {
    GUI_ParentPanel& panel = atoms();
    EXPECT_TRUE(panel.instanceOf("VTG_PhysicalDataBlochPanel"));
    EXPECT_EQ(shown(panel, A::COMPO_LE_N_ATOMS), "1.000000e+24");
    EXPECT_EQ(shown(panel, A::COMPO_LE_TEMP), "3.000000e+02");
    EXPECT_EQ(comboText(panel, A::COMPO_CB_RELAX), GUI_Object::translate("PAULI"));
    EXPECT_EQ(shown(panel, A::COMPO_LE_COL), "1.000000e+12");
    // An id of 0 means that the panel has not opened that detail window yet.
    for (unsigned long id :
         {atoms().getFreqsWinId(), atoms().getDensityWinId(), atoms().getPolarizationsWinId(),
          atoms().getLongitudinalRelaxationWinId(), atoms().getEquilibriumWinId()})
        EXPECT_EQ(id, 0u);
}

// Negative input is stored as 0 rather than refused. The rows run in order: "abc" is not a number,
// so it leaves the 0 that "-1" stored just before.
TEST_F(AtomPanel, EachFieldStoresItsValueNotBelowZero) {
    const struct {
        unsigned char id;
        const char* typed;
        // The getters are static, so plain function pointers let one loop check three different
        // class-wide values.
        double (*stored)();
        double expected;
        const char* shownAfter;
    } cases[] = {
        {A::COMPO_LE_N_ATOMS, "2e23", VT_Bloch::getAtomsNumber, 2e23, "2.000000e+23"},
        {A::COMPO_LE_N_ATOMS, "-1", VT_Bloch::getAtomsNumber, 0, "0.000000e+00"},
        {A::COMPO_LE_COL, "5D11", VT_Bloch::getTransversalRelaxation, 5e11, "5.000000e+11"},
        {A::COMPO_LE_COL, "-1", VT_Bloch::getTransversalRelaxation, 0, "0.000000e+00"},
        {A::COMPO_LE_COL, "abc", VT_Bloch::getTransversalRelaxation, 0, "0.000000e+00"},
        {A::COMPO_LE_TEMP, "77", VT_Bloch::getTemperature, 77, "7.700000e+01"},
    };
    GUI_ParentPanel& panel = atoms();
    for (const auto& c : cases) {
        type(panel, c.id, c.typed);
        EXPECT_EQ(c.stored(), c.expected) << c.typed;
        EXPECT_EQ(shown(panel, c.id), c.shownAfter) << c.typed;
    }
    // The last row stored 77 K. mBeta must have followed it as the constant divided by the
    // temperature, about 9.918e-14.
    EXPECT_DOUBLE_EQ(VT_Bloch::mBeta, 7.63649529326575e-12 / 77);
}

// mBeta varies as one over the temperature, so 0 K gives it no finite value. The temperature
// itself is still stored as 0, and the previous mBeta stays.
TEST_F(AtomPanel, AZeroTemperatureIsStoredAndKeepsTheLastFiniteBeta) {
    GUI_ParentPanel& panel = atoms();
    // Starting from 150 K gives a known mBeta, about 5.091e-14, that differs from the one at the
    // default 300 K. The checks below thus show that the last value is kept, not a default
    // restored.
    type(panel, A::COMPO_LE_TEMP, "150");
    // "-1" is first limited to 0, so both texts must end in the same state with the same message.
    for (const char* typed : {"-1", "0"}) {
        const std::string out = captured([&] { type(panel, A::COMPO_LE_TEMP, typed); });
        EXPECT_EQ(VT_Bloch::getTemperature(), 0.0) << typed;
        EXPECT_EQ(shown(panel, A::COMPO_LE_TEMP), "0.000000e+00");
        EXPECT_DOUBLE_EQ(VT_Bloch::mBeta, 7.63649529326575e-12 / 150) << typed;
        EXPECT_NE(out.find("temperature 0 K has no thermal factor mBeta"), std::string::npos)
            << out;
    }
}

// All 18 pairs of six methods and three relaxation types are tried. The relaxation list needs
// SPLIT, the transversal rate is disabled for the predictor-corrector method only, and the
// equilibrium button needs SPLIT together with a type other than 0.
TEST_F(AtomPanel, EnablingFollowsTheMethodAndTheRelaxationType) {
    for (unsigned char method = 0; method <= VT_Problem::PRED_CORR_METHOD; ++method)
        for (unsigned char relaxation = 0; relaxation <= 2; ++relaxation) {
            // The values are set in the model directly, so the panels learn of them only through
            // the refresh that follows.
            problem->setMethod(method);
            VT_Bloch::setRelaxationType(relaxation);
            window->updateValues();
            const bool split = method == VT_Problem::SPLIT_METHOD;
            const std::string what =
                "method " + std::to_string(method) + " relaxation " + std::to_string(relaxation);
            EXPECT_EQ(enabled(atoms(), A::COMPO_CB_RELAX), split) << what;
            EXPECT_EQ(enabled(atoms(), A::COMPO_LE_COL), method != VT_Problem::PRED_CORR_METHOD)
                << what;
            EXPECT_TRUE(enabled(atoms(), A::COMPO_PB_DIAG)) << what;
            EXPECT_EQ(enabled(atoms(), A::COMPO_PB_EQU), split && relaxation != 0) << what;
            // The atom count, the temperature and these three buttons depend on neither choice.
            for (unsigned char id : {A::COMPO_LE_N_ATOMS, A::COMPO_LE_TEMP, A::COMPO_PB_FREQ,
                                     A::COMPO_PB_DENSITY, A::COMPO_PB_POLARIZATION})
                EXPECT_TRUE(enabled(atoms(), id)) << what;
        }
}

// No refresh is asked for here: a choice made on the numerical page has to update the atom box by
// itself.
TEST_F(AtomPanel, TheMethodChosenOnTheNumericalPageEnablesTheRelaxationTypeAtOnce) {
    pick(numerical(2), VTG_NumericalDataBlochPanel::COMPO_CB_METHOD, VT_Problem::SPLIT_METHOD);
    EXPECT_TRUE(enabled(atoms(), A::COMPO_CB_RELAX));
    pick(atoms(), A::COMPO_CB_RELAX, VT_Bloch::CASCADE_RELAXATION_TYPE);
    EXPECT_EQ(VT_Bloch::getRelaxationType(), VT_Bloch::CASCADE_RELAXATION_TYPE);
    // Both conditions now hold, SPLIT and a type other than PAULI. The button goes off again below
    // when the method changes.
    EXPECT_TRUE(enabled(atoms(), A::COMPO_PB_EQU));
    pick(numerical(2), VTG_NumericalDataBlochPanel::COMPO_CB_METHOD, VT_Problem::PRED_CORR_METHOD);
    EXPECT_FALSE(enabled(atoms(), A::COMPO_CB_RELAX));
    EXPECT_FALSE(enabled(atoms(), A::COMPO_LE_COL));
    EXPECT_FALSE(enabled(atoms(), A::COMPO_PB_EQU));
}

TEST_F(AtomPanel, ARelaxationTypeAboveTheItemsShowsTheLastAndIsNotWrittenBack) {
    // The list ends at item 2, so 7 is shown as the last item. The refresh must not store that
    // item in place of the 7.
    VT_Bloch::setRelaxationType(static_cast<unsigned char>(7));
    window->updateValues();
    EXPECT_EQ(comboText(atoms(), A::COMPO_CB_RELAX), GUI_Object::translate("EQUILIBRE"));
    EXPECT_EQ(VT_Bloch::getRelaxationType(), 7);
}

TEST_F(AtomPanel, ChoosingPauliClosesTheEquilibriumWindow) {
    // SPLIT comes first, because without it neither the relaxation list nor the equilibrium button
    // is enabled.
    problem->setMethod(VT_Problem::SPLIT_METHOD);
    window->updateValues();
    pick(atoms(), A::COMPO_CB_RELAX, VT_Bloch::CASCADE_RELAXATION_TYPE);
    click(atoms(), A::COMPO_PB_EQU);
    // The id is kept in a local variable, so that the later checks look for this very window
    // whatever the panel then reports.
    const unsigned long id = atoms().getEquilibriumWinId();
    auto* equilibrium = detail<GUI_VectorWindow<double>>(id);
    ASSERT_NE(equilibrium, nullptr);
    EXPECT_EQ(equilibrium->getName(), GUI_Object::translate("Equilibrium Vector Window"));
    GUI_Table& table = *equilibrium->getVectorPanel()->getTable();
    EXPECT_EQ(GUI_Object::toTString(table.horizontalHeaderItem(0)->text()),
              GUI_Object::translate("Equilibrium Density"));
    // The vector has one row per energy level, and there are two levels by default.
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.getValue(1, 0), "1.000000e+08");
    // Typing in a cell changes the class-wide vector at once, with no step to confirm it.
    typeCell(table, 0, 0, "0.5");
    EXPECT_EQ(VT_Bloch::getEquilibriumDensity()->getValue(0), 0.5);

    // Refreshed with the other windows, the open window stays while it applies.
    pick(atoms(), A::COMPO_CB_RELAX, VT_Bloch::EQUILIBRE_RELAXATION_TYPE);
    EXPECT_EQ(detail<GUI_VectorWindow<double>>(id), equilibrium);
    pick(atoms(), A::COMPO_CB_RELAX, VT_Bloch::PAULI_RELAXATION_TYPE);
    // The window is no longer found under its id, so it was closed and not just hidden.
    EXPECT_EQ(detail<GUI_VectorWindow<double>>(id), nullptr);
    // Also when the method goes, through a refresh of every window.
    pick(atoms(), A::COMPO_CB_RELAX, VT_Bloch::CASCADE_RELAXATION_TYPE);
    click(atoms(), A::COMPO_PB_EQU);
    ASSERT_NE(detail<GUI_VectorWindow<double>>(atoms().getEquilibriumWinId()), nullptr);
    // The relaxation type stays CASCADE, so the change of method alone makes the window pointless.
    // The method is set in the model, and the refresh that starts from the main window has to
    // reach the panel and close it.
    problem->setMethod(VT_Problem::CN_Z_METHOD);
    main->updateValues();
    EXPECT_EQ(detail<GUI_VectorWindow<double>>(atoms().getEquilibriumWinId()), nullptr);
}

TEST_F(AtomPanel, EachDetailWindowOpensOnceBesideTheParametersWindowWithItsCaption) {
    // SPLIT and CASCADE together enable all five buttons; with another method the equilibrium
    // button would stay off.
    problem->setMethod(VT_Problem::SPLIT_METHOD);
    VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
    window->updateValues();
    const struct {
        unsigned char button;
        // A pointer to the panel's getter lets each row read its own window id after the click.
        unsigned long (A::*id)() const;
        const char* caption;
        const char* typeName;
    } cases[] = {
        {A::COMPO_PB_FREQ, &A::getFreqsWinId, "Level Frequencies Window", "VTG_FrequenciesWindow"},
        {A::COMPO_PB_DENSITY, &A::getDensityWinId, "Initial Density Window", "GUI_MatrixWindow"},
        {A::COMPO_PB_POLARIZATION, &A::getPolarizationsWinId, "Initial Polarizations Window",
         "VTG_PolarizationsWindow"},
        {A::COMPO_PB_DIAG, &A::getLongitudinalRelaxationWinId,
         "Longitudinal Relaxation Matrix Window", "GUI_MatrixWindow"},
        {A::COMPO_PB_EQU, &A::getEquilibriumWinId, "Equilibrium Vector Window", "GUI_VectorWindow"},
    };
    std::vector<QPoint> corners;
    for (const auto& c : cases) {
        click(atoms(), c.button);
        // The click sets the id, so it has to be read after it; before the first click it is 0.
        const unsigned long id = (atoms().*c.id)();
        GUI_ChildWindow* opened = window->getChild(id);
        ASSERT_NE(opened, nullptr) << c.caption;
        EXPECT_EQ(opened->getName(), GUI_Object::translate(c.caption));
        // On the screen, and apart from the windows opened before it.
        TestScreen::expectOnScreen(*opened, c.caption);
        // Each corner is compared with those of the windows opened earlier, so no window may
        // exactly cover the corner of another.
        EXPECT_EQ(std::count(corners.begin(), corners.end(), opened->pos()), 0) << c.caption;
        corners.push_back(opened->pos());
        EXPECT_TRUE(opened->isVisible()) << c.caption;
        EXPECT_TRUE(opened->instanceOf(c.typeName)) << c.caption;
        // A second press must neither open another window nor change the id. The count of children
        // below confirms it: ten clicks, five windows.
        click(atoms(), c.button);
        EXPECT_EQ((atoms().*c.id)(), id) << c.caption;
    }
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    window->getChildren(*children);
    EXPECT_EQ(children->size(), 5u);
    children->Delete();
    // The initial density window edits the class-wide complex matrix in place.
    auto* density = detail<GUI_MatrixWindow<std::complex<double>>>(atoms().getDensityWinId());
    ASSERT_NE(density, nullptr);
    // The pointers are compared, not the values: the panel must hold the class-wide matrix itself,
    // since edits made in a copy would be lost.
    EXPECT_EQ(density->getMatrixPanel()->getMatrix(), VT_Bloch::getInitialDensity());
}

// Hiding and closing differ. A hidden window is still a child and comes back under the same id,
// whereas a closed one is gone and the next press builds another.
TEST_F(AtomPanel, FrequenciesComesForwardWhileOpenAndIsBuiltAgainOnceClosed) {
    click(atoms(), A::COMPO_PB_FREQ);
    const unsigned long id = atoms().getFreqsWinId();
    auto* first = detail<VTG_FrequenciesWindow>(id);
    ASSERT_NE(first, nullptr);
    first->hide();
    click(atoms(), A::COMPO_PB_FREQ);
    EXPECT_EQ(atoms().getFreqsWinId(), id);
    EXPECT_TRUE(first->isVisible());
    first->close(false);
    EXPECT_EQ(detail<VTG_FrequenciesWindow>(id), nullptr);
    click(atoms(), A::COMPO_PB_FREQ);
    // The new window gets a new id, so an id kept from the closed window cannot find the new one
    // by mistake.
    EXPECT_NE(atoms().getFreqsWinId(), id);
    EXPECT_NE(detail<VTG_FrequenciesWindow>(atoms().getFreqsWinId()), nullptr);
}

// A second press of a Details button brings the window it opened forward, in its place and
// active, when the window lies under another or has been hidden; once it is closed, the button
// builds a new one.
TEST_F(AtomPanel, ASecondPressOfDetailsBringsItsOpenWindowForward) {
    problem->setMethod(VT_Problem::SPLIT_METHOD);
    VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
    window->updateValues();
    // The captors window is opened from the medium box, not from the atom box. The cast to a
    // reference throws if row 0 is another kind of panel.
    auto& medium = dynamic_cast<VTG_PhysicalDataMilieuPanel&>(physical(0));
    const struct {
        GUI_ParentPanel* panel;
        unsigned char button;
        // The getters belong to two panel classes, so they are wrapped in functions; one type of
        // member pointer could not hold them all.
        std::function<unsigned long()> id;
        const char* name;
    } details[] = {
        {&atoms(), A::COMPO_PB_FREQ, [&] { return atoms().getFreqsWinId(); }, "frequencies"},
        {&atoms(), A::COMPO_PB_DENSITY, [&] { return atoms().getDensityWinId(); }, "density"},
        {&atoms(), A::COMPO_PB_POLARIZATION, [&] { return atoms().getPolarizationsWinId(); },
         "polarizations"},
        {&atoms(), A::COMPO_PB_DIAG, [&] { return atoms().getLongitudinalRelaxationWinId(); },
         "longitudinal relaxation"},
        {&atoms(), A::COMPO_PB_EQU, [&] { return atoms().getEquilibriumWinId(); },
         "equilibrium"},
        {&medium, VTG_PhysicalDataMilieuPanel::COMPO_PB_CAP,
         [&] { return medium.getCaptorsWinId(); }, "captors"},
    };
    // All six windows are opened before any is checked, so each is tried while others lie around
    // it.
    for (const auto& d : details)
        click(*d.panel, d.button);
    for (const auto& d : details) {
        const unsigned long first = d.id();
        GUI_ChildWindow* opened = window->getChild(first);
        ASSERT_NE(opened, nullptr) << d.name;
        // The place is noted before the second press, because bringing the window forward must not
        // move it.
        const QPoint place = opened->pos();
        // Under the parameters window, which the user has clicked.
        window->activateWindow();
        // The parameters window must really be active first. Otherwise the detail window could
        // still be active from before, and the check after the click would prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << d.name;
        click(*d.panel, d.button);
        EXPECT_EQ(d.id(), first) << d.name;
        // The window system activates a window some time after the request, so the test waits for
        // it instead of asking at once.
        EXPECT_TRUE(QTest::qWaitForWindowActive(opened)) << d.name << ": not brought forward";
        EXPECT_EQ(QApplication::activeWindow(), opened) << d.name;
        EXPECT_EQ(opened->pos(), place) << d.name;
        // Hidden, it is shown again.
        opened->hide();
        click(*d.panel, d.button);
        EXPECT_EQ(d.id(), first) << d.name;
        EXPECT_TRUE(opened->isVisible()) << d.name;
        opened->close(false);
        // From here the closed window must not be used any more; only its old id is compared. The
        // new window stays open while the next rows are tried.
        click(*d.panel, d.button);
        EXPECT_NE(d.id(), first) << d.name;
        EXPECT_NE(window->getChild(d.id()), nullptr) << d.name;
    }
}

TEST_F(AtomPanel, TheLongitudinalWindowKeepsOnlyTheDiagonalWithEquilibre) {
    // The window decides how it treats the cells when it opens, so the relaxation type has to be
    // set before the click.
    problem->setMethod(VT_Problem::SPLIT_METHOD);
    VT_Bloch::setRelaxationType(VT_Bloch::EQUILIBRE_RELAXATION_TYPE);
    window->updateValues();
    click(atoms(), A::COMPO_PB_DIAG);
    auto* rates = detail<GUI_MatrixWindow<double>>(atoms().getLongitudinalRelaxationWinId());
    ASSERT_NE(rates, nullptr);
    GUI_Table& table = *rates->getMatrixPanel()->getTable();
    // This refers to the class-wide matrix itself, so each check reads what typing has just
    // stored.
    LA_RealMatrix& W = *VT_Bloch::getLongitudinalRelaxation();
    // With EQUILIBRE a value off the diagonal is not kept, neither in its own cell nor in the
    // mirrored one. The diagonal cell typed next is stored as usual.
    typeCell(table, 0, 1, "5");
    EXPECT_EQ(W.getValue(0, 1), 0.0);
    EXPECT_EQ(W.getValue(1, 0), 0.0);
    typeCell(table, 1, 1, "6");
    EXPECT_EQ(W.getValue(1, 1), 6.0);
    // Decided when the window opened.
    pick(atoms(), A::COMPO_CB_RELAX, VT_Bloch::PAULI_RELAXATION_TYPE);
    // A window opened under PAULI would store this 5, but this one was opened under EQUILIBRE and
    // still refuses it.
    typeCell(table, 0, 1, "5");
    EXPECT_EQ(W.getValue(0, 1), 0.0);
}

// With these two types, a value typed at row 0, column 1 must also appear at row 1, column 0.
TEST_F(AtomPanel, TheLongitudinalWindowIsSymmetricWithPauliOrCascade) {
    for (unsigned char relaxation :
         {VT_Bloch::PAULI_RELAXATION_TYPE, VT_Bloch::CASCADE_RELAXATION_TYPE}) {
        VT_Bloch::setRelaxationType(relaxation);
        window->updateValues();
        click(atoms(), A::COMPO_PB_DIAG);
        auto* rates = detail<GUI_MatrixWindow<double>>(atoms().getLongitudinalRelaxationWinId());
        ASSERT_NE(rates, nullptr);
        GUI_Table& table = *rates->getMatrixPanel()->getTable();
        typeCell(table, 0, 1, "5");
        EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getValue(0, 1), 5.0) << int(relaxation);
        EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getValue(1, 0), 5.0) << int(relaxation);
        // Without closing it, the next pass would only bring this window forward, still with the
        // behaviour chosen for PAULI.
        rates->close(false);
    }
}

TEST_F(AtomPanel, NoDensityOrPolarizationWindowWithoutABlochEquation) {
    withModel([&] {
        // The default problem has a single equation; the size checked below confirms that none is
        // left after its removal.
        VT_Bloch* only = &problem->getBlochEquations()[0];
        problem->removeFromBlochEquations(*only);
    });
    ASSERT_EQ(problem->getBlochEquations().size(), 0u);
    // With no equation there is nothing to edit, so both presses do nothing and the ids stay at 0.
    click(atoms(), A::COMPO_PB_DENSITY);
    click(atoms(), A::COMPO_PB_POLARIZATION);
    EXPECT_EQ(atoms().getDensityWinId(), 0u);
    EXPECT_EQ(atoms().getPolarizationsWinId(), 0u);
    // The frequencies window has to open even so, because the first equation is added from there.
    click(atoms(), A::COMPO_PB_FREQ);
    ASSERT_NE(detail<VTG_FrequenciesWindow>(atoms().getFreqsWinId()), nullptr);
    // The fixture is given the id before its helpers list(), frequenciesPanel() and add() are
    // used.
    frequenciesId = atoms().getFreqsWinId();
    // An empty list starts the level count at 1 and refreshes to the class-wide count.
    EXPECT_EQ(list().getObjectsNumber(), 0u);
    EXPECT_EQ(shown(frequenciesPanel(), VTG_FrequenciesRootPanel::COMPO_SB_ELN), "2");
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 2u);
    // The first equation added makes both windows available.
    add();
    // The same two buttons that did nothing above must now open their windows, without the
    // parameters window being opened again.
    click(atoms(), A::COMPO_PB_DENSITY);
    click(atoms(), A::COMPO_PB_POLARIZATION);
    EXPECT_NE(detail<GUI_ChildWindow>(atoms().getDensityWinId()), nullptr);
    EXPECT_NE(detail<VTG_PolarizationsWindow>(atoms().getPolarizationsWinId()), nullptr);
}

TEST_F(AtomPanel, MissingClassWideObjectsAreMadeBeforeTheirWindowOpens) {
    // The three class-wide objects are dropped first, so each click has to make the one its window
    // will edit.
    VT_Bloch::resetLongitudinalRelaxation();
    VT_Bloch::resetEquilibriumDensity();
    VT_Bloch::resetInitialDensity();
    // SPLIT and CASCADE are needed here for the equilibrium button, not for the two others.
    problem->setMethod(VT_Problem::SPLIT_METHOD);
    VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
    window->updateValues();
    click(atoms(), A::COMPO_PB_DIAG);
    click(atoms(), A::COMPO_PB_EQU);
    click(atoms(), A::COMPO_PB_DENSITY);
    ASSERT_NE(VT_Bloch::getLongitudinalRelaxation(), nullptr);
    ASSERT_NE(VT_Bloch::getEquilibriumDensity(), nullptr);
    ASSERT_NE(VT_Bloch::getInitialDensity(), nullptr);
    // The objects are made with their default content, not with zeros: a rate of 1e8 from the
    // matrix and a density of 1 in the second diagonal cell.
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getValue(1, 0), 1e8);
    EXPECT_EQ(VT_Bloch::getInitialDensity()->getValue(1, 1), std::complex<double>(1.0, 0.0));
}

// The message repeats the 7 given to New, and the 55 held by the field must not be taken for the
// atom count, which stays at 1e24.
TEST_F(AtomPanel, AnUnknownComponentIsReportedAndChangesNothing) {
    GUI_LineEdit* stranger = GUI_LineEdit::New(nullptr, 7);
    stranger->setValue("55");
    EXPECT_EQ(captured([&] { atoms().componentClicked(*stranger); }), "action unknown !7\n");
    stranger->Delete();
    EXPECT_EQ(VT_Bloch::getAtomsNumber(), 1e24);
}
} // namespace
