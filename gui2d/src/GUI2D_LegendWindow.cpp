// GUI2D_LegendWindow: caption and panel of the legends dialog.
#include "GUI2D_LegendWindow.h"

#include "GUI2D_LegendPanel.h"

GUI2D_LegendWindow::GUI2D_LegendWindow() {
    setType("GUI2D_LegendWindow");
    initComponents();
}

GUI2D_LegendWindow::GUI2D_LegendWindow(GUI_ParentWindow& parent, bool isExternalWindow)
    : GUI_ChildWindow(parent, isExternalWindow) {
    setType("GUI2D_LegendWindow");
    initComponents();
}

void GUI2D_LegendWindow::initComponents() {
    setName(translate("Legends Window"));
    // The panel makes itself the window's root panel; the window keeps it.
    GUI2D_LegendPanel::New(*this)->Delete();
}
