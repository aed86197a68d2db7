// GUI_ActionTextRedo: label, icon and work of the command.
#include "GUI_ActionTextRedo.h"

#include "GUI_TextWindow.h"

// Has the text window redo its last undone change, then runs the base action's step.
GUI_ActionTextRedo::GUI_ActionTextRedo() {
    initComponents();
}

GUI_ActionTextRedo::GUI_ActionTextRedo(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextRedo::initComponents() {
    setType("GUI_ActionTextRedo");
    setIcon("editredo.png");
    setLabel(translate("&Redo"));
}

void GUI_ActionTextRedo::toDo() {
    // Without a text window there is nothing to redo, and the base action's step is skipped.
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->redo();
    GUI_Action::toDo();
}
