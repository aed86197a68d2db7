// GUI_NewProjectWindow: the dialog in which the user names a new project folder, for a new
// project or for saving the open one somewhere else. A child window of the main window.
#pragma once

#include "GUI_ChildWindow.h"

#include <string>

class GUI_NewProjectWindow : public GUI_ChildWindow {
    Q_OBJECT

public:
    static GUI_NewProjectWindow* New(GUI_ParentWindow& parent, bool isExternalWindow,
                                     const std::string& name) {
        return new GUI_NewProjectWindow(parent, isExternalWindow, name);
    }
    static GUI_NewProjectWindow* New() { return new GUI_NewProjectWindow(); }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentWindow::resetInverseAgregatedObjects();
    }

    /// Caption translate(name), and the dialog's panel.
    void initComponents(const std::string& name);

    /// In the Save As mode the main window saves its open project into the new folder
    /// (saveAs); otherwise it starts a new project there (createFile, then saveAs).
    void setSaveAsMode(bool saveAs) { mSaveAsMode = saveAs; }
    bool isSaveAsMode() const { return mSaveAsMode; }

protected:
    GUI_NewProjectWindow(GUI_ParentWindow& parent, bool isExternalWindow, const std::string& name);
    GUI_NewProjectWindow();
    ~GUI_NewProjectWindow() override = default;

    bool mSaveAsMode = false;
};
