// GUI_ActionTextLeftAlign: label, icon and work of the command.
#include "GUI_ActionTextLeftAlign.h"

#include "GUI_TextWindow.h"

// Has the text window align its text to the left, then runs the base action's step.
GUI_ActionTextLeftAlign::GUI_ActionTextLeftAlign() {
    initComponents();
}

GUI_ActionTextLeftAlign::GUI_ActionTextLeftAlign(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextLeftAlign::initComponents() {
    setType("GUI_ActionTextLeftAlign");
    setIcon("textleft.png");
    setLabel(translate("Left Align"));
}

void GUI_ActionTextLeftAlign::toDo() {
    // The cast gives null for a missing window as well, so one test covers both cases.
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->leftAlign();
    GUI_Action::toDo();
}
