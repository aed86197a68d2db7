// VTG_MainMenu: the five menus, the tool bar and the enabling rules.
#include "VTG_MainMenu.h"

#include "COM_Array.h"
#include "GUI_Action.h"
#include "GUI_ActionEditPreferences.h"
#include "GUI_ActionExit.h"
#include "GUI_ActionLoadProject.h"
#include "GUI_ActionNewProject.h"
#include "GUI_ActionSaveAsProject.h"
#include "GUI_ActionSaveProject.h"
#include "GUI_File.h"
#include "GUI_ParentWindow.h"
#include "GUI_RootMenu.h"
#include "VTG_ActionEditParameters.h"
#include "VTG_ActionEditProject.h"
#include "VTG_ActionHelp.h"
#include "VTG_ActionRun.h"
#include "VTG_ActionVisualize.h"
#include "VTG_MainWindow.h"
#include "VT_ResultFiles.h"

#include <string>
#include <vector>

namespace {
// These titles are also lookup keys: updateStateMenus finds each menu by the constant it was built
// with, and VTG_MainWindow looks up the literal "&Edit" itself, so a change to EDIT_MENU must be
// made there too.
const char* const PROJECT_MENU = "&Project";
const char* const EDIT_MENU = "&Edit";
const char* const RUN_MENU = "&Run";
const char* const VISUALIZE_MENU = "&Visualize";
const char* const HELP_MENU = "&Help";
const char* const TOOL_BAR = "toolbar";
} // namespace

VTG_MainMenu::VTG_MainMenu(GUI_ParentWindow& window) : GUI_MenuPanel(window) {
    setType("VTG_MainMenu");
    initComponents();
}

VTG_MainMenu::VTG_MainMenu() {
    setType("VTG_MainMenu");
    initComponents();
}

// The state update comes last because it looks up the menus and their actions, which must exist by
// then.
void VTG_MainMenu::initComponents() {
    createProjectMenu();
    createEditMenu();
    createRunMenu();
    createVisualizeMenu();
    createHelpMenu();
    updateStateMenus();
}

// Takes over the caller's reference to a freshly made action, so the caller must not use or
// release it afterwards. An empty toolBar puts the command in the menu alone.
void VTG_MainMenu::add(GUI_RootMenu& menu, GUI_Action* action, const std::string& toolBar) {
    if (toolBar.empty())
        menu.addToActions(*action);
    else
        menu.addToActions(*action, toolBar);
    action->Delete(); // the menu holds it
}

// The order of the add calls is a contract with enabledCommands, which names commands by position:
// New 0, Load 1, Save 2, Save As 3, Exit 4. The separator takes no number. An action inserted in
// the middle shifts the later ones, and the wrong commands would be enabled.
void VTG_MainMenu::createProjectMenu() {
    GUI_RootMenu* menu = newMenu(PROJECT_MENU);
    add(*menu, GUI_ActionNewProject::New(mWindow), TOOL_BAR);
    add(*menu, GUI_ActionLoadProject::New(mWindow), TOOL_BAR);
    add(*menu, GUI_ActionSaveProject::New(mWindow), TOOL_BAR);
    add(*menu, GUI_ActionSaveAsProject::New(mWindow));
    menu->addSeparator();
    add(*menu, GUI_ActionExit::New(mWindow));
    menu->Delete();
}

void VTG_MainMenu::createEditMenu() {
    GUI_RootMenu* menu = newMenu(EDIT_MENU);
    add(*menu, mWindow != nullptr ? VTG_ActionEditParameters::New(*mWindow)
                                  : VTG_ActionEditParameters::New());
    add(*menu,
        mWindow != nullptr ? VTG_ActionEditProject::New(*mWindow) : VTG_ActionEditProject::New());
    add(*menu, GUI_ActionEditPreferences::New(mWindow));
    menu->Delete();
}

void VTG_MainMenu::createRunMenu() {
    GUI_RootMenu* menu = newMenu(RUN_MENU);
    add(*menu, mWindow != nullptr ? VTG_ActionRun::New(*mWindow) : VTG_ActionRun::New(), TOOL_BAR);
    menu->Delete();
}

void VTG_MainMenu::createVisualizeMenu() {
    GUI_RootMenu* menu = newMenu(VISUALIZE_MENU);
    add(*menu, mWindow != nullptr ? VTG_ActionVisualize::New(*mWindow) : VTG_ActionVisualize::New(),
        TOOL_BAR);
    menu->Delete();
}

void VTG_MainMenu::createHelpMenu() {
    GUI_RootMenu* menu = newMenu(HELP_MENU);
    // The order of this list gives the manual position 0 and the about command position 1.
    for (unsigned char type : {VTG_ActionHelp::MANUAL_TYPE, VTG_ActionHelp::ABOUT_TYPE})
        add(*menu,
            mWindow != nullptr ? VTG_ActionHelp::New(*mWindow, type) : VTG_ActionHelp::New(type));
    menu->Delete();
}

// Depends on its two arguments alone and reads no window. It gives 6 places with no project, 11
// with one open and 12 when that project also has result files.
std::vector<VTG_MainMenu::CommandPlace> VTG_MainMenu::enabledCommands(bool projectOpen,
                                                                      bool hasResultFiles) {
    // Always: New Project, Load Project, Quit, the preferences, Manual and About.
    std::vector<CommandPlace> enabled{{PROJECT_MENU, 0}, {PROJECT_MENU, 1}, {PROJECT_MENU, 4},
                                      {EDIT_MENU, 2},    {HELP_MENU, 0},    {HELP_MENU, 1}};
    // Result files count for nothing without a project: (false, true) gives the same six places as
    // (false, false).
    if (!projectOpen)
        return enabled;
    // Save Project, Save As Project, Parameters, Project Description and Run.
    for (const CommandPlace& place : std::vector<CommandPlace>{
             {PROJECT_MENU, 2}, {PROJECT_MENU, 3}, {EDIT_MENU, 0}, {EDIT_MENU, 1}, {RUN_MENU, 0}})
        enabled.push_back(place);
    if (hasResultFiles)
        enabled.push_back({VISUALIZE_MENU, 0});
    return enabled;
}

void VTG_MainMenu::updateStateMenus() {
    // With no window, or one of another class, the cast gives null and the actions keep the state
    // they have.
    auto* main = dynamic_cast<VTG_MainWindow*>(mWindow);
    if (main == nullptr)
        return;

    COM_Array<GUI_ParentMenu>* all = COM_Array<GUI_ParentMenu>::New();
    getAllMenus(*all);
    // Everything is disabled first, so a command missing from enabledCommands stays grey, and one
    // enabled by an earlier update does not linger.
    for (unsigned long m = 0; m < all->size(); ++m) {
        COM_Array<GUI_Action>* actions = all->get(m)->getActions();
        for (unsigned long a = 0; actions != nullptr && a < actions->size(); ++a)
            actions->get(a)->setEnabled(false);
    }
    all->Delete();

    // Both parts are needed: a new main window already has the path "./" but an empty file name,
    // which counts as no project.
    const bool projectOpen = !main->getSavingPath().empty() && !main->getSavingFile().empty();
    // The folder is listed anew each time: a run or another program may have changed it.
    std::vector<std::string> results;
    if (projectOpen)
        GUI_File::getFiles(main->getSavingPath(), VT_ResultFiles::resultsPattern(), results);

    for (const CommandPlace& place : enabledCommands(projectOpen, !results.empty())) {
        // By the title it was built with: the titles on screen keep the language of their
        // building, while the dictionary may have changed language since.
        GUI_RootMenu* menu = getMenuByKey(place.menu);
        // A place with no menu or no action is skipped silently, so a wrong position shows only as
        // a command that stays disabled.
        if (GUI_Action* action = menu != nullptr ? menu->getAction(place.position) : nullptr)
            action->setEnabled(true);
    }
}
