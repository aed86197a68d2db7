// GUI2D_ActionPrint: label, icon and work of the command.
#include "GUI2D_ActionPrint.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"

GUI2D_ActionPrint::GUI2D_ActionPrint() {
    initComponents();
}

GUI2D_ActionPrint::GUI2D_ActionPrint(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionPrint::initComponents() {
    setType("GUI2D_ActionPrint");
    setIcon("print.png");
    setLabel(translate("&Print"));
}

void GUI2D_ActionPrint::toDo() {
    if (GUI2D_DrawPanel* panel = GUI2D_ActionTarget::drawPanel(getWindow(), "GUI2D_ActionPrint")) {
        panel->print();
        panel->update();
    }
    GUI_Action::toDo();
}
