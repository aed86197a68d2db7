// VTG_NumericalDataPanel: the numerical-data page: the medium, field and Bloch
// boxes stacked top to bottom.
#pragma once

#include "GUI_FramePanel.h"

// Groups the page's boxes and declares no fields, refresh or click handler itself: each box
// declares its own updateValues and componentClicked.
class VTG_NumericalDataPanel : public GUI_FramePanel {
public:
    static VTG_NumericalDataPanel* New() { return new VTG_NumericalDataPanel(); }
    static VTG_NumericalDataPanel* New(GUI_ParentPanel& panel) {
        return new VTG_NumericalDataPanel(panel);
    }

    // Names GUI_ParentPanel explicitly, as the reset below does, so that the count and the reset
    // go through the same base.
    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

protected:
    VTG_NumericalDataPanel();
    explicit VTG_NumericalDataPanel(GUI_ParentPanel& panel);
    ~VTG_NumericalDataPanel() override = default;

    void initComponents();
};
