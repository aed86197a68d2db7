// GUI_ActionTextCopy: label, icon and work of the command.
#include "GUI_ActionTextCopy.h"

#include "GUI_TextWindow.h"

// Has the text window copy its selection, then runs the base action's step.
GUI_ActionTextCopy::GUI_ActionTextCopy() {
    initComponents();
}

GUI_ActionTextCopy::GUI_ActionTextCopy(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextCopy::initComponents() {
    setType("GUI_ActionTextCopy");
    setIcon("editcopy.png");
    // The & makes C the mnemonic; a translation can move it to another letter.
    setLabel(translate("&Copy"));
}

void GUI_ActionTextCopy::toDo() {
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->copy();
    GUI_Action::toDo();
}
