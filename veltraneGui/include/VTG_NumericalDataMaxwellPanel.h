// VTG_NumericalDataMaxwellPanel: the field box of the numerical-data page: the number of time
// steps of a run and the Courant number.
#pragma once

#include "GUI_FramePanel.h"

class VTG_NumericalDataMaxwellPanel : public GUI_FramePanel {
public:
    static constexpr unsigned char COMPO_LE_TIME = 0;
    static constexpr unsigned char COMPO_LE_CFL = 1;

    static VTG_NumericalDataMaxwellPanel* New(GUI_ParentPanel& parent) {
        return new VTG_NumericalDataMaxwellPanel(parent);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    void updateValues() override;
    /// A time-step count that is not a positive integer keeps the stored count; the Courant
    /// number is limited to 0 .. 1.
    void componentClicked(GUI_ActionComponent& component) override;

protected:
    explicit VTG_NumericalDataMaxwellPanel(GUI_ParentPanel& parent);
    ~VTG_NumericalDataMaxwellPanel() override = default;

    void initComponents();
};
