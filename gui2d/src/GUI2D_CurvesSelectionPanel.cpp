// GUI2D_CurvesSelectionPanel: the list side of the legends dialog.
#include "GUI2D_CurvesSelectionPanel.h"

#include "GUI2D_Curve.h"
#include "GUI2D_CurveItemPanel.h"

// Feeds a selection panel with curves: one factory makes a curve and its numbered default label,
// the other makes the item panel for it.
GUI2D_CurvesSelectionPanel::GUI2D_CurvesSelectionPanel() {
    setType("GUI2D_CurvesSelectionPanel");
    initComponents(false, false);
}

GUI2D_CurvesSelectionPanel::GUI2D_CurvesSelectionPanel(GUI_ParentPanel& parent)
    : GUI_SelectionPanel(parent) {
    setType("GUI2D_CurvesSelectionPanel");
    initComponents(false, false);
    setLineWidth(1);
    setLabel(translate("Curves"));
}

COM_Object* GUI2D_CurvesSelectionPanel::NewItem(std::string& label) {
    // The number is the current count plus one: with two objects present the label ends in 3.
    label = translate("Curve") + " " + std::to_string(getObjectsNumber() + 1);
    return GUI2D_Curve::New();
}

GUI_ItemPanel* GUI2D_CurvesSelectionPanel::NewItemPanel() {
    return GUI2D_CurveItemPanel::New(*this);
}
