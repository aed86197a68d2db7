// GUI_ActionSaveFile: label, icon and work of the command.
#include "GUI_ActionSaveFile.h"

#include "GUI_ParentWindow.h"

// Passes the command on to the parent window's save; with no window only the base action's step
// runs.
GUI_ActionSaveFile::GUI_ActionSaveFile() {
    initComponents();
}

GUI_ActionSaveFile::GUI_ActionSaveFile(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionSaveFile::initComponents() {
    setType("GUI_ActionSaveFile");
    setIcon("filesave.png");
    // The & makes S the mnemonic, as long as the translation keeps it there.
    setLabel(translate("&Save"));
}

void GUI_ActionSaveFile::toDo() {
    if (GUI_ParentWindow* window = getWindow())
        window->save();
    GUI_Action::toDo();
}
