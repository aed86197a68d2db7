// VTG_PhysicalDataPanel: the medium, field and atom boxes in rows 0 to 2.
#include "VTG_PhysicalDataPanel.h"

#include "GUI_RootGridLayout.h"

VTG_PhysicalDataPanel::VTG_PhysicalDataPanel() {
    setType("VTG_PhysicalDataPanel");
    initComponents();
}

VTG_PhysicalDataPanel::VTG_PhysicalDataPanel(GUI_ParentPanel& panel) : GUI_FramePanel(panel) {
    setType("VTG_PhysicalDataPanel");
    initComponents();
}

void VTG_PhysicalDataPanel::initComponents() {
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*this, 3, 1, 11, 6);
    grid->Delete();
    resize(sizeHint());
}
