// GUI_ActionTextCut: label, icon and work of the command.
#include "GUI_ActionTextCut.h"

#include "GUI_TextWindow.h"

GUI_ActionTextCut::GUI_ActionTextCut() {
    initComponents();
}

GUI_ActionTextCut::GUI_ActionTextCut(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextCut::initComponents() {
    setType("GUI_ActionTextCut");
    setIcon("editcut.png");
    setLabel(translate("Cut"));
    setAccelText("Ctrl+X"); // whatever the translated label says
}

void GUI_ActionTextCut::toDo() {
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->cut();
    GUI_Action::toDo();
}
