// VTG_VisualizationWindow: caption and root panel. The window is registered with its parent
// before its panel is built, since the panel finds the project folder through it.
#include "VTG_VisualizationWindow.h"

#include "COM_Array.h"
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

void VTG_VisualizationWindow::readProbes() {
    const auto* old = dynamic_cast<const VTG_VisualizationRootPanel*>(getPanel());
    const bool normalized = old != nullptr && old->isENormalized();
    // The new panel reads the probe list and takes the old one's place, which lets it go.
    VTG_VisualizationRootPanel* panel = VTG_VisualizationRootPanel::New(*this);
    panel->setENormalized(normalized);
    panel->Delete();
    if (isVisible())
        fitToContents();
}

void VTG_VisualizationWindow::readProbesOfWindows(GUI_ParentWindow& window) {
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    window.getChildren(*children);
    for (unsigned long i = 0; i < children->size(); ++i)
        if (auto* visualization = dynamic_cast<VTG_VisualizationWindow*>(children->get(i)))
            visualization->readProbes();
    children->Delete();
}
