// VTG_PolarizationsWindow: the detail window of the atoms' dipole matrices, one editor per field
// direction, side by side. A child of the parameters window.
#pragma once

#include "COM_Array.h"
#include "GUI_ChildWindow.h"

class LA_RealMatrix;

class VTG_PolarizationsWindow : public GUI_ChildWindow {
public:
    static VTG_PolarizationsWindow* New(GUI_ParentWindow& parent, bool isExternalWindow,
                                        COM_Array<LA_RealMatrix>* polarizations) {
        return new VTG_PolarizationsWindow(parent, isExternalWindow, polarizations);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentWindow::resetInverseAgregatedObjects();
    }

protected:
    /// polarizations: the class-wide dipole matrices; must not be null.
    VTG_PolarizationsWindow(GUI_ParentWindow& parent, bool isExternalWindow,
                            COM_Array<LA_RealMatrix>* polarizations);
    ~VTG_PolarizationsWindow() override = default;
};
