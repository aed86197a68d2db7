// GUI2D_ToolsWindow: the Log/FFT dialog of a plot window, a child window of the plot window
// holding a GUI2D_ToolsPanel. Its command places it over the plot window.
#pragma once

#include "GUI_ChildWindow.h"

class GUI2D_ToolsWindow : public GUI_ChildWindow {
    Q_OBJECT

public:
    static GUI2D_ToolsWindow* New() { return new GUI2D_ToolsWindow(); }
    static GUI2D_ToolsWindow* New(GUI_ParentWindow& parent, bool isExternalWindow) {
        return new GUI2D_ToolsWindow(parent, isExternalWindow);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ChildWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ChildWindow::resetInverseAgregatedObjects();
    }

protected:
    GUI2D_ToolsWindow();
    GUI2D_ToolsWindow(GUI_ParentWindow& parent, bool isExternalWindow);
    ~GUI2D_ToolsWindow() override = default;

    void initComponents();
};
