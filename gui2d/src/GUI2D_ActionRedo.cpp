// GUI2D_ActionRedo: label, icon and work of the command.
#include "GUI2D_ActionRedo.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

GUI2D_ActionRedo::GUI2D_ActionRedo() {
    initComponents();
}

GUI2D_ActionRedo::GUI2D_ActionRedo(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionRedo::initComponents() {
    setType("GUI2D_ActionRedo");
    setIcon("editredo.png");
    setLabel(translate("&Redo"));
}

void GUI2D_ActionRedo::toDo() {
    if (GUI2D_DrawPanel* panel = GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionRedo")) {
        panel->next();
        panel->update();
    }
    GUI_Action::toDo();
}
