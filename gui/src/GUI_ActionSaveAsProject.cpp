// GUI_ActionSaveAsProject: label, icon and work of the command.
#include "GUI_ActionSaveAsProject.h"

#include "GUI_NewProjectWindow.h"
#include "GUI_ParentWindow.h"

GUI_ActionSaveAsProject::GUI_ActionSaveAsProject() {
    initComponents();
}

GUI_ActionSaveAsProject::GUI_ActionSaveAsProject(GUI_ParentWindow& window) : GUI_Action(&window) {
    initComponents();
}

void GUI_ActionSaveAsProject::initComponents() {
    setType("GUI_ActionSaveAsProject");
    setLabel(translate("Save &As Project"));
}

void GUI_ActionSaveAsProject::toDo() {
    if (GUI_ParentWindow* window = getWindow()) {
        GUI_NewProjectWindow* dialog =
            GUI_NewProjectWindow::New(*window, false, translate("Save As Project"));
        dialog->setSaveAsMode(true);
        dialog->show();
        dialog->Delete(); // the window's child registry keeps it until it closes
    }
    GUI_Action::toDo();
}
