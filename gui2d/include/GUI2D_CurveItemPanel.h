// GUI2D_CurveItemPanel: the editor of one curve in the legends dialog: its name, its colour
// and whether it is shown. Disabled until it is given a curve.
#pragma once

#include "GUI_ItemPanel.h"

class GUI2D_CurveItemPanel : public GUI_ItemPanel {
    Q_OBJECT

public:
    static constexpr unsigned char COMPO_NAME = 0;
    static constexpr unsigned char COMPO_COLOR = 1;
    static constexpr unsigned char COMPO_VISIBLE = 2;

    static GUI2D_CurveItemPanel* New() { return new GUI2D_CurveItemPanel(); }
    static GUI2D_CurveItemPanel* New(GUI_SelectionPanel& parent) {
        return new GUI2D_CurveItemPanel(parent);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ItemPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_ItemPanel::resetInverseAgregatedObjects(); }
    void updateValues() override;
    void componentClicked(GUI_ActionComponent& component) override;

protected:
    GUI2D_CurveItemPanel();
    explicit GUI2D_CurveItemPanel(GUI_SelectionPanel& parent);
    ~GUI2D_CurveItemPanel() override = default;

    void initComponents();
};
