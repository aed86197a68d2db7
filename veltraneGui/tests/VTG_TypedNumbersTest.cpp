// Numbers typed on the keyboard into the parameters window and its detail windows, in English
// and in French: a spin box takes the number once the user has finished it, so the model never
// passes through the digits on the way; a field whose text is not a number keeps the model's
// value, shows it back and says why in the window's status line.
#include "AtomsTest.h"

#include "DICO_Dictionary.h"
#include "GUI_MatrixWindow.h"
#include "GUI_VectorWindow.h"
#include "Keyboard.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "TestScreen.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_NumericalDataMilieuPanel.h"
#include "VTG_PhysicalDataMaxwellPanel.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_IncidentFields.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>

#include <complex>
#include <functional>

namespace {
using Keyboard::Finish;

// The test parameter. The name ends up in the test's name and in the snapshot file names, so it
// must be unique and made of letters, digits or underscores. The refusal is compared after the
// quoted text that was typed.
struct Language {
    unsigned char lang;
    const char* name;
    /// The end of the status line that refuses a text, as this language writes it.
    const char* refusal;
};

// Each TEST_P below runs once per Language. The model and its panels come from AtomsTest; this
// class adds the change of language and shortcuts to the widgets and to the status line.
class TypedNumbers : public AtomsTest, public ::testing::WithParamInterface<Language> {
protected:
    // The language has to be set before openWindow, or the reopened window would not carry its
    // texts. The base set-up comes first, since there must be a window to close.
    void SetUp() override {
        AtomsTest::SetUp();
        GUI_Object::setLang(GetParam().lang);
        // The window again, with its texts in the language under test.
        closeWindow();
        openWindow();
    }

    // The cast is made on references: a component that is no QWidget throws std::bad_cast and ends
    // the test there, instead of handing on a null pointer.
    static QWidget& widget(GUI_ParentPanel& panel, unsigned char id) {
        return dynamic_cast<QWidget&>(component(panel, id));
    }
    // Reads the parameters window only. A detail window has its own status line, which the density
    // test reads directly.
    std::string status() const { return window->statusBar()->currentMessage().toStdString(); }

    // Opens the captors window by clicking its button, then finds it through the id that the
    // medium's panel holds, so the id is read after the click. EXPECT is used because ASSERT needs
    // a function that returns void.
    GUI_VectorWindow<double>& captorsWindow() {
        auto& medium = dynamic_cast<VTG_PhysicalDataMilieuPanel&>(physical(0));
        click(medium, VTG_PhysicalDataMilieuPanel::COMPO_PB_CAP);
        auto* captors =
            dynamic_cast<GUI_VectorWindow<double>*>(window->getChild(medium.getCaptorsWinId()));
        EXPECT_NE(captors, nullptr);
        return *captors;
    }
    // Opens the captors window on the way, so a test needs no click of its own before it types a
    // count.
    QWidget& captorsBox() {
        return widget(*captorsWindow().getVectorPanel(), GUI_VectorPanel<double>::COMPO_SB_DIM);
    }
};

TEST_P(TypedNumbers, TypingTheLevelCountKeepsTheLevelsThatStay) {
    QWidget& box = widget(frequenciesPanel(), VTG_FrequenciesRootPanel::COMPO_SB_ELN);
    // Taken before the count changes and read again after it: the test relies on this same vector
    // being resized in place.
    const LA_RealVector& omega = *problem->getBlochEquations()[0].getLevelsFrequency();
    Keyboard::retype(box, "12");
    // Half typed, the "1" is no level count yet.
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 2u);
    EXPECT_EQ(omega.getValue(1), 1.256e15);
    Keyboard::pressReturn(box);

    // Growing from 2 to 12 levels keeps the old entries at their indices and fills the new ones
    // with zero, in the frequencies as in both matrices. Index 11 is the last new level, index 1
    // the last old one.
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 12u);
    ASSERT_EQ(omega.getDimension(), 12u);
    EXPECT_EQ(omega.getValue(1), 1.256e15);
    EXPECT_EQ(omega.getValue(11), 0.0);
    const LA_RealMatrix& dipole = *VT_Bloch::getPolarization(0);
    ASSERT_EQ(dipole.getLinesNumber(), 12u);
    EXPECT_EQ(dipole.getValue(0, 1), 1e-29);
    EXPECT_EQ(dipole.getValue(11, 10), 0.0);
    const LA_RealMatrix& rates = *VT_Bloch::getLongitudinalRelaxation();
    ASSERT_EQ(rates.getLinesNumber(), 12u);
    EXPECT_EQ(rates.getValue(1, 0), 1e8);
    EXPECT_EQ(rates.getValue(11, 0), 0.0);
    EXPECT_EQ(frequencyTable().rowCount(), 12);
}

TEST_P(TypedNumbers, TypingTheCaptorCountKeepsTheCaptorsThatStay) {
    QWidget& box = captorsBox();
    const LA_RealVector& captors = *milieu().getCaptors();
    // Were the "1" of "10" stored on the way, the captors would shrink to the first, and 50 and 70
    // would be lost before the count grew to 10.
    Keyboard::retype(box, "10");
    EXPECT_EQ(captors.getDimension(), 3u);
    Keyboard::leave(box);

    ASSERT_EQ(captors.getDimension(), 10u);
    EXPECT_EQ(captors.getValue(0), 30.0);
    EXPECT_EQ(captors.getValue(1), 50.0);
    EXPECT_EQ(captors.getValue(2), 70.0);
    EXPECT_EQ(captors.getValue(9), 0.0);
}

TEST_P(TypedNumbers, ASpinBoxStoresNothingUntilTheNumberIsFinished) {
    using NM = VTG_NumericalDataMilieuPanel;
    using PM = VTG_PhysicalDataMaxwellPanel;
    // The boxes and stored values are functions, called inside the loop, so that they reach the
    // window and the model of the current case and not those present when the table is built.
    const struct {
        const char* name;
        std::function<QWidget&()> box;
        const char* typed;
        Finish how;
        std::function<unsigned long()> stored;
        // What the model holds while the text is unfinished, then once it is finished. For 2500
        // the result is 1000, the end of the range: neither the 250 of the first three digits nor
        // the old 20.
        unsigned long before, after;
    } cases[] = {
        {"points per wave length",
         [&]() -> QWidget& { return widget(numerical(0), NM::COMPO_SB_DISCR); }, "250",
         Finish::Return, [&] { return milieu().getDiscretizationNumber(); }, 20, 250},
        // The box's range ends at 1000.
        {"points per wave length beyond the range",
         [&]() -> QWidget& { return widget(numerical(0), NM::COMPO_SB_DISCR); }, "2500",
         Finish::Leave, [&] { return milieu().getDiscretizationNumber(); }, 20, 1000},
        {"field dimension", [&]() -> QWidget& { return widget(physical(1), PM::COMPO_DIMENSION); },
         "2", Finish::Return, [&] { return maxwell().getDimension(); }, 1, 2},
        {"levels",
         [&]() -> QWidget& {
             return widget(frequenciesPanel(), VTG_FrequenciesRootPanel::COMPO_SB_ELN);
         },
         "35", Finish::Leave, [] { return VT_Bloch::getLevelsNumber(); }, 2, 35},
        {"captors", [&]() -> QWidget& { return captorsBox(); }, "17", Finish::Return,
         [&] { return static_cast<unsigned long>(milieu().getCaptors()->getDimension()); }, 3, 17},
    };
    for (const auto& c : cases) {
        // Starts each case from the fixture's values: the second case expects 20 again although
        // the first has just stored 250. The box is fetched only afterwards.
        withModel([] {});
        QWidget& box = c.box();
        Keyboard::retype(box, c.typed);
        EXPECT_EQ(c.stored(), c.before) << c.name;
        Keyboard::finish(box, c.how);
        EXPECT_EQ(c.stored(), c.after) << c.name;
    }
}

TEST_P(TypedNumbers, AFieldThatIsNotANumberKeepsTheModelsValueAndSaysWhy) {
    using PM = VTG_PhysicalDataMilieuPanel;
    using NM = VTG_NumericalDataMaxwellPanel;
    using NB = VTG_NumericalDataBlochPanel;
    // The texts fail in different ways: no digit at all, an exponent without its digits, an empty
    // field, and a number followed by letters. "0,5" is refused in French too, as the decimal sign
    // is the point in both languages.
    const struct {
        std::function<GUI_ParentPanel&()> panel;
        unsigned char id;
        const char* typed;
        Finish how;
        std::function<double()> stored;
        // For the wave length this is read from the model while the table is built, hence before
        // anything is typed.
        double kept;
        // Null means that the field must show the same text as before the typing.
        const char* shownAfter;
    } cases[] = {
        {[&]() -> GUI_ParentPanel& { return physical(0); }, PM::COMPO_LE_LONG, "abc",
         Finish::Return, [&] { return milieu().getLength(); }, 1e-4, "1.000000e-04"},
        {[&]() -> GUI_ParentPanel& { return physical(0); }, PM::COMPO_LE_FIN, "1e", Finish::Leave,
         [&] { return milieu().getEndingPosition(); }, 90, "9.000000e+01"},
        {[&]() -> GUI_ParentPanel& { return physical(1); },
         VTG_PhysicalDataMaxwellPanel::COMPO_LE_LAMBDA, "", Finish::Return,
         [&] { return pulse().getWaveLength(); }, pulse().getWaveLength(), nullptr},
        {[&]() -> GUI_ParentPanel& { return numerical(1); }, NM::COMPO_LE_CFL, "0,5",
         Finish::Return, [&] { return pulse().getCFL(); }, 0.8, "8.000000e-01"},
        {[&]() -> GUI_ParentPanel& { return numerical(1); }, NM::COMPO_LE_TIME, "12abc",
         Finish::Leave, [&] { return double(problem->getMaxTimeStepsNumber()); }, 2000, "2000"},
        {[&]() -> GUI_ParentPanel& { return numerical(2); }, NB::COMPO_LE_CONV, "x", Finish::Return,
         [] { return VT_Bloch::getConvergenceRate(); }, 1e-6, "1.000000e-06"},
    };
    // The model is not reset between cases, since a refused text leaves it unchanged. Each refusal
    // replaces the one before it in the status line.
    for (const auto& c : cases) {
        GUI_ParentPanel& panel = c.panel();
        const std::string before = shown(panel, c.id);
        Keyboard::enter(widget(panel, c.id), c.typed, c.how);
        EXPECT_EQ(c.stored(), c.kept) << c.typed;
        EXPECT_EQ(shown(panel, c.id), c.shownAfter != nullptr ? c.shownAfter : before) << c.typed;
        EXPECT_EQ(status(), "\"" + std::string(c.typed) + "\" " + GetParam().refusal) << c.typed;
    }
    // The status line as the user sees it once the window has laid it out.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->statusBar()->isVisible());
    // A picture for the eye: the result of save is not checked, so a file that cannot be written
    // does not fail the test.
    window->grab().save(QString("/tmp/i30/refused-%1.png").arg(GetParam().name));
}

TEST_P(TypedNumbers, TheCaptorCountStopsAtWhatARunTakes) {
    QWidget& box = captorsBox();
    const LA_RealVector& captors = *milieu().getCaptors();
    EXPECT_EQ(dynamic_cast<QSpinBox&>(box).maximum(),
              static_cast<int>(VT_Milieu::MAX_PROBE_POSITIONS));
    // A count the run would refuse cannot be typed.
    Keyboard::enter(box, "10000");
    // The box may cut the text to the digits that fit or bring the number down to its maximum.
    // Both are accepted, as long as the three captors at the start are not reduced.
    EXPECT_LE(captors.getDimension(), VT_Milieu::MAX_PROBE_POSITIONS);
    EXPECT_GE(captors.getDimension(), 3u);
    Keyboard::enter(box, QString::number(VT_Milieu::MAX_PROBE_POSITIONS));
    EXPECT_EQ(captors.getDimension(), VT_Milieu::MAX_PROBE_POSITIONS);
    // One step up from the maximum must neither pass it nor wrap round to the minimum.
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(captors.getDimension(), VT_Milieu::MAX_PROBE_POSITIONS);
}

TEST_P(TypedNumbers, ANumberTheModelCorrectsIsShownAsKeptAndClearsTheRefusal) {
    GUI_ParentPanel& panel = numerical(1);
    QWidget& cfl = widget(panel, VTG_NumericalDataMaxwellPanel::COMPO_LE_CFL);
    Keyboard::enter(cfl, "abc");
    EXPECT_FALSE(status().empty());
    // A valid number, but one that the model brings down to 1. The field must then show 1 and not
    // the 2 that was typed, and the earlier refusal must go although the value was corrected.
    Keyboard::enter(cfl, "2");
    EXPECT_EQ(pulse().getCFL(), 1.0);
    EXPECT_EQ(shown(panel, VTG_NumericalDataMaxwellPanel::COMPO_LE_CFL), "1.000000e+00");
    EXPECT_TRUE(status().empty());
}

// A cell of the initial density, a complex number, follows the rule of the real ones.
TEST_P(TypedNumbers, AComplexCellThatIsNotANumberKeepsItsValueAndSaysWhy) {
    using Complex = std::complex<double>;
    click(atoms(), Atoms::COMPO_PB_DENSITY);
    auto* density = detail<GUI_MatrixWindow<Complex>>(atoms().getDensityWinId());
    ASSERT_NE(density, nullptr);
    LA_ComplexMatrix& rho = *VT_Bloch::getInitialDensity();
    // Written straight into the model, behind the window's back, so updateValues is needed to
    // bring it into the cell.
    rho.setValue(0, 0, Complex(1, 0));
    density->updateValues();
    GUI_Table& table = *density->getMatrixPanel()->getTable();
    QCoreApplication::processEvents();
    TestScreen::snapshot(*density, QString("density-%1").arg(GetParam().name));
    // Typed into the cell's editor, as a double click opens it, and Return.
    auto typeInCell = [&](int row, int column, const char* text) {
        table.setCurrentCell(row, column);
        table.editItem(table.item(row, column));
        // The editor is found as the line edit inside the viewport. This works only if the editor
        // of the previous call is gone, which the end of this lambda sees to.
        auto* typing = table.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(typing, nullptr);
        Keyboard::enter(*typing, text);
        // The toolkit commits on Return from its event queue, then lets the editor go.
        QCoreApplication::processEvents();
        // processEvents does not by itself carry out deferred deletions, so they are sent
        // explicitly. Otherwise the next call could find the old editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // In "(1,x)" the real part is a number and the imaginary part is not: the cell is refused as a
    // whole, with neither part stored.
    for (const char* typed : {"abc", "(1,x)", "1e"}) {
        typeInCell(0, 0, typed);
        EXPECT_EQ(rho.getValue(0, 0), Complex(1, 0)) << typed;
        EXPECT_EQ(table.getValue(0, 0), "(1.000000e+00,0.000000e+00)") << typed;
        EXPECT_EQ(density->statusBar()->currentMessage().toStdString(),
                  "\"" + std::string(typed) + "\" " + GetParam().refusal)
            << typed;
    }
    // The status line takes no room from the cells.
    QCoreApplication::processEvents();
    TestScreen::snapshot(*density, QString("density-refusing-%1").arg(GetParam().name));
    TestScreen::expectValuesWhole(table, "initial density with its status line");
    // A number is taken and clears the refusal.
    typeInCell(0, 1, "(0.25,-0.5)");
    // Compared exactly, which is sound here because 0.25 and -0.5 have exact binary forms.
    EXPECT_EQ(rho.getValue(0, 1), Complex(0.25, -0.5));
    EXPECT_TRUE(density->statusBar()->currentMessage().isEmpty());
    QCoreApplication::processEvents();
    TestScreen::snapshot(*density, QString("density-refused-%1").arg(GetParam().name));
}

// The last argument names each instance after its language. The French text is compared with
// toStdString, which gives UTF-8, so this literal must be UTF-8 as well.
INSTANTIATE_TEST_SUITE_P(
    InBothLanguages, TypedNumbers,
    ::testing::Values(Language{DICO_Dictionary::LANG_EN, "English",
                               "is not a number: the value is kept"},
                      Language{DICO_Dictionary::LANG_FR, "French",
                               "n'est pas un nombre : la valeur est conservée"}),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });
} // namespace
