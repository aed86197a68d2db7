// GUI2D_RootPanel: the root panel of a plot window. It lays out one plotter, its first child
// panel, across the whole window.
#pragma once

#include "GUI_RootPanel.h"

#include <cstdint>

class GUI2D_DrawPanel;

class GUI2D_RootPanel : public GUI_RootPanel {
    Q_OBJECT

public:
    static GUI2D_RootPanel* New() { return new GUI2D_RootPanel(); }
    static GUI2D_RootPanel* New(GUI_ParentWindow& window) { return new GUI2D_RootPanel(window); }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// A horizontal root layout holding a new plotter, child panel mDrawPanelIndex.
    void initComponents();
    /// The child panel at mDrawPanelIndex when it is a draw panel; otherwise null.
    GUI2D_DrawPanel* getDrawPanel() const;

    /// Index of the draw panel among the child panels.
    std::uint32_t mDrawPanelIndex = 0;

protected:
    GUI2D_RootPanel();
    explicit GUI2D_RootPanel(GUI_ParentWindow& window);
    ~GUI2D_RootPanel() override = default;
};
