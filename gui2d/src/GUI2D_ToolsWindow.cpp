// GUI2D_ToolsWindow: caption and panel of the Log/FFT dialog.
#include "GUI2D_ToolsWindow.h"

#include "GUI2D_ToolsPanel.h"

GUI2D_ToolsWindow::GUI2D_ToolsWindow() {
    setType("GUI2D_ToolsWindow");
    initComponents();
}

GUI2D_ToolsWindow::GUI2D_ToolsWindow(GUI_ParentWindow& parent, bool isExternalWindow)
    : GUI_ChildWindow(parent, isExternalWindow) {
    setType("GUI2D_ToolsWindow");
    initComponents();
}

void GUI2D_ToolsWindow::initComponents() {
    setName(translate("Tools Window"));
    // The panel makes itself the window's root panel; the window keeps it.
    GUI2D_ToolsPanel::New(*this)->Delete();
}
