// VTG_ActionVisualize: the visualisation window, built once and shown again while it is open.
#include "VTG_ActionVisualize.h"

#include "GUI_ChildWindow.h"
#include "GUI_RootWindow.h"
#include "VTG_CommandWindow.h"
#include "VTG_VisualizationWindow.h"

VTG_ActionVisualize::VTG_ActionVisualize() {
    initComponents();
}

VTG_ActionVisualize::VTG_ActionVisualize(GUI_ParentWindow& window) : GUI_Action(&window) {
    initComponents();
}

void VTG_ActionVisualize::initComponents() {
    setType("VTG_ActionVisualize");
    setLabel(translate("&Visualize"));
    setIcon("visu.png");
    mVisualizationWinId = 0;
}

GUI_ChildWindow* VTG_ActionVisualize::newWindow(GUI_ParentWindow& root) {
    return VTG_VisualizationWindow::New(root, false);
}

void VTG_ActionVisualize::toDo() {
    GUI_ParentWindow* window = getWindow();
    // The window is made a child of the root window, not of the window that holds the action:
    // VTG_ActionRun refreshes the probe lists among the root's children after a run, and would
    // miss it elsewhere. The id is also looked up and issued by this same root.
    if (GUI_ParentWindow* root = window != nullptr ? window->getRoot() : nullptr) {
        GUI_ChildWindow* visualization = VTG_CommandWindow::find(root, mVisualizationWinId);
        if (visualization == nullptr) {
            visualization = newWindow(*root);
            if (visualization != nullptr) {
                mVisualizationWinId = root->getId(visualization);
                VTG_CommandWindow::placeBelow(*root, *visualization);
                visualization->Delete(); // the main window's children registry holds it
            }
        }
        if (visualization != nullptr)
            visualization->show();
    }
    // Reached on every path, even when there is no root window and nothing was shown.
    GUI_Action::toDo();
}
