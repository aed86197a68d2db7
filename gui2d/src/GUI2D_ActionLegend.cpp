// GUI2D_ActionLegend: label and work of the command.
#include "GUI2D_ActionLegend.h"

#include "GUI2D_LegendWindow.h"

GUI2D_ActionLegend::GUI2D_ActionLegend() {
    initComponents();
}

GUI2D_ActionLegend::GUI2D_ActionLegend(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionLegend::initComponents() {
    setType("GUI2D_ActionLegend");
    setLabel(translate("&Legends"));
    mLegendWinId = 0;
}

void GUI2D_ActionLegend::toDo() {
    // One dialog per plot window, found again by its id while the plot window holds it; a
    // closed dialog has left the plot window's children, so a new one is built.
    if (GUI_ParentWindow* window = getWindow()) {
        GUI_ChildWindow* dialog = window->getChild(mLegendWinId);
        if (dialog == nullptr) {
            GUI2D_LegendWindow* created = GUI2D_LegendWindow::New(*window, false);
            mLegendWinId = window->getId(*created);
            dialog = created;
            // The plot window holds the dialog among its children.
            created->Delete();
        }
        dialog->show();
    }
    GUI_Action::toDo();
}
