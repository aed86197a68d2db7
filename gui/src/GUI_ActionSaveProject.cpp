// GUI_ActionSaveProject: label, icon and work of the command.
#include "GUI_ActionSaveProject.h"

#include "GUI_ParentWindow.h"

// Has the parent window save its project by the same save call as any other document; with no
// window only the base action's step runs.
GUI_ActionSaveProject::GUI_ActionSaveProject() {
    initComponents();
}

GUI_ActionSaveProject::GUI_ActionSaveProject(GUI_ParentWindow& window) : GUI_Action(&window) {
    initComponents();
}

void GUI_ActionSaveProject::initComponents() {
    setType("GUI_ActionSaveProject");
    setIcon("filesave.png");
    // The mnemonic is the letter after the & in the translated label.
    setLabel(translate("&Save Project"));
}

void GUI_ActionSaveProject::toDo() {
    if (GUI_ParentWindow* window = getWindow())
        window->save();
    GUI_Action::toDo();
}
