// GUI_ActionTextSave: label, icon and work of the command.
#include "GUI_ActionTextSave.h"

#include "GUI_TextWindow.h"

// Has the text window save its text, with no question asked here, then runs the base action's
// step.
GUI_ActionTextSave::GUI_ActionTextSave() {
    initComponents();
}

GUI_ActionTextSave::GUI_ActionTextSave(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextSave::initComponents() {
    setType("GUI_ActionTextSave");
    setIcon("filesave.png");
    setLabel(translate("&Save"));
}

void GUI_ActionTextSave::toDo() {
    // Null for a missing window or one of another class; nothing is saved then.
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->save();
    GUI_Action::toDo();
}
