// Tests of what the parameters window's detail windows show on a 1280 x 800 screen, in both
// languages: every value and column label whole, each window with its frame on the screen,
// wide enough for its caption, and no two of them opened at the same corner.
#include "AtomsTest.h"
#include "DICO_Dictionary.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_ChildMenu.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootMenu.h"
#include "GUI_Table.h"
#include "TempDir.h"
#include "TestScreen.h"
#include "VTG_Application.h"
#include "VTG_FrequenciesRootPanel.h"
#include "VTG_MainWindow.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VTG_RunProgress.h"
#include "VT_1DProblem.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace {
using A = VTG_PhysicalDataBlochPanel;

// A language and a level count.
class DetailWindows : public AtomsTest,
                      public ::testing::WithParamInterface<std::tuple<unsigned char, int>> {
protected:
    void SetUp() override {
        mScreen = std::make_unique<TestScreen>(1280, 800);
        AtomsTest::SetUp();
        ASSERT_EQ(TestScreen::area().size(), QSize(1280, 800));
        closeWindow();
        GUI_Object::setLang(std::get<0>(GetParam()));
        openWindow();
    }
    void TearDown() override {
        AtomsTest::TearDown();
        mScreen.reset();
    }
    std::string language() const { return std::get<0>(GetParam()) == 0 ? "en" : "fr"; }

    std::unique_ptr<TestScreen> mScreen;
};

TEST_P(DetailWindows, ShowEveryValueWholeOnTheScreenAndApart) {
    problem->setMethod(VT_Problem::SPLIT_METHOD);
    VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
    window->updateValues();

    // The level count is set as a user sets it, in the frequencies window.
    click(atoms(), A::COMPO_PB_FREQ);
    GUI_ChildWindow* frequencies = window->getChild(atoms().getFreqsWinId());
    ASSERT_NE(frequencies, nullptr);
    const int levels = std::get<1>(GetParam());
    spin(*frequencies->getPanel(), VTG_FrequenciesRootPanel::COMPO_SB_ELN, levels);
    ASSERT_EQ(VT_Bloch::getLevelsNumber(), unsigned(levels));

    const struct {
        GUI_ParentPanel* panel;
        unsigned char button;
        const char* name;
    } openers[] = {
        {&atoms(), A::COMPO_PB_DENSITY, "density"},
        {&atoms(), A::COMPO_PB_POLARIZATION, "polarizations"},
        {&atoms(), A::COMPO_PB_DIAG, "longitudinal-relaxation"},
        {&atoms(), A::COMPO_PB_EQU, "equilibrium"},
        {&physical(0), VTG_PhysicalDataMilieuPanel::COMPO_PB_CAP, "captors"},
    };
    for (const auto& opener : openers)
        click(*opener.panel, opener.button);
    const std::vector<std::pair<unsigned long, std::string>> opened = {
        {atoms().getFreqsWinId(), "frequencies"},
        {atoms().getDensityWinId(), "density"},
        {atoms().getPolarizationsWinId(), "polarizations"},
        {atoms().getLongitudinalRelaxationWinId(), "longitudinal-relaxation"},
        {atoms().getEquilibriumWinId(), "equilibrium"},
        {dynamic_cast<VTG_PhysicalDataMilieuPanel&>(physical(0)).getCaptorsWinId(), "captors"},
    };
    std::vector<QPoint> corners;
    for (const auto& [id, name] : opened) {
        GUI_ChildWindow* detail = window->getChild(id);
        ASSERT_NE(detail, nullptr) << name;
        const std::string what =
            name + " (" + language() + ", " + std::to_string(levels) + " levels)";
        QCoreApplication::processEvents();
        TestScreen::snapshot(*detail, QString::fromStdString(name + "-" + language() + "-" +
                                                             std::to_string(levels)));
        TestScreen::expectOnScreen(*detail, what);
        EXPECT_GE(detail->width(), detail->fontMetrics().horizontalAdvance(detail->windowTitle()))
            << what << ": caption cut";
        EXPECT_EQ(std::count(corners.begin(), corners.end(), detail->pos()), 0) << what;
        corners.push_back(detail->pos());
        const QList<GUI_Table*> tables = detail->findChildren<GUI_Table*>();
        EXPECT_FALSE(tables.isEmpty()) << what;
        for (const GUI_Table* table : tables) {
            EXPECT_GT(table->rowCount(), 0) << what;
            TestScreen::expectValuesWhole(*table, what);
        }
    }
}

// Each number field's tool tip names its quantity and, in brackets, its unit or range, in the
// window's language; no two fields share one.
TEST_P(DetailWindows, EveryNumberFieldTellsItsMeaningAndUnit) {
    click(atoms(), A::COMPO_PB_FREQ);
    std::vector<QWidget*> fields;
    for (QWidget* scope : {static_cast<QWidget*>(window),
                           static_cast<QWidget*>(window->getChild(atoms().getFreqsWinId()))}) {
        ASSERT_NE(scope, nullptr);
        for (QLineEdit* edit : scope->findChildren<QLineEdit*>())
            if (dynamic_cast<GUI_ActionComponent*>(edit) != nullptr)
                fields.push_back(edit);
        for (QSpinBox* box : scope->findChildren<QSpinBox*>())
            if (dynamic_cast<GUI_ActionComponent*>(box) != nullptr)
                fields.push_back(box);
    }
    EXPECT_GE(fields.size(), 19u);
    std::vector<QString> tips;
    for (const QWidget* field : fields) {
        const QString tip = field->toolTip();
        const QString name =
            field->objectName() + " beside " +
            (field->parentWidget() != nullptr ? field->parentWidget()->metaObject()->className()
                                              : "");
        EXPECT_TRUE(tip.contains('(') && tip.endsWith(')'))
            << name.toStdString() << ": " << tip.toStdString();
        EXPECT_EQ(std::count(tips.begin(), tips.end(), tip), 0) << tip.toStdString();
        tips.push_back(tip);
    }
    // The dictionary gives each hint in the window's language.
    const std::string domain = GUI_Object::translate("Length of the whole computing domain (m)");
    EXPECT_NE(std::count(tips.begin(), tips.end(), GUI_Object::toQString(domain)), 0);
    if (language() == "fr") {
        EXPECT_NE(domain, "Length of the whole computing domain (m)");
    }
}

// Every window the program opens from its menus, from the parameters window and from a plot
// window lies on the screen, in each language, the progress window of a run included.
TEST_P(DetailWindows, EveryWindowOpensOnTheScreen) {
    TempDir dir;
    main->createFile(dir.path() + "/", "project.vtp");
    // A new project brings a new model: the old one may be gone.
    problem = dynamic_cast<VT_1DProblem*>(app->getModel());
    ASSERT_NE(problem, nullptr);
    // Boxes and choosers are modal: answered, they stay closed.
    answerDialogs([](QDialog& dialog) { dialog.reject(); });
    auto trigger = [](GUI_MenuPanel& menus, const std::string& type) {
        std::vector<GUI_ParentMenu*> pending;
        for (unsigned long m = 0; m < menus.getMenus()->size(); ++m)
            pending.push_back(menus.getMenus()->get(m));
        while (!pending.empty()) {
            GUI_ParentMenu* menu = pending.back();
            pending.pop_back();
            for (unsigned long i = 0; i < menu->getActions()->size(); ++i)
                if (GUI_Action* action = menu->getActions()->get(i); action->instanceOf(type)) {
                    action->toDo();
                    return true;
                }
            for (unsigned long i = 0; i < menu->getChildren()->size(); ++i)
                pending.push_back(menu->getChildren()->get(i));
        }
        return false;
    };
    for (const char* type : {"VTG_ActionEditProject", "GUI_ActionEditPreferences", "VTG_ActionHelp",
                             "GUI_ActionSaveAsProject"})
        EXPECT_TRUE(trigger(*main->getMenu(), type)) << type;
    // The atom box's detail windows and the captors window.
    problem->setMethod(VT_Problem::SPLIT_METHOD);
    VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
    window->updateValues();
    for (unsigned char button : {A::COMPO_PB_FREQ, A::COMPO_PB_DENSITY, A::COMPO_PB_POLARIZATION,
                                 A::COMPO_PB_DIAG, A::COMPO_PB_EQU})
        click(atoms(), button);
    click(physical(0), VTG_PhysicalDataMilieuPanel::COMPO_PB_CAP);
    // A plot window with its three dialogs.
    GUI2D_PlotterWindow* plot = GUI2D_PlotterWindow::New(*main, "Plot", false);
    plot->resize(800, 500);
    plot->show();
    for (const char* type : {"GUI2D_ActionOptions", "GUI2D_ActionLegend", "GUI2D_ActionTools"})
        EXPECT_TRUE(trigger(*plot->getMenu(), type)) << type;
    plot->Delete();
    VTG_RunProgress* progress = VTG_RunProgress::New(*main, 100);
    QCoreApplication::processEvents();

    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        ++shown;
        const std::string what = top->windowTitle().toStdString() + " (" + language() + ")";
        // The parameters window's pages are taller than such a screen at the default font:
        // it opens below the main window and ends past the bottom.
        if (top == window)
            EXPECT_TRUE(TestScreen::area().contains(top->frameGeometry().topLeft())) << what;
        else
            TestScreen::expectOnScreen(*top, what);
        if (dynamic_cast<GUI_ParentWindow*>(top) != nullptr || top == progress->getWidget())
            TestScreen::snapshot(
                *top, QString("window-%1-%2").arg(shown).arg(QString::fromStdString(language())));
    }
    EXPECT_GE(shown, 15);
    progress->Delete();
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndLevels, DetailWindows,
                         ::testing::Combine(::testing::Values(DICO_Dictionary::LANG_EN,
                                                              DICO_Dictionary::LANG_FR),
                                            ::testing::Values(2, 3)));
} // namespace
