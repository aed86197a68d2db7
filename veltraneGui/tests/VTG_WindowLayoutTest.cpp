// Tests of what the parameters window and its detail windows show on a 1280 x 800 screen, in
// both languages: every value and column label whole, each window with its frame on the screen,
// wide enough for its caption, no two of them opened at the same corner, and each parameters
// page scrolled to its last field; on a larger screen, those pages whole with no scroll bar.
#include "AtomsTest.h"
#include "DICO_Dictionary.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_ChildMenu.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootMenu.h"
#include "GUI_RootPanel.h"
#include "GUI_TabPanel.h"
#include "GUI_Table.h"
#include "LA_RealVector.h"
#include "TempDir.h"
#include "TestScreen.h"
#include "VTG_ActionEditParameters.h"
#include "VTG_Application.h"
#include "VTG_FrequenciesRootPanel.h"
#include "VTG_MainWindow.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VTG_RunProgress.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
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
    int levels() const { return std::get<1>(GetParam()); }

    /// The split method with cascade relaxation, which enables every detail window; the level
    /// count set as a user sets it, in the frequencies window, which stays open.
    GUI_ChildWindow* frequenciesWithTheLevels() {
        problem->setMethod(VT_Problem::SPLIT_METHOD);
        VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
        window->updateValues();
        click(atoms(), A::COMPO_PB_FREQ);
        GUI_ChildWindow* frequencies = window->getChild(atoms().getFreqsWinId());
        EXPECT_NE(frequencies, nullptr);
        if (frequencies != nullptr)
            spin(*frequencies->getPanel(), VTG_FrequenciesRootPanel::COMPO_SB_ELN, levels());
        EXPECT_EQ(VT_Bloch::getLevelsNumber(), unsigned(levels()));
        return frequencies;
    }

    std::unique_ptr<TestScreen> mScreen;
};

TEST_P(DetailWindows, ShowEveryValueWholeOnTheScreenAndApart) {
    ASSERT_NE(frequenciesWithTheLevels(), nullptr);
    const int levels = this->levels();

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

// Thousands of probes typed into the captors window: the row numbers widen, and the positions
// and their column's label still show whole.
TEST_P(DetailWindows, ThousandsOfProbesTypedShowEveryPositionWhole) {
    click(physical(0), VTG_PhysicalDataMilieuPanel::COMPO_PB_CAP);
    GUI_ChildWindow* captors =
        window->getChild(dynamic_cast<VTG_PhysicalDataMilieuPanel&>(physical(0)).getCaptorsWinId());
    ASSERT_NE(captors, nullptr);
    QSpinBox* count = captors->findChild<QSpinBox*>();
    ASSERT_NE(count, nullptr);
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, "1500");
    QTest::keyClick(count, Qt::Key_Return);
    QCoreApplication::processEvents();
    const std::string what = "captors (" + language() + ")";
    ASSERT_EQ(milieu().getCaptors()->getDimension(), 1500u) << what;
    TestScreen::snapshot(*captors, QString::fromStdString("captors-1500-" + language()));
    TestScreen::expectOnScreen(*captors, what);
    const QList<GUI_Table*> tables = captors->findChildren<GUI_Table*>();
    ASSERT_EQ(tables.size(), 1) << what;
    // The rows scroll; the columns do not.
    TestScreen::expectValuesWhole(*tables.front(), what, false);
    EXPECT_LE(tables.front()->horizontalHeader()->length(), tables.front()->viewport()->width())
        << what << ": columns cut";
    // The last rows, as the keyboard brings them, with their numbers whole.
    GUI_Table& table = *tables.front();
    table.setFocus();
    QTest::keyClick(&table, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    TestScreen::snapshot(*captors, QString::fromStdString("captors-1500-end-" + language()));
    const QHeaderView& rows = *table.verticalHeader();
    EXPECT_GE(rows.width(), rows.fontMetrics().horizontalAdvance("1500")) << what;
    EXPECT_LE(table.horizontalHeader()->length(), table.viewport()->width()) << what;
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

// The detail windows opened one after the other, each beside the parameters window: each takes
// a free place on the screen before it covers another; with eight levels, where the screen has
// no such place for the wide relaxation matrix, it covers no window whole (the equilibrium
// window opened before it among them).
using DetailWindowsOpened = DetailWindows;

TEST_P(DetailWindowsOpened, TakeFreePlacesBeforeCoveringEachOther) {
    GUI_ChildWindow* frequencies = frequenciesWithTheLevels();
    ASSERT_NE(frequencies, nullptr);
    const int levels = this->levels();

    const struct {
        GUI_ParentPanel* panel;
        unsigned char button;
        std::function<unsigned long()> id;
        const char* name;
    } openers[] = {
        {&atoms(), A::COMPO_PB_EQU, [&] { return atoms().getEquilibriumWinId(); }, "equilibrium"},
        {&atoms(), A::COMPO_PB_DIAG, [&] { return atoms().getLongitudinalRelaxationWinId(); },
         "longitudinal-relaxation"},
        {&physical(0), VTG_PhysicalDataMilieuPanel::COMPO_PB_CAP,
         [&] { return dynamic_cast<VTG_PhysicalDataMilieuPanel&>(physical(0)).getCaptorsWinId(); },
         "captors"},
    };
    std::vector<std::pair<std::string, GUI_ChildWindow*>> opened = {{"frequencies", frequencies}};
    for (const auto& opener : openers) {
        click(*opener.panel, opener.button);
        GUI_ChildWindow* detail = window->getChild(opener.id());
        ASSERT_NE(detail, nullptr) << opener.name;
        QCoreApplication::processEvents();
        const std::string what = std::string(opener.name) + " (" + language() + ", " +
                                 std::to_string(levels) + " levels)";
        TestScreen::expectOnScreen(*detail, what);
        const QRect placed = detail->frameGeometry();
        for (const auto& [name, other] : opened) {
            const QRect under = other->frameGeometry();
            // Two levels leave room for every window; eight fill the screen, where a window may
            // cover a part of another, never the whole of it.
            if (levels == 2) {
                EXPECT_FALSE(placed.intersects(under)) << what << " covers " << name;
            } else {
                EXPECT_FALSE(placed.contains(under)) << what << " covers the whole of " << name;
            }
        }
        opened.emplace_back(opener.name, detail);
    }
    QCoreApplication::processEvents();
    std::vector<QWidget*> screen = {main, window};
    for (const auto& [name, detail] : opened)
        screen.push_back(detail);
    TestScreen::snapshotScreen(
        screen, QString::fromStdString("placed-" + language() + "-" + std::to_string(levels)));
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndLevels, DetailWindowsOpened,
                         ::testing::Combine(::testing::Values(DICO_Dictionary::LANG_EN,
                                                              DICO_Dictionary::LANG_FR),
                                            ::testing::Values(2, 8)));

// A language and a screen's width and height.
class ParametersPages
    : public ParametersTest,
      public ::testing::WithParamInterface<std::tuple<unsigned char, std::pair<int, int>>> {
protected:
    void SetUp() override {
        const auto [width, height] = std::get<1>(GetParam());
        mScreen = std::make_unique<TestScreen>(width, height);
        ParametersTest::SetUp();
        ASSERT_EQ(TestScreen::area().size(), QSize(width, height));
        closeWindow();
        GUI_Object::setLang(std::get<0>(GetParam()));
        // Opened as the main menu's Parameters command opens it.
        VTG_ActionEditParameters* command = nullptr;
        GUI_MenuPanel* menus = main->getMenu();
        ASSERT_NE(menus, nullptr);
        for (unsigned long m = 0; m < menus->getMenus()->size(); ++m) {
            GUI_ParentMenu* menu = menus->getMenus()->get(m);
            for (unsigned long a = 0; a < menu->getActions()->size(); ++a)
                if (auto* found =
                        dynamic_cast<VTG_ActionEditParameters*>(menu->getActions()->get(a)))
                    command = found;
        }
        ASSERT_NE(command, nullptr);
        command->toDo();
        auto* opened = dynamic_cast<VTG_DataWindow*>(main->getChild(command->getParametersWinId()));
        ASSERT_NE(opened, nullptr);
        useWindow(*opened);
    }
    void TearDown() override {
        ParametersTest::TearDown();
        mScreen.reset();
    }

    std::unique_ptr<TestScreen> mScreen;
};

// The parameters window lies on the screen. Scrolled to its end, each page shows its lowest
// field whole, and no page is cut across; a screen with room for the pages shows them whole
// with no scroll bar.
TEST_P(ParametersPages, ScrollToTheirLastFieldUncut) {
    const auto [width, height] = std::get<1>(GetParam());
    const bool roomy = height >= 1200;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height);
    const std::string language = std::get<0>(GetParam()) == DICO_Dictionary::LANG_EN ? "en" : "fr";
    auto* tabs = dynamic_cast<GUI_TabPanel*>(window->getPanel()->getChild(0));
    ASSERT_NE(tabs, nullptr);
    QCoreApplication::processEvents();
    TestScreen::expectOnScreen(*window, "parameters " + screen + " " + language);
    bool scrolls = false;
    for (int index = 0; index < tabs->count(); ++index) {
        const std::string what = "page " + std::to_string(index) + " " + screen + " " + language;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(index).center());
        ASSERT_EQ(tabs->currentIndex(), index) << what;
        QScrollArea* view = tabs->viewOf(index);
        QWidget* page = tabs->pageOf(index);
        ASSERT_NE(view, nullptr) << what;
        ASSERT_NE(page, nullptr) << what;
        QWidget* last = nullptr;
        for (QWidget* field : page->findChildren<QWidget*>())
            if (dynamic_cast<GUI_ActionComponent*>(field) != nullptr && field->isVisibleTo(page) &&
                (last == nullptr || field->mapTo(page, field->rect().bottomLeft()).y() >
                                        last->mapTo(page, last->rect().bottomLeft()).y()))
                last = field;
        ASSERT_NE(last, nullptr) << what;
        QTest::keyClick(view->verticalScrollBar(), Qt::Key_End);
        QCoreApplication::processEvents();
        TestScreen::snapshot(*window,
                             QString::fromStdString("parameters-" + screen + "-" + language + "-" +
                                                    std::to_string(index)));
        const QRect field(last->mapTo(view->viewport(), QPoint(0, 0)), last->size());
        EXPECT_TRUE(view->viewport()->rect().contains(field))
            << what << ": last field " << last->objectName().toStdString() << " at " << field.y()
            << "+" << field.height() << " of " << view->viewport()->height();
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << what;
        EXPECT_LE(page->width(), view->viewport()->width()) << what << ": cut across";
        if (roomy) {
            EXPECT_FALSE(view->verticalScrollBar()->isVisible()) << what;
        }
        scrolls = scrolls || view->verticalScrollBar()->isVisible();
    }
    // The taller page is higher than the small screen at the default font.
    EXPECT_EQ(scrolls, !roomy) << screen << " " << language;
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndScreens, ParametersPages,
    ::testing::Combine(::testing::Values(DICO_Dictionary::LANG_EN, DICO_Dictionary::LANG_FR),
                       ::testing::Values(std::pair(1280, 800), std::pair(1920, 1200))));
} // namespace
