// GUI_ActionTextPaste: label, icon and work of the command.
#include "GUI_ActionTextPaste.h"

#include "GUI_TextWindow.h"

GUI_ActionTextPaste::GUI_ActionTextPaste() {
    initComponents();
}

GUI_ActionTextPaste::GUI_ActionTextPaste(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextPaste::initComponents() {
    setType("GUI_ActionTextPaste");
    setIcon("editpaste.png");
    setLabel(translate("Paste"));
    setAccelText("Ctrl+V"); // whatever the translated label says
}

void GUI_ActionTextPaste::toDo() {
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->paste();
    GUI_Action::toDo();
}
