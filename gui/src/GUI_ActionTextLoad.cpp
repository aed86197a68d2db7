// GUI_ActionTextLoad: label, icon and work of the command.
#include "GUI_ActionTextLoad.h"

#include "GUI_File.h"
#include "GUI_Message.h"
#include "GUI_TextWindow.h"

// Replaces the text of a text window by a chosen .txt file, after an offer to save the present
// one; a failed save, or no chosen file, leaves the text in place.
GUI_ActionTextLoad::GUI_ActionTextLoad() {
    initComponents();
}

GUI_ActionTextLoad::GUI_ActionTextLoad(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextLoad::initComponents() {
    setType("GUI_ActionTextLoad");
    setIcon("fileopen.png");
    setLabel(translate("&Load Text"));
}

void GUI_ActionTextLoad::toDo() {
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    // The question comes each time, with or without a saving file; 0 stands for the first button,
    // Yes.
    if (GUI_Message::printWarning(window, translate("Load Text File"),
                                  translate("Do you want to save before Loading a Text File ?"),
                                  translate("Yes"), translate("No")) == 0) {
        window->save();
        // A text that could not be saved is not replaced by another.
        if (window->saveFailed()) {
            GUI_Action::toDo();
            return;
        }
    }
    const std::string file =
        GUI_File::selectFile(window, window->getSavingPath(), translate("Text File") + " (*.txt)",
                             translate("Load a Text File"), translate("Load a Nex Text File"));
    // Loading comes last, once the save has succeeded or was declined and a name is known.
    if (!file.empty())
        window->load(file);
    GUI_Action::toDo();
}
