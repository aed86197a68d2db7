// GUI_TextMenu: the building of the text window's menus and tool bar, and the enabling rule of
// its file commands.
#include "GUI_TextMenu.h"

#include "GUI_ActionExit.h"
#include "GUI_ActionTextBold.h"
#include "GUI_ActionTextCenterAlign.h"
#include "GUI_ActionTextCopy.h"
#include "GUI_ActionTextCut.h"
#include "GUI_ActionTextItalic.h"
#include "GUI_ActionTextLeftAlign.h"
#include "GUI_ActionTextLoad.h"
#include "GUI_ActionTextNew.h"
#include "GUI_ActionTextPaste.h"
#include "GUI_ActionTextPrint.h"
#include "GUI_ActionTextRedo.h"
#include "GUI_ActionTextRightAlign.h"
#include "GUI_ActionTextSave.h"
#include "GUI_ActionTextSaveAs.h"
#include "GUI_ActionTextUnderline.h"
#include "GUI_ActionTextUndo.h"
#include "GUI_RootMenu.h"
#include "GUI_TextWindow.h"

const char* const GUI_TextMenu::TOOL_BAR = "toolbar";

namespace {
/// Adds a new command to the menu (and to the tool bar when onToolBar); the menu keeps it.
void add(GUI_RootMenu& menu, GUI_Action* action, bool onToolBar) {
    if (onToolBar)
        menu.addToActions(*action, GUI_TextMenu::TOOL_BAR);
    else
        menu.addToActions(*action);
    action->Delete();
}
} // namespace

GUI_TextMenu::GUI_TextMenu() {
    setType("GUI_TextMenu");
}

GUI_TextMenu::GUI_TextMenu(GUI_ParentWindow& window, bool isLoadFileShown) : GUI_MenuPanel(window) {
    setType("GUI_TextMenu");
    initComponents(isLoadFileShown);
}

GUI_TextWindow* GUI_TextMenu::getTextWindow() const {
    return dynamic_cast<GUI_TextWindow*>(mWindow);
}

bool GUI_TextMenu::isEditable() const {
    const GUI_TextWindow* window = getTextWindow();
    return window != nullptr && window->isEditable();
}

void GUI_TextMenu::initComponents(bool isLoadFileShown) {
    if (getTextWindow() == nullptr)
        return;
    createFileMenu(isLoadFileShown);
    if (isEditable()) {
        createEditMenu();
        createFormatMenu();
    }
    updateStateMenus();
}

void GUI_TextMenu::createFileMenu(bool isLoadFileShown) {
    GUI_RootMenu* menu = newMenu("&File");
    const bool editable = isEditable();
    if (isLoadFileShown && editable) {
        add(*menu, GUI_ActionTextNew::New(mWindow), true);
        add(*menu, GUI_ActionTextLoad::New(mWindow), true);
    }
    add(*menu, GUI_ActionTextSave::New(mWindow), true);
    if (isLoadFileShown)
        add(*menu, GUI_ActionTextSaveAs::New(mWindow), false);
    menu->addSeparator();
    add(*menu, GUI_ActionTextPrint::New(mWindow), true);
    if (editable) {
        menu->addSeparator();
        add(*menu, GUI_ActionExit::New(mWindow), false);
    }
    menu->Delete(); // the panel keeps it
}

void GUI_TextMenu::createEditMenu() {
    GUI_RootMenu* menu = newMenu("&Edit");
    add(*menu, GUI_ActionTextUndo::New(mWindow), true);
    add(*menu, GUI_ActionTextRedo::New(mWindow), true);
    menu->addSeparator();
    add(*menu, GUI_ActionTextCopy::New(mWindow), true);
    add(*menu, GUI_ActionTextCut::New(mWindow), true);
    add(*menu, GUI_ActionTextPaste::New(mWindow), true);
    menu->Delete();
}

void GUI_TextMenu::createFormatMenu() {
    GUI_RootMenu* menu = newMenu("&Format");
    // The window reads the on-state of the first three (underline, italic, bold).
    add(*menu, GUI_ActionTextUnderline::New(mWindow), true);
    add(*menu, GUI_ActionTextItalic::New(mWindow), true);
    add(*menu, GUI_ActionTextBold::New(mWindow), true);
    menu->addSeparator();
    add(*menu, GUI_ActionTextLeftAlign::New(mWindow), true);
    add(*menu, GUI_ActionTextRightAlign::New(mWindow), true);
    add(*menu, GUI_ActionTextCenterAlign::New(mWindow), true);
    menu->Delete();
}

void GUI_TextMenu::updateStateMenus() {
    const GUI_TextWindow* window = getTextWindow();
    if (window == nullptr || !window->isEditable())
        return;
    // A menu keeps the title of the language it was built in: it is found by its key.
    GUI_RootMenu* fileMenu = getMenuByKey("&File");
    if (fileMenu == nullptr)
        return;
    const bool enabled = !window->getSavingPath().empty() && !window->getSavingFile().empty();
    // Chosen by type, not by place: the File menus of the window kinds differ.
    COM_Array<GUI_Action>* actions = fileMenu->getActions();
    for (unsigned long i = 0; i < actions->size(); ++i) {
        GUI_Action* action = actions->get(i);
        if (action != nullptr && (action->instanceOf("GUI_ActionTextSave") ||
                                  action->instanceOf("GUI_ActionTextSaveAs") ||
                                  action->instanceOf("GUI_ActionTextPrint")))
            action->setEnabled(enabled);
    }
}
