// GUI_ActionTextNew: label, icon and work of the command.
#include "GUI_ActionTextNew.h"

#include "GUI_File.h"
#include "GUI_Message.h"
#include "GUI_TextWindow.h"

GUI_ActionTextNew::GUI_ActionTextNew() {
    initComponents();
}

GUI_ActionTextNew::GUI_ActionTextNew(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextNew::initComponents() {
    setType("GUI_ActionTextNew");
    setIcon("filenew.png");
    setLabel(translate("&New Text"));
}

void GUI_ActionTextNew::toDo() {
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    if (GUI_Message::printWarning(window, translate("New Text"),
                                  translate("Do you want to save before creating a new text ?"),
                                  translate("Yes"), translate("No")) == 0) {
        window->save();
        // A text that could not be saved is not replaced by another.
        if (window->saveFailed()) {
            GUI_Action::toDo();
            return;
        }
    }
    // The saving chooser: the next save writes over the chosen file, so an existing one is
    // asked about now.
    const std::string file = GUI_File::selectSavingFile(
        window, window->getSavingPath(), translate("Text File") + " (*.txt)",
        translate("Create a New Text"), translate("File Name of the Text"));
    if (!file.empty())
        window->createFile(file);
    GUI_Action::toDo();
}
