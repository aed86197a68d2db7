// GUI2D_ActionUndo: label, icon and work of the command.
#include "GUI2D_ActionUndo.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

GUI2D_ActionUndo::GUI2D_ActionUndo() {
    initComponents();
}

GUI2D_ActionUndo::GUI2D_ActionUndo(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionUndo::initComponents() {
    setType("GUI2D_ActionUndo");
    setIcon("editundo.png");
    setLabel(translate("&Undo"));
}

void GUI2D_ActionUndo::toDo() {
    if (GUI2D_DrawPanel* panel = GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionUndo")) {
        panel->back();
        panel->update();
    }
    GUI_Action::toDo();
}
