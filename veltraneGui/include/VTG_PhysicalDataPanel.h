// VTG_PhysicalDataPanel: the physical-data page: the medium, field and atom boxes
// stacked top to bottom.
#pragma once

#include "GUI_FramePanel.h"

// Gathers the boxes in a frame panel made with or without a parent; the ids of open detail windows
// are kept by the medium and atom boxes, not here.
class VTG_PhysicalDataPanel : public GUI_FramePanel {
public:
    static VTG_PhysicalDataPanel* New() { return new VTG_PhysicalDataPanel(); }
    static VTG_PhysicalDataPanel* New(GUI_ParentPanel& panel) {
        return new VTG_PhysicalDataPanel(panel);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

protected:
    VTG_PhysicalDataPanel();
    explicit VTG_PhysicalDataPanel(GUI_ParentPanel& panel);
    // Protected like the constructors: outside code gets a panel through New and cannot delete it
    // through this type.
    ~VTG_PhysicalDataPanel() override = default;

    void initComponents();
};
