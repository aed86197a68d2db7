// Tests of the main menu: its menus, commands, labels and tool bar, and the enabling rules at
// start, after New Project, with and without result files, and without a saving file.
#include "VtgTest.h"

#include "COM_Color.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_ActionEditPreferences.h"
#include "GUI_PreferencesRootPanel.h"
#include "GUI_PreferencesWindow.h"
#include "GUI_RootMenu.h"
#include "GUI_ToolBar.h"
#include "LA_RealVector.h"
#include "PlotWindows.h"
#include "TempDir.h"
#include "VTG_ActionHelp.h"
#include "VTG_Application.h"
#include "VTG_DataWindow.h"
#include "VTG_MainMenu.h"
#include "VTG_MainWindow.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QKeySequence>

#include <set>
#include <string>
#include <vector>

namespace {
using VtgMainMenu = VtgTest;
using Place = VTG_MainMenu::CommandPlace;

// Every command of the menu bar by English menu title and position.
const std::vector<Place> ALL = {{"&Project", 0},   {"&Project", 1}, {"&Project", 2},
                                {"&Project", 3},   {"&Project", 4}, {"&Edit", 0},
                                {"&Edit", 1},      {"&Edit", 2},    {"&Run", 0},
                                {"&Visualize", 0}, {"&Help", 0},    {"&Help", 1}};
const std::vector<Place> ALWAYS = {{"&Project", 0}, {"&Project", 1}, {"&Project", 4},
                                   {"&Edit", 2},    {"&Help", 0},    {"&Help", 1}};
const std::vector<Place> VISUALIZE = {{"&Visualize", 0}};
const std::vector<Place> WITH_PROJECT = {
    {"&Project", 2}, {"&Project", 3}, {"&Edit", 0}, {"&Edit", 1}, {"&Run", 0}};

GUI_Action* command(VTG_MainWindow& window, const Place& place) {
    GUI_RootMenu* menu = window.getMenu()->getMenuByKey(place.menu);
    return menu != nullptr ? menu->getAction(place.position) : nullptr;
}

std::set<std::string> enabledIn(VTG_MainWindow& window) {
    std::set<std::string> enabled;
    for (const Place& place : ALL) {
        GUI_Action* action = command(window, place);
        EXPECT_NE(action, nullptr) << place.menu << place.position;
        if (action != nullptr && action->isEnabled())
            enabled.insert(place.menu + std::to_string(place.position));
    }
    return enabled;
}

std::set<std::string> names(std::vector<Place> places) {
    std::set<std::string> result;
    for (const Place& place : places)
        result.insert(place.menu + std::to_string(place.position));
    return result;
}

std::vector<Place> operator+(std::vector<Place> a, const std::vector<Place>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(VtgMainMenu, RulesTable) {
    EXPECT_EQ(VTG_MainMenu::enabledCommands(false, false), ALWAYS);
    // Result files alone open nothing: without a project Visualize stays off.
    EXPECT_EQ(VTG_MainMenu::enabledCommands(false, true), ALWAYS);
    EXPECT_EQ(VTG_MainMenu::enabledCommands(true, false), ALWAYS + WITH_PROJECT);
    EXPECT_EQ(VTG_MainMenu::enabledCommands(true, true), ALWAYS + WITH_PROJECT + VISUALIZE);
}

TEST_F(VtgMainMenu, MenusCommandsAndToolBarInOrder) {
    VTG_Application::setUp(dataRoot(), "en");
    startApplication();
    VTG_MainWindow& window = *mainWindow();
    GUI_MenuPanel* bar = window.getMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->instanceOf("VTG_MainMenu"));
    const std::vector<std::string> titles = {"&Project", "&Edit", "&Run", "&Visualize", "&Help"};
    ASSERT_EQ(bar->getMenus()->size(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(bar->getMenu(int(i))->getName(), titles[i]);

    const std::vector<std::pair<Place, std::string>> labels = {
        {{"&Project", 0}, "&New Project"},
        {{"&Project", 1}, "&Load Project"},
        {{"&Project", 2}, "&Save Project"},
        {{"&Project", 3}, "Save &As Project"},
        {{"&Project", 4}, "&Quit"},
        {{"&Edit", 0}, "&Parameters"},
        {{"&Edit", 1}, "Project Description"},
        {{"&Run", 0}, "&Run"},
        {{"&Visualize", 0}, "&Visualize"},
        {{"&Help", 0}, "Manual"},
        {{"&Help", 1}, "About"}};
    for (const auto& [place, label] : labels) {
        GUI_Action* action = command(window, place);
        ASSERT_NE(action, nullptr) << label;
        EXPECT_EQ(action->getLabel(), label);
    }
    EXPECT_TRUE(command(window, {"&Edit", 1})->instanceOf("VTG_ActionEditProject"));
    EXPECT_TRUE(command(window, {"&Edit", 2})->instanceOf("GUI_ActionEditPreferences"));
    EXPECT_TRUE(command(window, {"&Visualize", 0})->instanceOf("VTG_ActionVisualize"));
    auto* manual = dynamic_cast<VTG_ActionHelp*>(command(window, {"&Help", 0}));
    auto* about = dynamic_cast<VTG_ActionHelp*>(command(window, {"&Help", 1}));
    ASSERT_TRUE(manual != nullptr && about != nullptr);
    EXPECT_EQ(manual->getHelpType(), VTG_ActionHelp::MANUAL_TYPE);
    EXPECT_EQ(about->getHelpType(), VTG_ActionHelp::ABOUT_TYPE);
    // Accelerators come from the labels.
    EXPECT_EQ(command(window, {"&Visualize", 0})->shortcut().toString(), "Ctrl+V");
    // A label without '&' gets the framework's empty "Ctrl+" sequence, which no key matches.
    EXPECT_EQ(command(window, {"&Help", 0})->shortcut(), QKeySequence("Ctrl+"));
    // Icons of the tool-bar commands are read from the data root.
    EXPECT_FALSE(command(window, {"&Run", 0})->icon().isNull());
    EXPECT_FALSE(command(window, {"&Visualize", 0})->icon().isNull());

    GUI_ToolBar* tools = bar->getToolBar("toolbar");
    ASSERT_NE(tools, nullptr);
    const QList<QAction*> onBar = tools->actions();
    const std::vector<Place> expected = {
        {"&Project", 0}, {"&Project", 1}, {"&Project", 2}, {"&Run", 0}, {"&Visualize", 0}};
    ASSERT_EQ(std::size_t(onBar.size()), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(onBar[int(i)], command(window, expected[i])) << i;
}

TEST_F(VtgMainMenu, AtStartOnlyTheCommandsWithoutProject) {
    startApplication();
    EXPECT_EQ(enabledIn(*mainWindow()), names(ALWAYS));
    GUI_ToolBar* tools = mainWindow()->getMenu()->getToolBar("toolbar");
    const QList<QAction*> onBar = tools->actions();
    const std::vector<bool> state = {true, true, false, false, false};
    for (int i = 0; i < onBar.size(); ++i)
        EXPECT_EQ(onBar[i]->isEnabled(), state[std::size_t(i)]) << i;
}

TEST_F(VtgMainMenu, FollowsTheProjectAndItsResultFiles) {
    startApplication();
    VTG_MainWindow& window = *mainWindow();
    TempDir dir;
    const std::string path = dir.path() + "/";

    // A saving path alone opens no project.
    window.setSavingPath(path);
    TempDir::write(dir.file("E_at_1.res"), "1 2\n");
    window.getMenu()->updateStateMenus();
    EXPECT_EQ(enabledIn(window), names(ALWAYS));

    // As after New Project: a project without results.
    TempDir::write(dir.file("E_at_1.res.bak"), "");
    std::remove(dir.file("E_at_1.res").c_str());
    window.createFile(path, "project.vtp");
    window.getMenu()->updateStateMenus();
    EXPECT_EQ(enabledIn(window), names(ALWAYS + WITH_PROJECT));

    // Any ".res" file, whatever it holds, enables Visualize.
    TempDir::write(dir.file("anything.res"), "");
    window.getMenu()->updateStateMenus();
    EXPECT_EQ(enabledIn(window), names(ALWAYS + WITH_PROJECT + VISUALIZE));

    // Without a saving file the project commands go off again.
    window.setSavingFile("");
    window.getMenu()->updateStateMenus();
    EXPECT_EQ(enabledIn(window), names(ALWAYS));
}

TEST_F(VtgMainMenu, EveryCommandRefreshesTheStateWhenItEnds) {
    startApplication();
    VTG_MainWindow& window = *mainWindow();
    TempDir dir;
    window.createFile(dir.path() + "/", "project.vtp");
    // A state changed behind the menu's back is put right by the next command.
    command(window, {"&Edit", 1})->setEnabled(false);
    TempDir::write(dir.file("tps.res"), "");
    // Run runs: a short one, whose backup goes to a folder of the test, and whose message is
    // answered.
    auto* problem = dynamic_cast<VT_1DProblem*>(app->getModel());
    ASSERT_NE(problem, nullptr);
    dynamic_cast<VT_1DMilieu&>(*problem->getMilieu()).setLength(3.01e-6);
    problem->setMaxTimeStepsNumber(10);
    answerDialogs([](QDialog& dialog) { dialog.accept(); });
    TempDir working;
    const QString current = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(working.path()));
    for (const Place& place : {Place{"&Edit", 0}, Place{"&Edit", 1}, Place{"&Run", 0},
                               Place{"&Visualize", 0}, Place{"&Help", 0}}) {
        command(window, {"&Edit", 1})->setEnabled(false);
        command(window, place)->toDo();
        EXPECT_TRUE(command(window, {"&Edit", 1})->isEnabled()) << place.menu;
        EXPECT_TRUE(command(window, {"&Visualize", 0})->isEnabled()) << place.menu;
    }
    QDir::setCurrent(current);
}

TEST_F(VtgMainMenu, MenuWithoutWindowBuildsAndIgnoresTheRules) {
    startApplication();
    VTG_MainMenu* menu = VTG_MainMenu::New();
    ASSERT_EQ(menu->getMenus()->size(), 5u);
    menu->getMenu(0)->getAction(2)->setEnabled(true);
    menu->updateStateMenus();
    EXPECT_TRUE(menu->getMenu(0)->getAction(2)->isEnabled());
    menu->Delete();
}

/// Opens the preferences from the Edit menu, clicks the language switch, then Ok, as a user does.
void switchLanguageInPreferences(VTG_MainWindow& window) {
    auto* preferences = dynamic_cast<GUI_ActionEditPreferences*>(command(window, {"&Edit", 2}));
    ASSERT_NE(preferences, nullptr);
    preferences->trigger();
    auto* form =
        dynamic_cast<GUI_PreferencesWindow*>(window.getChild(preferences->getPreferencesWinId()));
    ASSERT_NE(form, nullptr);
    auto* panel = dynamic_cast<GUI_PreferencesRootPanel*>(form->getPanel());
    ASSERT_NE(panel, nullptr);
    for (unsigned char id :
         {GUI_PreferencesRootPanel::COMPO_LANG_BUT, GUI_PreferencesRootPanel::COMPO_OK}) {
        auto* button = dynamic_cast<QAbstractButton*>(panel->getComponent(id));
        ASSERT_NE(button, nullptr) << int(id);
        button->click();
    }
    GUI_Object::releasePending();
}

/// The command of the plot window's menus whose class is type.
GUI_Action* plotCommand(GUI2D_PlotterWindow& plot, const std::string& type) {
    for (unsigned long m = 0; m < plot.getMenu()->getMenus()->size(); ++m) {
        COM_Array<GUI_Action>* actions = plot.getMenu()->getMenu(int(m))->getActions();
        for (unsigned long a = 0; a < actions->size(); ++a)
            if (actions->get(a)->instanceOf(type))
                return actions->get(a);
    }
    return nullptr;
}

GUI2D_PlotterWindow& openPlot(VTG_MainWindow& window) {
    GUI2D_PlotterWindow* plot = GUI2D_PlotterWindow::New(window, "Plot", false);
    LA_RealVector* x = LA_RealVector::New(3);
    LA_RealVector* y = LA_RealVector::New(3);
    for (int i = 0; i < 3; ++i) {
        (*x)[i] = i;
        (*y)[i] = i * i;
    }
    COM_Color* color = COM_Color::New(0, 0, 255, 255);
    plot->addPlot(*x, *y, "curve", *color);
    color->Delete();
    x->Delete();
    y->Delete();
    plot->resize(400, 300);
    plot->show();
    plot->Delete(); // the main window's children hold it
    return *plot;
}

// The menus on screen keep the language they were built in; the rules go on applying to them
// after the switch, whichever way it goes.
TEST_F(VtgMainMenu, RulesHoldAfterTheLanguageIsSwitchedInThePreferences) {
    for (const char* start : {"en", "fr"}) {
        SCOPED_TRACE(start);
        VTG_Application::setUp(dataRoot(), start);
        startApplication();
        VTG_MainWindow& window = *mainWindow();
        const std::string titleBefore = window.getMenu()->getMenu(0)->getName();
        GUI2D_PlotterWindow& plot = openPlot(window);
        const unsigned char language = GUI_Object::getLang();

        switchLanguageInPreferences(window);
        ASSERT_NE(GUI_Object::getLang(), language);
        EXPECT_EQ(window.getMenu()->getMenu(0)->getName(), titleBefore);
        // Any command ends with the refresh: the preferences command again.
        command(window, {"&Edit", 2})->trigger();
        EXPECT_EQ(enabledIn(window), names(ALWAYS));

        // As after New Project, then after a run that wrote results.
        TempDir dir;
        window.createFile(dir.path() + "/", "project.vtp");
        command(window, {"&Edit", 2})->trigger();
        EXPECT_EQ(enabledIn(window), names(ALWAYS + WITH_PROJECT));
        TempDir::write(dir.file("E_at_1.res"), "");
        command(window, {"&Edit", 2})->trigger();
        EXPECT_EQ(enabledIn(window), names(ALWAYS + WITH_PROJECT + VISUALIZE));
        const QList<QAction*> onBar = window.getMenu()->getToolBar("toolbar")->actions();
        for (QAction* button : onBar)
            EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();

        // The plot window built before the switch: Undo and Redo follow its views.
        GUI_Action* undo = plotCommand(plot, "GUI2D_ActionUndo");
        GUI_Action* redo = plotCommand(plot, "GUI2D_ActionRedo");
        ASSERT_TRUE(undo != nullptr && redo != nullptr);
        EXPECT_FALSE(undo->isEnabled());
        plotCommand(plot, "GUI2D_ActionZoomP")->trigger();
        EXPECT_TRUE(undo->isEnabled());
        EXPECT_FALSE(redo->isEnabled());
        undo->trigger();
        EXPECT_FALSE(undo->isEnabled());
        EXPECT_TRUE(redo->isEnabled());
        redo->trigger();
        EXPECT_TRUE(undo->isEnabled());
        EXPECT_FALSE(redo->isEnabled());

        // Loading the project still opens its parameters and keeps the rules.
        window.save();
        window.load();
        EXPECT_EQ(childrenOf<VTG_DataWindow>(window).size(), 1u);
        EXPECT_EQ(enabledIn(window), names(ALWAYS + WITH_PROJECT + VISUALIZE));
        stopApplication();
    }
}
} // namespace
