// GUI_ActionSaveAsFile: label, icon and work of the command.
#include "GUI_ActionSaveAsFile.h"

#include "GUI_File.h"
#include "GUI_ParentWindow.h"

// Asks for a file name and has the window save its document there; without a window nothing
// happens, not even the base action's step.
GUI_ActionSaveAsFile::GUI_ActionSaveAsFile() {
    initComponents();
}

GUI_ActionSaveAsFile::GUI_ActionSaveAsFile(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionSaveAsFile::initComponents() {
    setType("GUI_ActionSaveAsFile");
    setLabel(translate("Save &As"));
}

void GUI_ActionSaveAsFile::toDo() {
    GUI_ParentWindow* window = getWindow();
    if (window == nullptr)
        return;
    const std::string file =
        GUI_File::selectSavingFile(window, window->getSavingPath(), "(*.xml)",
                                   translate("Save As") + "...", translate("Save As"));
    // Without a chosen name nothing is saved, but the base action's step still follows.
    if (!file.empty())
        window->save(file);
    GUI_Action::toDo();
}
