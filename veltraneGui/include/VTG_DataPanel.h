// VTG_DataPanel: the tab panel of the parameters window: the physical-data page
// first, the numerical-data page second.
#pragma once

#include "GUI_TabPanel.h"

class VTG_DataPanel : public GUI_TabPanel {
public:
    static VTG_DataPanel* New() { return new VTG_DataPanel(); }
    static VTG_DataPanel* New(GUI_ParentPanel& parent) { return new VTG_DataPanel(parent); }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

protected:
    VTG_DataPanel();
    explicit VTG_DataPanel(GUI_ParentPanel& parent);
    ~VTG_DataPanel() override = default;

    void initComponents();
};
