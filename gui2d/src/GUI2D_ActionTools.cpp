// GUI2D_ActionTools: label and work of the command.
#include "GUI2D_ActionTools.h"

#include "GUI2D_ToolsWindow.h"

#include <QRect>

GUI2D_ActionTools::GUI2D_ActionTools() {
    initComponents();
}

GUI2D_ActionTools::GUI2D_ActionTools(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionTools::initComponents() {
    setType("GUI2D_ActionTools");
    setLabel(translate("Log/FFT Transform"));
    mToolsWinId = 0;
}

void GUI2D_ActionTools::toDo() {
    // One dialog per plot window, found again by its id while the plot window holds it; a
    // closed dialog has left the plot window's children, so a new one is built.
    if (GUI_ParentWindow* window = getWindow()) {
        GUI_ChildWindow* dialog = window->getChild(mToolsWinId);
        if (dialog == nullptr) {
            GUI2D_ToolsWindow* created = GUI2D_ToolsWindow::New(*window, false);
            // Centred over the plot window once, at the size its layout gives it.
            created->ensurePolished();
            created->adjustSize();
            const QRect plot = window->geometry();
            const QRect tools = created->geometry();
            created->move(plot.left() + plot.width() / 2 - tools.width() / 2,
                          plot.top() + plot.height() / 2 - tools.height() / 2);
            mToolsWinId = window->getId(*created);
            dialog = created;
            // The plot window holds the dialog among its children.
            created->Delete();
        }
        dialog->show();
    }
    GUI_Action::toDo();
}
