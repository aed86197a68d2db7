// GUI2D_ActionOptions: label and work of the command.
#include "GUI2D_ActionOptions.h"

#include "GUI2D_OptionsWindow.h"

GUI2D_ActionOptions::GUI2D_ActionOptions() {
    initComponents();
}

GUI2D_ActionOptions::GUI2D_ActionOptions(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionOptions::initComponents() {
    setType("GUI2D_ActionOptions");
    setLabel(translate("&Options"));
    mOptionsWinId = 0;
}

void GUI2D_ActionOptions::toDo() {
    // One dialog per plot window, found again by its id while the plot window holds it; a
    // closed dialog has left the plot window's children, so a new one is built.
    if (GUI_ParentWindow* window = getWindow()) {
        GUI_ChildWindow* dialog = window->getChild(mOptionsWinId);
        if (dialog == nullptr) {
            GUI2D_OptionsWindow* created = GUI2D_OptionsWindow::New(*window, false);
            mOptionsWinId = window->getId(*created);
            dialog = created;
            // The plot window holds the dialog among its children.
            created->Delete();
        }
        dialog->show();
    }
    GUI_Action::toDo();
}
