// VTG_PhysicalDataPanel: the medium box in row 0, the field box in row 1 and the atom box in
// row 2.
#include "VTG_PhysicalDataPanel.h"

#include "GUI_RootGridLayout.h"
#include "VTG_PhysicalDataBlochPanel.h"
#include "VTG_PhysicalDataMaxwellPanel.h"
#include "VTG_PhysicalDataMilieuPanel.h"

// Stacks the editors of the medium, the field and the atom in a single column. Both constructors
// end in initComponents, which does all the building.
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
    VTG_PhysicalDataMilieuPanel* milieu = VTG_PhysicalDataMilieuPanel::New(*this);
    // The grid must take the box before Delete gives up the creating reference; the other two
    // boxes follow the same order.
    grid->addPanel(*milieu, 0, 0);
    milieu->Delete();
    VTG_PhysicalDataMaxwellPanel* maxwell = VTG_PhysicalDataMaxwellPanel::New(*this);
    grid->addPanel(*maxwell, 1, 0);
    maxwell->Delete();
    VTG_PhysicalDataBlochPanel* bloch = VTG_PhysicalDataBlochPanel::New(*this);
    grid->addPanel(*bloch, 2, 0);
    bloch->Delete();
    grid->Delete();
    // The hint is asked for once all three boxes are placed, so that it takes them into account.
    resize(sizeHint());
}
