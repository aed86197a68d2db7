// VTG_CaptorsSelectionPanel: the captor list's frame and its two factories.
#include "VTG_CaptorsSelectionPanel.h"

#include "VTG_Captor.h"
#include "VTG_CaptorItemPanel.h"

// Supplies a selection list with new captors and with the editor that shows them, leaving the
// handling of entries to the base class.
VTG_CaptorsSelectionPanel::VTG_CaptorsSelectionPanel() {
    setType("VTG_CaptorsSelectionPanel");
    initComponents(false, false);
}

VTG_CaptorsSelectionPanel::VTG_CaptorsSelectionPanel(GUI_ParentPanel& parent)
    : GUI_SelectionPanel(parent) {
    setType("VTG_CaptorsSelectionPanel");
    initComponents(false, false);
    setLineWidth(1);
    setLabel(translate("Captors"));
}

// The label goes back through the argument, the captor through the return value. With two entries
// listed, the label ends in 3.
COM_Object* VTG_CaptorsSelectionPanel::NewItem(std::string& label) {
    label = translate("Captor") + " " + std::to_string(getObjectsNumber() + 1);
    return VTG_Captor::New();
}

GUI_ItemPanel* VTG_CaptorsSelectionPanel::NewItemPanel() {
    return VTG_CaptorItemPanel::New(*this);
}
