// GUI2D_MenuPanel: building the plot menus and tool bar, and the Redo and Undo rule.
#include "GUI2D_MenuPanel.h"

#include "GUI2D_ActionAxe.h"
#include "GUI2D_ActionGrid.h"
#include "GUI2D_ActionMoveEast.h"
#include "GUI2D_ActionMoveNorth.h"
#include "GUI2D_ActionMoveSouth.h"
#include "GUI2D_ActionMoveWest.h"
#include "GUI2D_ActionOptions.h"
#include "GUI2D_ActionPrint.h"
#include "GUI2D_ActionRedo.h"
#include "GUI2D_ActionSaveAsImage.h"
#include "GUI2D_ActionUndo.h"
#include "GUI2D_ActionZoomFit.h"
#include "GUI2D_ActionZoomL.h"
#include "GUI2D_ActionZoomP.h"
#include "GUI2D_ActionZoomSelect.h"
#include "GUI2D_DrawPanel.h"
#include "GUI2D_Window.h"
#include "GUI_ActionExit.h"
#include "GUI_ActionLoadFile.h"
#include "GUI_ActionSaveAsFile.h"
#include "GUI_ActionSaveFile.h"
#include "GUI_ParentWindow.h"
#include "GUI_RootMenu.h"

namespace {
// Builds the File, Edit, Zoom and Move menus with their tool bar entries, then enables Redo and
// Undo according to the draw panel. Each create method obtains a menu from newMenu, fills it
// through add and gives up its own reference. The Edit menu is found again later by its key and
// its first two commands by position, so the key text and the order of the add calls are part of
// the contract.
const char* const TOOL_BAR = "toolbar";

/// Adds a new command of type Action made with window to menu, on the tool bar too when
/// toolBar is set, and lets the menu hold it alone.
template <class Action> void add(GUI_RootMenu& menu, GUI_ParentWindow* window, bool toolBar) {
    Action* action = Action::New(window);
    if (toolBar)
        menu.addToActions(*action, TOOL_BAR);
    else
        menu.addToActions(*action);
    action->Delete();
}
} // namespace

GUI2D_MenuPanel::GUI2D_MenuPanel(GUI_ParentWindow& window) : GUI2D_MenuPanel(window, true) {}

GUI2D_MenuPanel::GUI2D_MenuPanel(GUI_ParentWindow& window, bool fileMenu) : GUI_MenuPanel(window) {
    setType("GUI2D_MenuPanel");
    // Must be set before initComponents, since createFileMenu reads it while the menus are being
    // built.
    mFileMenu = fileMenu;
    initComponents();
}

void GUI2D_MenuPanel::initComponents() {
    createFileMenu();
    createEditMenu();
    createZoomMenu();
    createMoveMenu();
    // Runs last because it looks up the Edit menu and the commands already added to it.
    updateStateMenus();
}

void GUI2D_MenuPanel::createFileMenu() {
    GUI_RootMenu* menu = newMenu("&File");
    // Without the file commands the menu still offers saving as an image and leaving.
    if (mFileMenu) {
        add<GUI_ActionLoadFile>(*menu, mWindow, true);
        add<GUI_ActionSaveFile>(*menu, mWindow, true);
        add<GUI_ActionSaveAsFile>(*menu, mWindow, false);
    }
    add<GUI2D_ActionSaveAsImage>(*menu, mWindow, false);
    menu->addSeparator();
    add<GUI_ActionExit>(*menu, mWindow, false);
    menu->Delete();
}

void GUI2D_MenuPanel::createEditMenu() {
    GUI_RootMenu* menu = newMenu("&Edit");
    // A command added ahead of these two would shift their positions, and updateStateMenus would
    // then enable or disable the wrong ones.
    add<GUI2D_ActionRedo>(*menu, mWindow, true);
    add<GUI2D_ActionUndo>(*menu, mWindow, true);
    add<GUI2D_ActionGrid>(*menu, mWindow, true);
    add<GUI2D_ActionAxe>(*menu, mWindow, true);
    add<GUI2D_ActionOptions>(*menu, mWindow, false);
    menu->addSeparator();
    add<GUI2D_ActionPrint>(*menu, mWindow, true);
    menu->Delete();
}

void GUI2D_MenuPanel::createZoomMenu() {
    GUI_RootMenu* menu = newMenu("&Zoom");
    add<GUI2D_ActionZoomP>(*menu, mWindow, true);
    add<GUI2D_ActionZoomL>(*menu, mWindow, true);
    add<GUI2D_ActionZoomSelect>(*menu, mWindow, true);
    add<GUI2D_ActionZoomFit>(*menu, mWindow, true);
    menu->Delete();
}

void GUI2D_MenuPanel::createMoveMenu() {
    GUI_RootMenu* menu = newMenu("&Move");
    add<GUI2D_ActionMoveNorth>(*menu, mWindow, true);
    add<GUI2D_ActionMoveSouth>(*menu, mWindow, true);
    add<GUI2D_ActionMoveWest>(*menu, mWindow, true);
    add<GUI2D_ActionMoveEast>(*menu, mWindow, true);
    menu->Delete();
}

// The key is the exact text given to newMenu, ampersand included; changing one without the other
// makes this lookup miss.
GUI_RootMenu* GUI2D_MenuPanel::getEditMenu() const {
    return getMenuByKey("&Edit");
}

// Copies the panel's state at the time of the call, so it has to be called again whenever
// isNextValid or isBackValid may have changed. If the window is not a plot window, or the panel or
// menu is absent, the commands keep their current state.
void GUI2D_MenuPanel::updateStateMenus() {
    const auto* window = dynamic_cast<const GUI2D_Window*>(mWindow);
    if (window == nullptr)
        return;
    const GUI2D_DrawPanel* panel = window->getDrawPanel();
    if (panel == nullptr)
        return;
    const GUI_RootMenu* edit = getEditMenu();
    if (edit == nullptr)
        return;
    // Redo and Undo are the first two commands the Edit menu was given.
    if (GUI_Action* redo = edit->getAction(0))
        redo->setEnabled(panel->isNextValid());
    else
        return;
    if (GUI_Action* undo = edit->getAction(1))
        undo->setEnabled(panel->isBackValid());
}
