// VTG_PolarizationsRootPanel: one matrix editor per dipole matrix (C·m), in the order of the
// field's directions, each cell independent. The panel follows the array it was given: when the
// field's dimension changes the number of matrices, the next refresh rebuilds the editors.
#pragma once

#include "COM_Array.h"
#include "GUI_RootPanel.h"

#include <string>

class LA_RealMatrix;

class VTG_PolarizationsRootPanel : public GUI_RootPanel {
public:
    /// Titles of the editors by field direction; a fourth or later matrix has none.
    static constexpr unsigned long mLabelsLength = 3;
    static const std::string mLabels[mLabelsLength];

    static VTG_PolarizationsRootPanel* New(GUI_ParentWindow& parent,
                                           COM_Array<LA_RealMatrix>* polarizations) {
        return new VTG_PolarizationsRootPanel(parent, polarizations);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// Every editor shows its matrix again. When the array no longer holds as many matrices as
    /// there are editors, a new panel replaces this one on the window (this panel may be gone
    /// on return); a matrix replaced in its slot is rebound to its editor.
    void updateValues() override;
    /// The editors handle their own cells.
    void componentClicked(GUI_ActionComponent&) override {}

protected:
    VTG_PolarizationsRootPanel(GUI_ParentWindow& parent, COM_Array<LA_RealMatrix>* polarizations);
    ~VTG_PolarizationsRootPanel() override;

    void initComponents();

    /// The edited array, with one counted reference (the array does not know the panel), so
    /// that a change of its size is seen; null when none was given.
    COM_Array<LA_RealMatrix>* mPolarizations = nullptr;
};
