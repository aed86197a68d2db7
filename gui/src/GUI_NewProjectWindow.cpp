// GUI_NewProjectWindow: caption and panel of the new-project dialog.
#include "GUI_NewProjectWindow.h"

#include "GUI_NewProjectPanel.h"

GUI_NewProjectWindow::GUI_NewProjectWindow(GUI_ParentWindow& parent, bool isExternalWindow,
                                           const std::string& name)
    : GUI_ChildWindow(parent, isExternalWindow) {
    setType("GUI_NewProjectWindow");
    initComponents(name);
}

GUI_NewProjectWindow::GUI_NewProjectWindow() {
    setType("GUI_NewProjectWindow");
    initComponents(translate("Create a New Project"));
}

void GUI_NewProjectWindow::initComponents(const std::string& name) {
    setName(translate(name));
    // The panel makes itself the window's root panel; the window keeps it.
    GUI_NewProjectPanel::New(*this)->Delete();
}
