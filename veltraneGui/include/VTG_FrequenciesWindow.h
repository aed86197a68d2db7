// VTG_FrequenciesWindow: the detail window of the atoms' energy levels: the level count, the list
// of Bloch equations with their level frequencies, and the Gaussian generation of the
// frequencies of an inhomogeneously broadened medium. A child of the parameters window.
#pragma once

#include "COM_Array.h"
#include "GUI_ChildWindow.h"

class VT_Bloch;

class VTG_FrequenciesWindow : public GUI_ChildWindow {
public:
    static VTG_FrequenciesWindow* New(GUI_ParentWindow& parent, bool isExternalWindow,
                                      const COM_Array<VT_Bloch>* blochs) {
        return new VTG_FrequenciesWindow(parent, isExternalWindow, blochs);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentWindow::resetInverseAgregatedObjects();
    }

protected:
    /// blochs: the problem's equations, listed once; must not be null.
    VTG_FrequenciesWindow(GUI_ParentWindow& parent, bool isExternalWindow,
                          const COM_Array<VT_Bloch>* blochs);
    ~VTG_FrequenciesWindow() override = default;
};
