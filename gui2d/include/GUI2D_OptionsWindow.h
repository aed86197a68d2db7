// GUI2D_OptionsWindow: the options dialog of a plot window, a child window of the plot window
// holding a GUI2D_OptionsPanel.
#pragma once

#include "GUI_ChildWindow.h"

class GUI2D_OptionsWindow : public GUI_ChildWindow {
    Q_OBJECT

public:
    static GUI2D_OptionsWindow* New() { return new GUI2D_OptionsWindow(); }
    static GUI2D_OptionsWindow* New(GUI_ParentWindow& parent, bool isExternalWindow) {
        return new GUI2D_OptionsWindow(parent, isExternalWindow);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ChildWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ChildWindow::resetInverseAgregatedObjects();
    }

protected:
    GUI2D_OptionsWindow();
    GUI2D_OptionsWindow(GUI_ParentWindow& parent, bool isExternalWindow);
    ~GUI2D_OptionsWindow() override = default;

    void initComponents();
};
