// Tests of the main menu: its menus, commands, labels and tool bar, and the enabling rules at
// start, after New Project, with and without result files, and without a saving file.
#include "VtgTest.h"

#include "GUI_Action.h"
#include "GUI_RootMenu.h"
#include "GUI_ToolBar.h"
#include "TempDir.h"
#include "VTG_ActionHelp.h"
#include "VTG_Application.h"
#include "VTG_MainMenu.h"
#include "VTG_MainWindow.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"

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
    GUI_RootMenu* menu = window.getMenu()->getMenu(GUI_Object::translate(place.menu));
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
} // namespace
