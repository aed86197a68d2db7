// GUI2D_LegendPanel: the form of the legends dialog: whether the curve names appear as a
// legend or as sub-titles (never both), and the list of the plot's curves with the editor of
// the chosen one. It edits the plotter of the plot window its window belongs to.
#pragma once

#include "GUI_RootPanel.h"

#include <string>

class GUI2D_Plotter;

class GUI2D_LegendPanel : public GUI_RootPanel {
    Q_OBJECT

public:
    static constexpr unsigned char COMPO_VISIBLE_IN_SUBTITLES = 0;
    static constexpr unsigned char COMPO_VISIBLE_IN_LEGEND = 1;

    static GUI2D_LegendPanel* New() { return new GUI2D_LegendPanel(); }
    static GUI2D_LegendPanel* New(GUI_ParentWindow& window) {
        return new GUI2D_LegendPanel(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_RootPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_RootPanel::resetInverseAgregatedObjects(); }
    void updateValues() override;
    void componentClicked(GUI_ActionComponent& component) override;

    /// The plotter of the plot window that holds the panel of root, or null.
    static GUI2D_Plotter* findPlotter(GUI_RootPanel* root);
    /// The list label of curve number i (from 1) of n: "Curve" translated, a blank and i
    /// padded with zeros to the digits of n.
    static std::string curveLabel(const std::string& curve, unsigned long i, unsigned long n);

protected:
    GUI2D_LegendPanel();
    explicit GUI2D_LegendPanel(GUI_ParentWindow& window);
    ~GUI2D_LegendPanel() override = default;

    void initComponents();
};
