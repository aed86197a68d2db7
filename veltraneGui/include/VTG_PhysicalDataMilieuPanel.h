// VTG_PhysicalDataMilieuPanel: the medium box of the physical-data page: domain length, index,
// the extent of the resonant part, and the captor window that edits the probe positions.
#pragma once

#include "GUI_FramePanel.h"

class VTG_PhysicalDataMilieuPanel : public GUI_FramePanel {
public:
    // Component ids; row 2 carries id 3.
    static constexpr unsigned char COMPO_LE_LONG = 0;
    static constexpr unsigned char COMPO_LE_DEB = 1;
    static constexpr unsigned char COMPO_LE_FIN = 2;
    static constexpr unsigned char COMPO_LE_IND = 3;
    static constexpr unsigned char COMPO_PB_CAP = 4;

    static VTG_PhysicalDataMilieuPanel* New(GUI_ParentPanel& parent) {
        return new VTG_PhysicalDataMilieuPanel(parent);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// The medium's values, in exponent form, into the four fields.
    void updateValues() override;
    /// Stores the reported field into the medium (limited) or opens the captor window.
    void componentClicked(GUI_ActionComponent& component) override;
    /// Shows the captor window again while it is open, else builds one beside the parameters
    /// window.
    void showCaptors();
    /// Identity number of the captor window opened last; 0 before the first.
    unsigned long getCaptorsWinId() const { return mCaptorsWinId; }

protected:
    explicit VTG_PhysicalDataMilieuPanel(GUI_ParentPanel& parent);
    ~VTG_PhysicalDataMilieuPanel() override = default;

    void initComponents();

    unsigned long mCaptorsWinId = 0;
};
