// GUI2D_PlotterMenu: the menu bar of plot windows: the plot menus without the framework's file
// commands, with Legends in the Edit menu and a Tools menu at the end.
#pragma once

#include "GUI2D_MenuPanel.h"

class GUI2D_PlotterMenu : public GUI2D_MenuPanel {
    Q_OBJECT

public:
    static GUI2D_PlotterMenu* New(GUI_ParentWindow& window) {
        return new GUI2D_PlotterMenu(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_MenuPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_MenuPanel::resetInverseAgregatedObjects(); }

    /// The additions to the menus that the base has built.
    void initComponents();
    /// Legends as a plain entry after Show Axes; nothing when there is no Edit menu.
    void createEditMenu();
    void createToolsMenu();

protected:
    explicit GUI2D_PlotterMenu(GUI_ParentWindow& window);
    ~GUI2D_PlotterMenu() override = default;
};
