// GUI_ActionLoadFile: label, icon and work of the command.
#include "GUI_ActionLoadFile.h"

#include "GUI_File.h"
#include "GUI_Message.h"
#include "GUI_ParentWindow.h"

GUI_ActionLoadFile::GUI_ActionLoadFile() {
    initComponents();
}

GUI_ActionLoadFile::GUI_ActionLoadFile(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionLoadFile::initComponents() {
    setType("GUI_ActionLoadFile");
    setIcon("fileopen.png");
    setLabel(translate("&Load File"));
}

void GUI_ActionLoadFile::toDo() {
    GUI_ParentWindow* window = getWindow();
    // Without a window the chooser still opens, in the current directory, but nothing is loaded.
    const std::string start = window != nullptr ? window->getSavingPath() : "./";
    // Asked whether or not a document is open.
    if (GUI_Message::printWarning(window, translate("Load File"),
                                  translate("Do you want to save before Loading a File ?"),
                                  translate("Yes"), translate("No")) == 0 &&
        window != nullptr)
        window->save();
    const std::string file =
        GUI_File::selectFile(window, start, translate("File") + " (*.xml)", translate("Load File"),
                             translate("Load a New File"));
    // An empty name means that no file was chosen, and the document stays.
    if (!file.empty() && window != nullptr)
        window->load(file);
    GUI_Action::toDo();
}
