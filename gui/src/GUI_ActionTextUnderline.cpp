// GUI_ActionTextUnderline: label, icon and work of the command.
#include "GUI_ActionTextUnderline.h"

#include "GUI_TextWindow.h"

// Switches underlining in the text window through an entry that can show an on or off state.
GUI_ActionTextUnderline::GUI_ActionTextUnderline() {
    initComponents();
}

GUI_ActionTextUnderline::GUI_ActionTextUnderline(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextUnderline::initComponents() {
    setType("GUI_ActionTextUnderline");
    setIcon("textunder.png");
    setLabel(translate("&Underline"));
    setCheckable(true);
}

void GUI_ActionTextUnderline::toDo() {
    // A missing window or one of another class gives null, and the base action's step is skipped
    // as well.
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->underline();
    GUI_Action::toDo();
}
