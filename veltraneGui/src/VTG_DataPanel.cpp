// VTG_DataPanel: the two data pages as tabs, each attached before its boxes are built.
#include "VTG_DataPanel.h"

#include "VTG_NumericalDataPanel.h"
#include "VTG_PhysicalDataPanel.h"

VTG_DataPanel::VTG_DataPanel() {
    setType("VTG_DataPanel");
    initComponents();
}

VTG_DataPanel::VTG_DataPanel(GUI_ParentPanel& parent) : GUI_TabPanel(parent) {
    setType("VTG_DataPanel");
    initComponents();
}

void VTG_DataPanel::initComponents() {
    VTG_PhysicalDataPanel* physical = VTG_PhysicalDataPanel::New(*this);
    insertPanel(*physical, translate("Physical Data"));
    physical->Delete();
    VTG_NumericalDataPanel* numerical = VTG_NumericalDataPanel::New(*this);
    insertPanel(*numerical, translate("Numerical Data"));
    numerical->Delete();
}
