// VTG_DataWindow: the parameters window, a child of the main window whose panels edit the model
// in place; the parent of the detail windows that its panels open.
#pragma once

#include "GUI_ChildWindow.h"

class VTG_DataWindow : public GUI_ChildWindow {
public:
    static VTG_DataWindow* New() { return new VTG_DataWindow(); }
    static VTG_DataWindow* New(GUI_ParentWindow& parent, bool isExternalWindow) {
        return new VTG_DataWindow(parent, isExternalWindow);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentWindow::resetInverseAgregatedObjects();
    }

protected:
    VTG_DataWindow();
    VTG_DataWindow(GUI_ParentWindow& parent, bool isExternalWindow);
    ~VTG_DataWindow() override = default;

    /// The caption and the panel tree; the window takes the size its contents ask for, within
    /// the screen's available area.
    void initComponents();
};
