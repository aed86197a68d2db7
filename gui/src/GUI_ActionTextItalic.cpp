// GUI_ActionTextItalic: label, icon and work of the command.
#include "GUI_ActionTextItalic.h"

#include "GUI_TextWindow.h"

// Switches italic in the text window through an entry that can show an on or off state.
GUI_ActionTextItalic::GUI_ActionTextItalic() {
    initComponents();
}

GUI_ActionTextItalic::GUI_ActionTextItalic(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI_ActionTextItalic::initComponents() {
    setType("GUI_ActionTextItalic");
    setIcon("textitalic.png");
    setLabel(translate("&Italic"));
    setCheckable(true);
}

void GUI_ActionTextItalic::toDo() {
    // A window of another class gives null, and the command ends without the base action's step.
    auto* window = dynamic_cast<GUI_TextWindow*>(getWindow());
    if (window == nullptr)
        return;
    window->italic();
    GUI_Action::toDo();
}
