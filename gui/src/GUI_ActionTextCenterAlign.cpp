// GUI_ActionTextCenterAlign: label, icon and work of the command.
#include "GUI_ActionTextCenterAlign.h"

#include "GUI_TextWindow.h"

GUI_ActionTextCenterAlign::GUI_ActionTextCenterAlign() {
    initComponents();
}

GUI_ActionTextCenterAlign::GUI_ActionTextCenterAlign(GUI_ParentWindow* window)
    : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextCenterAlign::initComponents() {
    setType("GUI_ActionTextCenterAlign");
    setIcon("textcenter.png");
    setLabel(translate("Center Align"));
}

void GUI_ActionTextCenterAlign::toDo() {
    // Null without a window or with one of another class; the base action's step is then skipped
    // too.
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->centerAlign();
    GUI_Action::toDo();
}
