// VTG_PhysicalDataBlochPanel: the atom box of the physical-data page: the class-wide atomic data
// shared by every Bloch equation (number of atoms, temperature, relaxation), and the detail
// windows of the level frequencies, initial density, dipole matrices, longitudinal relaxation
// and equilibrium density, each a child of the parameters window kept by id.
#pragma once

#include "GUI_FramePanel.h"

#include <string>

class GUI_ChildWindow;

class VTG_PhysicalDataBlochPanel : public GUI_FramePanel {
public:
    // Component ids; there is no id 7.
    static constexpr unsigned char COMPO_LE_N_ATOMS = 0;
    static constexpr unsigned char COMPO_LE_TEMP = 1;
    static constexpr unsigned char COMPO_PB_FREQ = 2;
    static constexpr unsigned char COMPO_PB_DENSITY = 3;
    static constexpr unsigned char COMPO_PB_POLARIZATION = 4;
    static constexpr unsigned char COMPO_CB_RELAX = 5;
    static constexpr unsigned char COMPO_LE_COL = 6;
    static constexpr unsigned char COMPO_PB_DIAG = 8;
    static constexpr unsigned char COMPO_PB_EQU = 9;

    static VTG_PhysicalDataBlochPanel* New(GUI_ParentPanel& parent) {
        return new VTG_PhysicalDataBlochPanel(parent);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// The class-wide atomic data into the widgets, the enabling by method and relaxation
    /// type; closes the equilibrium window when it no longer applies.
    void updateValues() override;
    /// Stores the reported field (limited at 0) or opens a detail window, then refreshes.
    void componentClicked(GUI_ActionComponent& component) override;

    /// Shows the open frequencies window again, else builds one beside the parameters window.
    void showFrequencies();
    // Each builds its window beside the parameters window unless one is open (then nothing);
    // the initial density and dipole windows need a Bloch equation in the problem.
    void showDensity();
    void showPolarizations();
    void showLongitudinalRelaxation();
    void showEquilibrium();

    // Identity numbers of the detail windows opened last; 0 before the first.
    unsigned long getFreqsWinId() const { return mFreqsWinId; }
    unsigned long getDensityWinId() const { return mDensityWinId; }
    unsigned long getPolarizationsWinId() const { return mPolarizationsWinId; }
    unsigned long getLongitudinalRelaxationWinId() const { return mLongitudinalRelaxationWinId; }
    unsigned long getEquilibriumWinId() const { return mEquilibriumWinId; }

protected:
    explicit VTG_PhysicalDataBlochPanel(GUI_ParentPanel& parent);
    ~VTG_PhysicalDataBlochPanel() override = default;

    void initComponents();

    unsigned long mLongitudinalRelaxationWinId = 0;
    unsigned long mEquilibriumWinId = 0;
    unsigned long mFreqsWinId = 0;
    unsigned long mPolarizationsWinId = 0;
    unsigned long mDensityWinId = 0;

private:
    /// The parameters window when a detail window kept under winId should be built: none is
    /// open under it and the model is a problem (with a Bloch equation when needsEquation).
    /// A window open under winId is shown again, in front, and null returned.
    GUI_ChildWindow* windowToOpen(unsigned long winId, bool needsEquation);
    /// The new detail window: caption, place beside the parameters window, id kept in winId;
    /// the creator's reference goes (the parameters window keeps it) and it is shown.
    void placeDetailWindow(GUI_ChildWindow& parameters, GUI_ChildWindow& detail,
                           const std::string& caption, unsigned long& winId);
};
