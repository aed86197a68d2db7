// VTG_RootDataPanel: one horizontal layout holding the tab panel.
#include "VTG_RootDataPanel.h"

#include "GUI_RootHBoxLayout.h"
#include "VTG_DataPanel.h"

// Both constructors set the type name, then build the same content: a tab panel inside one
// horizontal layout.
VTG_RootDataPanel::VTG_RootDataPanel() {
    setType("VTG_RootDataPanel");
    initComponents();
}

VTG_RootDataPanel::VTG_RootDataPanel(GUI_ParentWindow& win) : GUI_RootPanel(win) {
    setType("VTG_RootDataPanel");
    initComponents();
}

void VTG_RootDataPanel::initComponents() {
    GUI_RootHBoxLayout* layout = GUI_RootHBoxLayout::New(*this);
    VTG_DataPanel* tabs = VTG_DataPanel::New(*this);
    // The tabs join the layout before Delete() is called on either pointer.
    layout->addPanel(*tabs);
    tabs->Delete();
    layout->Delete();
}
