// VTG_VisualizationWindow: the child window from which the user turns the result files of a run
// into plot windows; its root panel lists the probes of the run.
#pragma once

#include "GUI_ChildWindow.h"

class VTG_VisualizationWindow : public GUI_ChildWindow {
public:
    static VTG_VisualizationWindow* New() { return new VTG_VisualizationWindow(); }
    static VTG_VisualizationWindow* New(GUI_ParentWindow& parent, bool isExternalWindow) {
        return new VTG_VisualizationWindow(parent, isExternalWindow);
    }

    /// Lists the probes of the project's last run anew, for a run made while the window is
    /// open; the normalisation switch stays as the user set it, the choices of curves go with
    /// the probes they were made on.
    void readProbes();
    /// readProbes of every visualisation window open among the children of window.
    static void readProbesOfWindows(GUI_ParentWindow& window);

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentWindow::resetInverseAgregatedObjects();
    }

protected:
    VTG_VisualizationWindow();
    VTG_VisualizationWindow(GUI_ParentWindow& parent, bool isExternalWindow);
    ~VTG_VisualizationWindow() override = default;

    /// The caption and the root panel; the window takes the size its layout asks for.
    void initComponents();
};
