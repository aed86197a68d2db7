// VTG_VisualizationWindow: caption and root panel. The window is registered with its parent
// before its panel is built, since the panel finds the project folder through it.
#include "VTG_VisualizationWindow.h"

#include "VTG_VisualizationRootPanel.h"

VTG_VisualizationWindow::VTG_VisualizationWindow() {
    setType("VTG_VisualizationWindow");
    initComponents();
}

VTG_VisualizationWindow::VTG_VisualizationWindow(GUI_ParentWindow& parent, bool isExternalWindow)
    : GUI_ChildWindow(parent, isExternalWindow) {
    setType("VTG_VisualizationWindow");
    initComponents();
}

void VTG_VisualizationWindow::initComponents() {
    setName(translate("Visualization Window"));
    // The panel makes itself the window's panel; the window keeps it alive.
    VTG_VisualizationRootPanel::New(*this)->Delete();
}
