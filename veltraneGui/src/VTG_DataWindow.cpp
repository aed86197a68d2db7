// VTG_DataWindow: caption and root panel. The window is registered with its parent before its
// panels are built, since they read the model through it while they are built.
#include "VTG_DataWindow.h"

#include "VTG_FieldHints.h"
#include "VTG_RootDataPanel.h"

VTG_DataWindow::VTG_DataWindow() {
    setType("VTG_DataWindow");
    initComponents();
}

VTG_DataWindow::VTG_DataWindow(GUI_ParentWindow& parent, bool isExternalWindow)
    : GUI_ChildWindow(parent, isExternalWindow) {
    setType("VTG_DataWindow");
    initComponents();
}

void VTG_DataWindow::initComponents() {
    setName(translate("Options Window"));
    VTG_RootDataPanel::New(*this)->Delete();
    VTG_FieldHints::apply(*this);
    // The whole of the taller page when the screen has room for it; a page scrolls otherwise.
    fitToContents();
}
