// GUI_ActionTextPrint: label, icon and work of the command.
#include "GUI_ActionTextPrint.h"

#include "GUI_TextWindow.h"

// Has the text window print its text, then runs the base action's step.
GUI_ActionTextPrint::GUI_ActionTextPrint() {
    initComponents();
}

GUI_ActionTextPrint::GUI_ActionTextPrint(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextPrint::initComponents() {
    setType("GUI_ActionTextPrint");
    setIcon("print.png");
    setLabel(translate("&Print"));
}

void GUI_ActionTextPrint::toDo() {
    // Null unless the parent is a GUI_TextWindow; nothing is printed then and the base step is
    // skipped.
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->print();
    GUI_Action::toDo();
}
