// GUI_ActionTextRightAlign: label, icon and work of the command.
#include "GUI_ActionTextRightAlign.h"

#include "GUI_TextWindow.h"

// Has the text window align its text to the right, then runs the base action's step.
GUI_ActionTextRightAlign::GUI_ActionTextRightAlign() {
    initComponents();
}

GUI_ActionTextRightAlign::GUI_ActionTextRightAlign(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextRightAlign::initComponents() {
    setType("GUI_ActionTextRightAlign");
    setIcon("textright.png");
    setLabel(translate("Right Align"));
}

void GUI_ActionTextRightAlign::toDo() {
    // Only a GUI_TextWindow has this alignment call; for any other parent the command does
    // nothing.
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->rightAlign();
    GUI_Action::toDo();
}
