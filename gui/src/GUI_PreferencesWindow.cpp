// GUI_PreferencesWindow: caption, form and size of the preferences editor's window.
#include "GUI_PreferencesWindow.h"

#include "GUI_PreferencesRootPanel.h"

GUI_PreferencesWindow::GUI_PreferencesWindow(GUI_ParentWindow& parent, bool isExternalWindow)
    : GUI_ChildWindow(parent, isExternalWindow) {
    initComponents();
}

GUI_PreferencesWindow::GUI_PreferencesWindow() {
    initComponents();
}

void GUI_PreferencesWindow::initComponents() {
    setType("GUI_PreferencesWindow");
    setName(translate("Preferences Window"));
    // The panel makes itself the window's root panel; the window keeps it.
    GUI_PreferencesRootPanel::New(this)->Delete();
    setSize(500, 250);
}
