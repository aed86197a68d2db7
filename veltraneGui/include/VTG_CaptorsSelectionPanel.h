// VTG_CaptorsSelectionPanel: the captor list of the visualisation window: the captors of the
// last run by label on the left, the editor of the selected one (VTG_CaptorItemPanel) on the
// right. Captors are added by the visualisation panel only; the list has no Add or Delete.
#pragma once

#include "GUI_SelectionPanel.h"

#include <string>

class VTG_CaptorsSelectionPanel : public GUI_SelectionPanel {
    Q_OBJECT

public:
    static VTG_CaptorsSelectionPanel* New() { return new VTG_CaptorsSelectionPanel(); }
    static VTG_CaptorsSelectionPanel* New(GUI_ParentPanel& parent) {
        return new VTG_CaptorsSelectionPanel(parent);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// A default captor, owned by the caller, labelled "Captor n" with n the number of listed
    /// captors plus one.
    COM_Object* NewItem(std::string& label) override;
    /// The captor editor, owned by the caller with one reference.
    GUI_ItemPanel* NewItemPanel() override;

protected:
    VTG_CaptorsSelectionPanel();
    /// Framed with line width 1 and titled "Captors".
    explicit VTG_CaptorsSelectionPanel(GUI_ParentPanel& parent);
    ~VTG_CaptorsSelectionPanel() override = default;
};
