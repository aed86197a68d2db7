// GUI2D_CurvesSelectionPanel: the list of a plot's curves in the legends dialog, beside the
// editor of the chosen curve. It has no Add or Delete button: the curves are the plot's.
#pragma once

#include "GUI_SelectionPanel.h"

class GUI2D_CurvesSelectionPanel : public GUI_SelectionPanel {
    Q_OBJECT

public:
    static GUI2D_CurvesSelectionPanel* New() { return new GUI2D_CurvesSelectionPanel(); }
    static GUI2D_CurvesSelectionPanel* New(GUI_ParentPanel& parent) {
        return new GUI2D_CurvesSelectionPanel(parent);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_SelectionPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_SelectionPanel::resetInverseAgregatedObjects();
    }
    /// A new default curve, not given to any plotter, labelled "Curve" and the next number.
    COM_Object* NewItem(std::string& label) override;
    /// A GUI2D_CurveItemPanel inside this panel.
    GUI_ItemPanel* NewItemPanel() override;

protected:
    GUI2D_CurvesSelectionPanel();
    explicit GUI2D_CurvesSelectionPanel(GUI_ParentPanel& parent);
    ~GUI2D_CurvesSelectionPanel() override = default;
};
