// VTG_PhysicalDataMaxwellPanel: the field box of the physical-data page: the laser switches and
// their reflexive coefficient, the field dimension and the incident pulse.
#pragma once

#include "GUI_FramePanel.h"

class VTG_PhysicalDataMaxwellPanel : public GUI_FramePanel {
public:
    // Component ids; there is no id 0.
    static constexpr unsigned char COMPO_CB_IF = 1;
    static constexpr unsigned char COMPO_LE_E_MAX = 2;
    static constexpr unsigned char COMPO_LE_LAMBDA = 3;
    static constexpr unsigned char COMPO_LE_DURATION = 4;
    static constexpr unsigned char COMPO_DIMENSION = 5;
    static constexpr unsigned char COMPO_CKB_LASER = 6;
    static constexpr unsigned char COMPO_CKB_RLASER = 7;
    static constexpr unsigned char COMPO_LASER_COEF = 8;

    static VTG_PhysicalDataMaxwellPanel* New(GUI_ParentPanel& parent) {
        return new VTG_PhysicalDataMaxwellPanel(parent);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// The field system and its pulse into the widgets; the coefficient is enabled only with
    /// one of the laser switches on.
    void updateValues() override;
    /// Stores the reported value; a new dimension also resizes the dipole matrices, may force
    /// the split method and refreshes the whole parameters window.
    void componentClicked(GUI_ActionComponent& component) override;

    /// Makes the class-wide dipole matrices n, one per field component, when they exist (with
    /// or without a Bloch equation in the problem): new ones copy the last, or are zero.
    static void resizePolarizations(unsigned long n);

protected:
    explicit VTG_PhysicalDataMaxwellPanel(GUI_ParentPanel& parent);
    ~VTG_PhysicalDataMaxwellPanel() override = default;

    void initComponents();
};
