// VTG_NumericalDataPanel: the medium, field and Bloch boxes in rows 0 to 2.
#include "VTG_NumericalDataPanel.h"

#include "GUI_RootGridLayout.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_NumericalDataMilieuPanel.h"

// Serves as a container only: both constructors build the same column of boxes through
// initComponents, and each box reads and commits its own values, so no model data passes through
// here.
VTG_NumericalDataPanel::VTG_NumericalDataPanel() {
    setType("VTG_NumericalDataPanel");
    initComponents();
}

VTG_NumericalDataPanel::VTG_NumericalDataPanel(GUI_ParentPanel& panel) : GUI_FramePanel(panel) {
    setType("VTG_NumericalDataPanel");
    initComponents();
}

void VTG_NumericalDataPanel::initComponents() {
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*this, 3, 1, 22, 6);
    VTG_NumericalDataMilieuPanel* milieu = VTG_NumericalDataMilieuPanel::New(*this);
    grid->addPanel(*milieu, 0, 0);
    // Released only after addPanel, once the grid has the box; the two boxes below follow the same
    // order.
    milieu->Delete();
    VTG_NumericalDataMaxwellPanel* maxwell = VTG_NumericalDataMaxwellPanel::New(*this);
    grid->addPanel(*maxwell, 1, 0);
    maxwell->Delete();
    VTG_NumericalDataBlochPanel* bloch = VTG_NumericalDataBlochPanel::New(*this);
    grid->addPanel(*bloch, 2, 0);
    bloch->Delete();
    grid->Delete();
    // Comes last so that the size hint is asked for with the three boxes in place.
    resize(sizeHint());
}
