// GUI2D_CurveItemPanel: the curve editor of the legends dialog.
#include "GUI2D_CurveItemPanel.h"

#include "COM_Color.h"
#include "COM_Integer.h"
#include "GUI2D_Curve.h"
#include "GUI2D_LegendPanel.h"
#include "GUI2D_Plotter.h"
#include "GUI_ColorButton.h"
#include "GUI_HBoxLayout.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_RadioButton.h"
#include "GUI_RootVBoxLayout.h"

#include <QColor>
#include <QFontMetrics>

#include <vector>

// Edits the name, colour and visibility of the curve held in mItem. initComponents() builds one
// row per property; updateValues() copies the curve into the fields, and componentClicked()
// carries an edit back into the curve and updates the plotter. The COMPO_ ids tie both directions
// to the same fields. Without a curve in mItem, both methods return early.
GUI2D_CurveItemPanel::GUI2D_CurveItemPanel() {
    setType("GUI2D_CurveItemPanel");
    initComponents();
}

GUI2D_CurveItemPanel::GUI2D_CurveItemPanel(GUI_SelectionPanel& parent) : GUI_ItemPanel(parent) {
    setType("GUI2D_CurveItemPanel");
    initComponents();
}

void GUI2D_CurveItemPanel::initComponents() {
    setLineWidth(1);
    setLabel(translate("Curve"));
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*this);
    const int margin = QFontMetrics(font()).height();
    column->setContentsMargins(margin, margin, margin, margin);
    // Collects the objects created here so that their creation references are dropped together,
    // after the last row has been filled.
    std::vector<COM_Object*> made{column};

    GUI_HBoxLayout* nameRow = GUI_HBoxLayout::New();
    column->addToChildren(*nameRow);
    GUI_Label* nameLabel = GUI_Label::New(this, translate("Name"));
    GUI_LineEdit* name = GUI_LineEdit::New(*this, COMPO_NAME);
    name->setMinimumSize(100, 0);
    name->setMaximumSize(100, 20);
    name->setEnabled(true);
    nameRow->addToComponents(*nameLabel);
    nameRow->addToComponents(*name);
    nameRow->addSpacer(30);

    GUI_HBoxLayout* colorRow = GUI_HBoxLayout::New();
    column->addToChildren(*colorRow);
    GUI_Label* colorLabel = GUI_Label::New(this, translate("Color"));
    GUI_ColorButton* color = GUI_ColorButton::New(*this, COMPO_COLOR);
    color->setMaximumSize(100, 20);
    color->setValue("#ffaa7f");
    colorRow->addToComponents(*colorLabel);
    colorRow->addToComponents(*color);
    colorRow->addSpacer(30);

    GUI_HBoxLayout* visibleRow = GUI_HBoxLayout::New();
    column->addToChildren(*visibleRow);
    GUI_RadioButton* visible = GUI_RadioButton::New(*this, COMPO_VISIBLE);
    visible->setLabel(translate("Visible"));
    visibleRow->addToComponents(*visible);
    visibleRow->addSpacer(30);

    made.insert(made.end(),
                {nameRow, nameLabel, name, colorRow, colorLabel, color, visibleRow, visible});
    // The layouts keep what they place.
    for (COM_Object* object : made)
        object->Delete();
    // Disabling must come before the update: updateValues() enables the panel again when mItem
    // holds a curve, and otherwise leaves it disabled.
    setEnabled(false);
    updateValues();
}

void GUI2D_CurveItemPanel::updateValues() {
    // The cast gives null for an unset item and for one of another type; the fields and the
    // enabled state then stay as they were.
    auto* curve = dynamic_cast<GUI2D_Curve*>(mItem);
    if (curve == nullptr)
        return;
    setEnabled(true);
    if (auto* name = dynamic_cast<GUI_ActionComponent*>(getComponent(COMPO_NAME)))
        name->setValue(curve->mName);
    // A curve without a colour (one not taken from a plot) shows black, as it would be drawn.
    if (auto* color = dynamic_cast<GUI_ActionComponent*>(getComponent(COMPO_COLOR))) {
        const COM_Color* c = curve->mColor;
        const QColor shown =
            c != nullptr ? QColor(c->getRed(), c->getGreen(), c->getBlue()) : QColor(Qt::black);
        // QColor::name() gives the "#rrggbb" form, so pure red is passed as "#ff0000".
        color->setValue(toTString(shown.name()));
    }
    if (auto* visible = dynamic_cast<GUI_ActionComponent*>(getComponent(COMPO_VISIBLE)))
        visible->setValue(curve->mIsShown ? "1" : "0");
    GUI_ParentPanel::updateValues();
    update();
}

void GUI2D_CurveItemPanel::componentClicked(GUI_ActionComponent& component) {
    auto* curve = dynamic_cast<GUI2D_Curve*>(mItem);
    if (curve == nullptr)
        return;
    const std::string value = component.getValue();
    switch (component.getFlagId()) {
    case COMPO_NAME:
        curve->mName = value;
        break;
    case COMPO_COLOR: {
        const QColor chosen(toQString(value));
        // Text that QColor cannot parse leaves the curve's present colour in place.
        if (chosen.isValid()) {
            COM_Color* color = COM_Color::New(chosen.red(), chosen.green(), chosen.blue(), 255);
            curve->setColor(*color);
            // The curve took its own reference in setColor(), so the creation reference is dropped
            // here.
            color->Delete();
        }
        break;
    }
    case COMPO_VISIBLE:
        // Matches the "1" and "0" that updateValues() writes; a nonzero number shows the curve.
        curve->mIsShown = COM_Integer::parseInt(value) != 0;
        break;
    default:
        break;
    }
    // The edit is already stored in the curve, so without a plotter just the repaint is skipped.
    if (GUI2D_Plotter* plotter = GUI2D_LegendPanel::findPlotter(getRoot()))
        plotter->update();
}
