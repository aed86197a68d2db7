// VTG_RootDataPanel: the root panel of the parameters window, holding the tab panel
// of the data pages.
#pragma once

#include "GUI_RootPanel.h"

class VTG_RootDataPanel : public GUI_RootPanel {
public:
    /// Id constant of the tab panel; no component carries it.
    static constexpr unsigned char DATA_PANEL = 0;

    static VTG_RootDataPanel* New() { return new VTG_RootDataPanel(); }
    static VTG_RootDataPanel* New(GUI_ParentWindow& win) { return new VTG_RootDataPanel(win); }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

protected:
    VTG_RootDataPanel();
    explicit VTG_RootDataPanel(GUI_ParentWindow& win);
    ~VTG_RootDataPanel() override = default;

    void initComponents();
};
