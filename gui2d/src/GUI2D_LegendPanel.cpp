// GUI2D_LegendPanel: the two exclusive switches and the list of the plot's curves.
#include "GUI2D_LegendPanel.h"

#include "COM_Integer.h"
#include "GUI2D_Curve.h"
#include "GUI2D_CurvesSelectionPanel.h"
#include "GUI2D_Plotter.h"
#include "GUI2D_Window.h"
#include "GUI_CheckBox.h"
#include "GUI_ChildWindow.h"
#include "GUI_RootVBoxLayout.h"

// Shows two check boxes bound to flags of the plotter, and a list with one entry per curve. The
// plotter is not stored: building, refreshing and click handling each look it up again through
// findPlotter, and leave the plot alone when there is none. A click writes the flags in the
// plotter, then updateValues copies them back to the boxes, so the plotter's flags decide what is
// shown.
GUI2D_LegendPanel::GUI2D_LegendPanel() {
    setType("GUI2D_LegendPanel");
    initComponents();
}

GUI2D_LegendPanel::GUI2D_LegendPanel(GUI_ParentWindow& window) : GUI_RootPanel(window) {
    setType("GUI2D_LegendPanel");
    initComponents();
}

// Climbs from the panel to its child window, to the plot window that is its parent, to that
// window's draw panel. A null or a different type at any step gives null, so callers must test the
// result.
GUI2D_Plotter* GUI2D_LegendPanel::findPlotter(GUI_RootPanel* root) {
    auto* window = root != nullptr ? dynamic_cast<GUI_ChildWindow*>(root->getWindow()) : nullptr;
    if (window == nullptr)
        return nullptr;
    auto* plotWindow = dynamic_cast<GUI2D_Window*>(window->getParent());
    if (plotWindow == nullptr)
        return nullptr;
    return dynamic_cast<GUI2D_Plotter*>(plotWindow->getDrawPanel());
}

std::string GUI2D_LegendPanel::curveLabel(const std::string& curve, unsigned long i,
                                          unsigned long n) {
    const std::string digits = std::to_string(i);
    const std::size_t width = std::to_string(n).size();
    // Zeros pad i to the width of n: 3 of 12 gives "03", 3 of 9 gives "3". The test keeps the
    // unsigned subtraction from wrapping when i has more digits than n.
    const std::string padding(width > digits.size() ? width - digits.size() : 0, '0');
    return curve + " " + padding + digits;
}

void GUI2D_LegendPanel::initComponents() {
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*this);
    column->setContentsMargins(5, 5, 5, 5);
    GUI_CheckBox* subTitles = GUI_CheckBox::New(*this, COMPO_VISIBLE_IN_SUBTITLES);
    subTitles->setLabel(translate("Visible in sub titles"));
    GUI_CheckBox* legend = GUI_CheckBox::New(*this, COMPO_VISIBLE_IN_LEGEND);
    legend->setLabel(translate("Visible in legend"));
    column->addToComponents(*subTitles);
    column->addToComponents(*legend);
    column->addSpacer(30);
    GUI2D_CurvesSelectionPanel* curves = GUI2D_CurvesSelectionPanel::New(*this);
    column->addPanel(*curves);

    if (GUI2D_Plotter* plotter = findPlotter(this)) {
        const COM_Array<GUI2D_Curve>& list = *plotter->getCurves();
        const unsigned long n = list.size();
        const std::string word = translate("Curve");
        for (unsigned long i = 0; i < n; ++i)
            curves->addToItems(*list.get(i), curveLabel(word, i + 1, n));
    }
    // These pointers are not used again; updateValues finds the boxes by their ids, so it must run
    // after they are made.
    subTitles->Delete();
    legend->Delete();
    curves->Delete();
    column->Delete();
    updateValues();
}

void GUI2D_LegendPanel::updateValues() {
    GUI2D_Plotter* plotter = findPlotter(this);
    if (plotter == nullptr)
        return;
    // componentClicked relies on this call to redraw the plot after it changes a flag.
    plotter->update();
    if (auto* legend = dynamic_cast<GUI_ActionComponent*>(getComponent(COMPO_VISIBLE_IN_LEGEND)))
        legend->setValue(plotter->mLegendsPrinted ? "1" : "0");
    if (auto* subTitles =
            dynamic_cast<GUI_ActionComponent*>(getComponent(COMPO_VISIBLE_IN_SUBTITLES)))
        subTitles->setValue(plotter->mSubTitlesPrinted ? "1" : "0");
    GUI_ParentPanel::updateValues();
    update();
}

void GUI2D_LegendPanel::componentClicked(GUI_ActionComponent& component) {
    GUI2D_Plotter* plotter = findPlotter(this);
    if (plotter == nullptr)
        return;
    const bool on = COM_Integer::parseInt(component.getValue()) != 0;
    switch (component.getFlagId()) {
    case COMPO_VISIBLE_IN_SUBTITLES:
        plotter->mSubTitlesPrinted = on;
        // Only switching on clears the other flag, so both may be off but a click never leaves
        // both on.
        if (on)
            plotter->mLegendsPrinted = false;
        break;
    case COMPO_VISIBLE_IN_LEGEND:
        plotter->mLegendsPrinted = on;
        if (on)
            plotter->mSubTitlesPrinted = false;
        break;
    default:
        break;
    }
    updateValues();
}
