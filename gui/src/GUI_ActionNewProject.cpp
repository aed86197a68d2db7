// GUI_ActionNewProject: label, icon and work of the command.
#include "GUI_ActionNewProject.h"

#include "GUI_Message.h"
#include "GUI_NewProjectWindow.h"
#include "GUI_ParentWindow.h"

GUI_ActionNewProject::GUI_ActionNewProject() {
    initComponents();
}

GUI_ActionNewProject::GUI_ActionNewProject(GUI_ParentWindow& window) : GUI_Action(&window) {
    initComponents();
}

void GUI_ActionNewProject::initComponents() {
    setType("GUI_ActionNewProject");
    setIcon("filenew.png");
    setLabel(translate("&New Project"));
}

void GUI_ActionNewProject::toDo() {
    GUI_ParentWindow* window = getWindow();
    if (window == nullptr)
        return;
    if (!window->getSavingFile().empty() &&
        GUI_Message::printWarning(window, translate("New Project"),
                                  translate("Do you want to save before creating a New Project ?"),
                                  translate("Yes"), translate("No")) == 0) {
        window->save();
        // A project that could not be saved is not replaced by another.
        if (window->saveFailed()) {
            GUI_Action::toDo();
            return;
        }
    }
    GUI_NewProjectWindow* dialog =
        GUI_NewProjectWindow::New(*window, false, translate("Create a New Project"));
    dialog->show();
    dialog->Delete(); // the window's child registry keeps it until it closes
    GUI_Action::toDo();
}
