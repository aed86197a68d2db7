// GUI_ActionTextBold: label, icon and work of the command.
#include "GUI_ActionTextBold.h"

#include "GUI_TextWindow.h"

GUI_ActionTextBold::GUI_ActionTextBold() {
    initComponents();
}

GUI_ActionTextBold::GUI_ActionTextBold(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextBold::initComponents() {
    setType("GUI_ActionTextBold");
    setIcon("textbold.png");
    setLabel(translate("Bold"));
    setAccelText("Ctrl+B"); // whatever the translated label says
    setCheckable(true);
}

void GUI_ActionTextBold::toDo() {
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->bold();
    GUI_Action::toDo();
}
