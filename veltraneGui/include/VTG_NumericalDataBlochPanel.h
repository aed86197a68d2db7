// VTG_NumericalDataBlochPanel: the Bloch box of the numerical-data page: the convergence
// criterion of the iterative solvers, the numerical method and the splitting order.
#pragma once

#include "GUI_FramePanel.h"

class VTG_NumericalDataBlochPanel : public GUI_FramePanel {
public:
    // Component ids; none has 0 or 2.
    static constexpr unsigned char COMPO_LE_CONV = 1;
    static constexpr unsigned char COMPO_CB_METHOD = 3;
    static constexpr unsigned char COMPO_CB_SPLIT = 4;

    static VTG_NumericalDataBlochPanel* New(GUI_ParentPanel& parent) {
        return new VTG_NumericalDataBlochPanel(parent);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// With a field of more than one component the method is forced to the split method and
    /// its choice disabled; the splitting order is enabled only for the split method.
    void updateValues() override;
    void componentClicked(GUI_ActionComponent& component) override;

protected:
    explicit VTG_NumericalDataBlochPanel(GUI_ParentPanel& parent);
    ~VTG_NumericalDataBlochPanel() override = default;

    void initComponents();
};
