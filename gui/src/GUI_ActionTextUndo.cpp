// GUI_ActionTextUndo: label, icon and work of the command.
#include "GUI_ActionTextUndo.h"

#include "GUI_TextWindow.h"

GUI_ActionTextUndo::GUI_ActionTextUndo() {
    initComponents();
}

GUI_ActionTextUndo::GUI_ActionTextUndo(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextUndo::initComponents() {
    setType("GUI_ActionTextUndo");
    setIcon("editundo.png");
    setLabel(translate("Undo"));
    setAccelText("Ctrl+Z"); // whatever the translated label says
}

void GUI_ActionTextUndo::toDo() {
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->undo();
    GUI_Action::toDo();
}
