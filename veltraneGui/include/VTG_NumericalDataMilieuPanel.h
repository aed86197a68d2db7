// VTG_NumericalDataMilieuPanel: the medium box of the numerical-data page: the grid points per
// wave length.
#pragma once

#include "GUI_FramePanel.h"

class VTG_NumericalDataMilieuPanel : public GUI_FramePanel {
public:
    static constexpr unsigned char COMPO_SB_DISCR = 0;

    static VTG_NumericalDataMilieuPanel* New(GUI_ParentPanel& parent) {
        return new VTG_NumericalDataMilieuPanel(parent);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// The medium's discretisation into the spin box, which limits it to 1 .. 1000 and, since
    /// it reports a changed value, writes a limited value back.
    void updateValues() override;
    void componentClicked(GUI_ActionComponent& component) override;

protected:
    explicit VTG_NumericalDataMilieuPanel(GUI_ParentPanel& parent);
    ~VTG_NumericalDataMilieuPanel() override = default;

    void initComponents();
};
