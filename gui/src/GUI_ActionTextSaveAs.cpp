// GUI_ActionTextSaveAs: label, icon and work of the command.
#include "GUI_ActionTextSaveAs.h"

#include "GUI_File.h"
#include "GUI_Message.h"
#include "GUI_TextWindow.h"

// Asks for a .txt name and has the text window save there; without a text window nothing happens.
GUI_ActionTextSaveAs::GUI_ActionTextSaveAs() {
    initComponents();
}

GUI_ActionTextSaveAs::GUI_ActionTextSaveAs(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextSaveAs::initComponents() {
    setType("GUI_ActionTextSaveAs");
    setLabel(translate("Save &As"));
}

void GUI_ActionTextSaveAs::toDo() {
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    // Translated once for both texts of the chooser, one of them with "..." added.
    const std::string caption = translate("Save As");
    const std::string file = GUI_File::selectSavingFile(window, window->getSavingPath(), "(*.txt)",
                                                        caption + "...", caption);
    // An empty name means no choice: nothing is written.
    if (!file.empty())
        window->save(file);
    GUI_Action::toDo();
}
