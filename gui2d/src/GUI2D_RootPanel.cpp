// GUI2D_RootPanel: the plot window's panel tree: one layout, one plotter.
#include "GUI2D_RootPanel.h"

#include "GUI2D_Plotter.h"
#include "GUI_RootHBoxLayout.h"

GUI2D_RootPanel::GUI2D_RootPanel() {
    setType("GUI2D_RootPanel");
    initComponents();
}

GUI2D_RootPanel::GUI2D_RootPanel(GUI_ParentWindow& window) : GUI_RootPanel(window) {
    setType("GUI2D_RootPanel");
    initComponents();
}

void GUI2D_RootPanel::initComponents() {
    GUI_RootHBoxLayout* layout = GUI_RootHBoxLayout::New(*this);
    GUI2D_Plotter* plotter = GUI2D_Plotter::New(*this);
    layout->addPanel(*plotter);
    mDrawPanelIndex = 0;
    // The panel holds the layout and, as its child panel, the plotter.
    plotter->Delete();
    layout->Delete();
}

GUI2D_DrawPanel* GUI2D_RootPanel::getDrawPanel() const {
    // An index that reads as negative is no index at all.
    if (static_cast<std::int32_t>(mDrawPanelIndex) < 0 || mDrawPanelIndex >= mChildren->size())
        return nullptr;
    return dynamic_cast<GUI2D_DrawPanel*>(mChildren->get(mDrawPanelIndex));
}
