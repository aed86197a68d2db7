// GUI2D_LegendWindow: the legends dialog of a plot window, a child window of the plot window
// holding a GUI2D_LegendPanel.
#pragma once

#include "GUI_ChildWindow.h"

class GUI2D_LegendWindow : public GUI_ChildWindow {
    Q_OBJECT

public:
    static GUI2D_LegendWindow* New() { return new GUI2D_LegendWindow(); }
    static GUI2D_LegendWindow* New(GUI_ParentWindow& parent, bool isExternalWindow) {
        return new GUI2D_LegendWindow(parent, isExternalWindow);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ChildWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ChildWindow::resetInverseAgregatedObjects();
    }

protected:
    GUI2D_LegendWindow();
    GUI2D_LegendWindow(GUI_ParentWindow& parent, bool isExternalWindow);
    ~GUI2D_LegendWindow() override = default;

    void initComponents();
};
