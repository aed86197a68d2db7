// GUI_PreferencesWindow: the window of the preferences editor, a child of the main window whose
// root panel holds the form; it has no menu bar and no tool bar.
#pragma once

#include "GUI_ChildWindow.h"

class GUI_PreferencesWindow : public GUI_ChildWindow {
    Q_OBJECT

public:
    /// The command passes false: the window is a top-level window of its own.
    static GUI_PreferencesWindow* New(GUI_ParentWindow& parent, bool isExternalWindow) {
        return new GUI_PreferencesWindow(parent, isExternalWindow);
    }

    /// The references of its child windows, root panel and menu panel come back to it.
    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentWindow::resetInverseAgregatedObjects();
    }

protected:
    GUI_PreferencesWindow(GUI_ParentWindow& parent, bool isExternalWindow);
    /// The same window without a parent.
    GUI_PreferencesWindow();
    ~GUI_PreferencesWindow() override = default;

private:
    void initComponents();
};
