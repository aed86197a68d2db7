// GUI2D_OptionsWindow: caption and panel of the options dialog.
#include "GUI2D_OptionsWindow.h"

#include "GUI2D_OptionsPanel.h"

GUI2D_OptionsWindow::GUI2D_OptionsWindow() {
    setType("GUI2D_OptionsWindow");
    initComponents();
}

GUI2D_OptionsWindow::GUI2D_OptionsWindow(GUI_ParentWindow& parent, bool isExternalWindow)
    : GUI_ChildWindow(parent, isExternalWindow) {
    setType("GUI2D_OptionsWindow");
    initComponents();
}

void GUI2D_OptionsWindow::initComponents() {
    setName(translate("Options Window"));
    // The panel makes itself the window's root panel; the window keeps it.
    GUI2D_OptionsPanel::New(*this)->Delete();
}
