// Tests of the Parameters command: one window kept by id, shown again while it is open, built
// anew after it closed, below the main window at the left edge, within the screen.
#include "ParametersTest.h"

#include "COM_Array.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootMenu.h"
#include "TempDir.h"
#include "TestScreen.h"
#include "VTG_ActionEditParameters.h"
#include "VTG_Application.h"
#include "VTG_DataWindow.h"
#include "VTG_MainWindow.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"

namespace {
using ParametersCommand = ParametersTest;

/// The main menu's Parameters command.
VTG_ActionEditParameters* parametersCommand(VTG_MainWindow& main) {
    // Searches the menus in order and returns the first action of the right type, or null when
    // there is no menu or no such action. The tests find the command by type, so its place in the
    // menus may change.
    GUI_MenuPanel* menus = main.getMenu();
    if (menus == nullptr)
        return nullptr;
    for (unsigned long m = 0; m < menus->getMenus()->size(); ++m) {
        COM_Array<GUI_Action>* actions = menus->getMenus()->get(m)->getActions();
        for (unsigned long a = 0; a < actions->size(); ++a)
            if (auto* command = dynamic_cast<VTG_ActionEditParameters*>(actions->get(a)))
                return command;
    }
    return nullptr;
}

TEST_F(ParametersCommand, IsLabelledParametersWithCtrlP) {
    VTG_ActionEditParameters* command = parametersCommand(*main);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->instanceOf("VTG_ActionEditParameters"));
    EXPECT_EQ(command->getLabel(), GUI_Object::translate("&Parameters"));
    // The fixture has already opened a parameters window of its own, but not through the command,
    // so the command still holds id 0.
    EXPECT_EQ(command->getParametersWinId(), 0u);
}

TEST_F(ParametersCommand, OpensOneWindowBelowTheMainWindowAndANewOneAfterItClosed) {
    // The fixture's window goes first; otherwise it would be counted among the main window's
    // children below.
    closeWindow();
    VTG_ActionEditParameters* command = parametersCommand(*main);
    ASSERT_NE(command, nullptr);
    main->setGeometry(30, 40, 800, 50);
    command->toDo();
    const unsigned long first = command->getParametersWinId();
    auto* opened = dynamic_cast<VTG_DataWindow*>(main->getChild(first));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    // QRect::bottom() is top + height - 1, hence the + 1. A main window at y = 40 that is 50 high
    // ends at 89, so the window is expected at y = 90.
    EXPECT_EQ(opened->pos(), QPoint(0, main->geometry().bottom() + 1));

    // A second call while the window is open has to keep both the id and the single child.
    command->toDo();
    EXPECT_EQ(command->getParametersWinId(), first);
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    main->getChildren(*children);
    EXPECT_EQ(children->size(), 1u);
    children->Delete();

    opened->close(false);
    EXPECT_EQ(main->getChild(first), nullptr);
    // The model is changed while no window is open, so the value checked at the end can only
    // appear if the new window reads the model afresh.
    milieu().setLength(4e-4);
    command->toDo();
    EXPECT_NE(command->getParametersWinId(), first);
    auto* reopened = dynamic_cast<VTG_DataWindow*>(main->getChild(command->getParametersWinId()));
    ASSERT_NE(reopened, nullptr);
    // Makes the reopened window the fixture's own, so that physical() searches it and TearDown()
    // closes it.
    useWindow(*reopened);
    EXPECT_EQ(shown(physical(0), VTG_PhysicalDataMilieuPanel::COMPO_LE_LONG), "4.000000e-04");
}

// Wherever the main window is, the window opens within the screen's available area: below the
// main window and ending at the screen's bottom edge, or moved up when there is no room below.
TEST_F(ParametersCommand, OpensWithinTheScreenWhereverTheMainWindowIs) {
    closeWindow();
    VTG_ActionEditParameters* command = parametersCommand(*main);
    ASSERT_NE(command, nullptr);
    const QRect area = TestScreen::area();
    ASSERT_FALSE(area.isEmpty());
    // With a height of 50, the second position leaves about 11 pixels below the main window, and
    // the third puts its lower edge past the end of the area. Only the first has room for the
    // exact position checked below.
    for (const int top : {40, area.bottom() - 60, area.bottom() - 20}) {
        const std::string what = "main window at y = " + std::to_string(top);
        main->setGeometry(30, top, 800, 50);
        command->toDo();
        auto* opened = dynamic_cast<VTG_DataWindow*>(main->getChild(command->getParametersWinId()));
        ASSERT_NE(opened, nullptr) << what;
        TestScreen::expectOnScreen(*opened, what);
        if (top == 40) {
            EXPECT_EQ(opened->pos(), QPoint(0, main->geometry().bottom() + 1)) << what;
        }
        opened->close(false);
    }
}
} // namespace

namespace {
TEST_F(ParametersCommand, AProjectLoadOpensANewParametersWindowOnTheLoadedModel) {
    TempDir folder;
    captured([&] { main->createFile(folder.path() + "/", "project.vtp"); });
    // The model is fetched from the application again here and after load(), because the fixture's
    // pointer only knows the model it made itself and milieu() works through it.
    problem = dynamic_cast<VT_1DProblem*>(app->getModel());
    ASSERT_NE(problem, nullptr);
    milieu().setLength(7e-5);
    // Saving and loading run inside captured() to keep what they print out of the test output.
    captured([&] {
        main->save();
        main->load();
    });
    // The id is asked for after the load, so this finds the window the command holds at that point
    // and not the one from SetUp().
    auto* reopened = dynamic_cast<VTG_DataWindow*>(
        main->getChild(parametersCommand(*main)->getParametersWinId()));
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->isVisible());
    problem = dynamic_cast<VT_1DProblem*>(app->getModel());
    useWindow(*reopened);
    EXPECT_EQ(shown(physical(0), VTG_PhysicalDataMilieuPanel::COMPO_LE_LONG), "7.000000e-05");
}
} // namespace
