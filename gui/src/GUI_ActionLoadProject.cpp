// GUI_ActionLoadProject: label, icon and work of the command.
#include "GUI_ActionLoadProject.h"

#include "GUI_File.h"
#include "GUI_Message.h"
#include "GUI_ParentWindow.h"

#include <cstdio>

GUI_ActionLoadProject::GUI_ActionLoadProject() {
    initComponents();
}

GUI_ActionLoadProject::GUI_ActionLoadProject(GUI_ParentWindow& window) : GUI_Action(&window) {
    initComponents();
}

void GUI_ActionLoadProject::initComponents() {
    setType("GUI_ActionLoadProject");
    setIcon("fileopen.png");
    setLabel(translate("&Load Project"));
}

void GUI_ActionLoadProject::toDo() {
    if (GUI_ParentWindow* window = getWindow()) {
        // Read before the save, so the chooser starts from the path the window had when the
        // command began.
        const std::string start = window->getSavingPath();
        // With no saving file the && stops here: the question is skipped and the chooser opens at
        // once.
        if (!window->getSavingFile().empty() &&
            GUI_Message::printWarning(window, translate("Load Project"),
                                      translate("Do you want to save before Loading a Project ?"),
                                      translate("Yes"), translate("No")) == 0) {
            window->save();
            // A project that could not be saved is not replaced by another.
            if (window->saveFailed()) {
                GUI_Action::toDo();
                return;
            }
        }
        const std::string file = GUI_File::selectFile(
            window, start, translate("Project File") + " (*.vtp)", translate("Load a New Project"),
            translate("Choose the Project File"));
        // Empty when no file was chosen; the open project then stays.
        if (!file.empty()) {
            std::fputs("load the project file \n", stdout);
            window->load(file);
        }
    }
    GUI_Action::toDo();
}
