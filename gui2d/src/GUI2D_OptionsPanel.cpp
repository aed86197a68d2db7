// GUI2D_OptionsPanel: the grid of the options dialog and the writing of each setting.
#include "GUI2D_OptionsPanel.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI2D_DrawPanel.h"
#include "GUI2D_Window.h"
#include "GUI_ChildWindow.h"
#include "GUI_ColorButton.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_NumberField.h"
#include "GUI_RadioButton.h"
#include "GUI_RootGridLayout.h"
#include "GUI_SpinBox.h"

#include <QColor>
#include <QPalette>

#include <cstdio>
#include <vector>

namespace {
/// The colour buttons start in this colour until they show the panel's.
const char* const START_COLOR = "#ffaa7f";

// QColor::name gives "#rrggbb" without alpha, so red 255, green 170, blue 127 becomes "#ffaa7f".
// componentClicked can build a QColor from the same form.
std::string colorName(const QColor& color) {
    return GUI_Object::toTString(color.name());
}
} // namespace

// Builds the controls without filling them from a draw panel; the colour buttons keep START_COLOR
// until updateValues finds one.
GUI2D_OptionsPanel::GUI2D_OptionsPanel() {
    setType("GUI2D_OptionsPanel");
    initComponents();
}

GUI2D_OptionsPanel::GUI2D_OptionsPanel(GUI_ParentWindow& window) : GUI_RootPanel(window) {
    setType("GUI2D_OptionsPanel");
    initComponents();
    // Comes after initComponents because show finds each control by its id.
    updateValues();
}

// Goes from the child window to its parent plot window and takes that window's draw panel. Null
// when either is of another type; updateValues and componentClicked then do nothing.
GUI2D_DrawPanel* GUI2D_OptionsPanel::getDrawPanel() const {
    auto* window = dynamic_cast<GUI_ChildWindow*>(mWindow);
    if (window == nullptr)
        return nullptr;
    auto* plotWindow = dynamic_cast<GUI2D_Window*>(window->getParent());
    return plotWindow != nullptr ? plotWindow->getDrawPanel() : nullptr;
}

// Lays out 13 rows by 6 columns. Columns 0 and 1 hold a label and its control on every row;
// columns 2 to 5 hold the text colours and print switches on rows 3 to 6 only.
void GUI2D_OptionsPanel::initComponents() {
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*this, 13, 6, 5, 5);
    // Collects each object made here so that its reference is given up once, at the end, when
    // everything has been placed. A new control must be both placed in the grid and added to this
    // list.
    std::vector<COM_Object*> made{grid};
    auto label = [&](const char* text, int row, int col) {
        GUI_Label* l = GUI_Label::New(this, translate(text));
        grid->addToComponents(*l, row, col);
        made.push_back(l);
    };
    const char* const firstColumn[] = {"Pan X",
                                       "Pan Y",
                                       "Number of Scale Digits",
                                       "Zoom Factor",
                                       "Title",
                                       "X Label",
                                       "Y Label",
                                       "Orthonormal Axes",
                                       "Axes Color",
                                       "Grid Color",
                                       "Background Color",
                                       "Border Color",
                                       "Border Line Color"};
    for (int row = 0; row < 13; ++row)
        label(firstColumn[row], row, 0);

    const std::pair<unsigned char, int> spins[] = {
        {COMPO_SB_PANX, 1000}, {COMPO_SB_PANY, 1000}, {COMPO_SB_DIGIT, 24}};
    // Runs on through the blocks below: spin boxes take rows 0 to 2, line edits 3 to 6, the
    // orthonormal switch 7 and the colour buttons 8 to 12. The ids must therefore stay in the
    // order of firstColumn, or a control lands beside another one's label.
    int row = 0;
    for (const auto& [id, max] : spins) {
        GUI_SpinBox* spin = GUI_SpinBox::New(*this, id);
        const int width = id == COMPO_SB_DIGIT ? 30 : 50;
        spin->setMinimumSize(width, 20);
        spin->setMaximumSize(width, 20);
        spin->setRange(0, max);
        grid->addToComponents(*spin, row++, 1);
        made.push_back(spin);
    }
    for (unsigned char id : {COMPO_LE_ZOOM, COMPO_LE_TITLE, COMPO_LE_XLABEL, COMPO_LE_YLABEL}) {
        GUI_LineEdit* field = GUI_LineEdit::New(*this, id);
        field->setMinimumSize(100, id == COMPO_LE_ZOOM ? 20 : 0);
        field->setMaximumSize(100, 20);
        grid->addToComponents(*field, row++, 1);
        made.push_back(field);
    }
    auto radio = [&](unsigned char id, int r, int col) {
        GUI_RadioButton* button = GUI_RadioButton::New(*this, id);
        grid->addToComponents(*button, r, col);
        made.push_back(button);
    };
    auto colour = [&](unsigned char id, int r, int col) {
        GUI_ColorButton* button = GUI_ColorButton::New(*this, id);
        button->setMaximumSize(50, 20);
        button->setValue(START_COLOR);
        grid->addToComponents(*button, r, col);
        made.push_back(button);
    };
    radio(COMPO_RB_ORTHO, row++, 1);
    for (unsigned char id : {COMPO_BUTTON_AXE, COMPO_BUTTON_GRID, COMPO_BUTTON_BACKGROUND,
                             COMPO_BUTTON_BORDER, COMPO_BUTTON_BORDER_LINE})
        colour(id, row++, 1);

    // The four arrays below are parallel: index i describes the same text in each and goes to row
    // 3 + i. For i = 2, row 5 gets "X Label Color", its button, "Print X Label" and its switch, on
    // the same row as the "X Label" field.
    const char* const colourLabels[] = {"Scale Color", "Title Color", "X Label Color",
                                        "Y Label Color"};
    const unsigned char colourIds[] = {COMPO_BUTTON_SCALE, COMPO_BUTTON_TITLE, COMPO_BUTTON_XLABEL,
                                       COMPO_BUTTON_YLABEL};
    const char* const printLabels[] = {"Print Scale", "Print Title", "Print X Label",
                                       "Print Y Label"};
    const unsigned char printIds[] = {COMPO_RB_SCALE, COMPO_RB_TITLE, COMPO_RB_XLABEL,
                                      COMPO_RB_YLABEL};
    for (int i = 0; i < 4; ++i)
        label(colourLabels[i], 3 + i, 2);
    for (int i = 0; i < 4; ++i)
        colour(colourIds[i], 3 + i, 3);
    for (int i = 0; i < 4; ++i)
        label(printLabels[i], 3 + i, 4);
    for (int i = 0; i < 4; ++i)
        radio(printIds[i], 3 + i, 5);

    // The layout keeps what it places.
    for (COM_Object* object : made)
        object->Delete();
}

// Gives updateValues and componentClicked one shared mapping from button id to the panel's colour
// field, to read or write through. The background button yields null because that colour lives in
// the panel's palette, and both callers treat it apart.
QColor* GUI2D_OptionsPanel::colorMember(GUI2D_DrawPanel& panel, unsigned char id) {
    switch (id) {
    case COMPO_BUTTON_SCALE:
        return &panel.mScaleColor;
    case COMPO_BUTTON_XLABEL:
        return &panel.mXLabelColor;
    case COMPO_BUTTON_YLABEL:
        return &panel.mYLabelColor;
    case COMPO_BUTTON_TITLE:
        return &panel.mTitleColor;
    case COMPO_BUTTON_AXE:
        return &panel.mAxesColor;
    case COMPO_BUTTON_GRID:
        return &panel.mGridColor;
    case COMPO_BUTTON_BORDER:
        return &panel.mBorderColor;
    case COMPO_BUTTON_BORDER_LINE:
        return &panel.mBorderLineColor;
    default:
        return nullptr;
    }
}

// An id with no component, or with one that is not an action component, is skipped silently.
void GUI2D_OptionsPanel::show(unsigned char id, const std::string& value) {
    if (GUI_Component* component = getComponent(id))
        if (auto* action = dynamic_cast<GUI_ActionComponent*>(component))
            action->setValue(value);
}

void GUI2D_OptionsPanel::updateValues() {
    GUI2D_DrawPanel* panel = getDrawPanel();
    if (panel == nullptr)
        return;
    // Read every setting first: a spin box given a new value reports it, which writes the
    // clamped value back into the panel.
    const std::uint32_t panX = panel->mPanX;
    const std::uint32_t panY = panel->mPanY;
    const std::uint32_t digits = panel->mNbCharsAfterComa;
    // A stored pan of 1500 exceeds the box's maximum of 1000, so the box reports 1000 and
    // componentClicked stores that in the panel.
    show(COMPO_SB_PANX, std::to_string(panX));
    show(COMPO_SB_PANY, std::to_string(panY));
    show(COMPO_LE_ZOOM, COM_Real::toString(panel->mZoomFactor, 8, 6));
    show(COMPO_SB_DIGIT, std::to_string(digits));
    show(COMPO_LE_TITLE, toTString(panel->mTitle));
    show(COMPO_LE_XLABEL, toTString(panel->mXLabel));
    show(COMPO_LE_YLABEL, toTString(panel->mYLabel));
    for (unsigned char id :
         {COMPO_BUTTON_SCALE, COMPO_BUTTON_XLABEL, COMPO_BUTTON_YLABEL, COMPO_BUTTON_TITLE}) {
        // The pointer is dereferenced untested, so each id listed here and in the second colour
        // loop needs its own case in colorMember.
        show(id, colorName(*colorMember(*panel, id)));
    }
    // Reads the same palette role that componentClicked writes for the background button.
    show(COMPO_BUTTON_BACKGROUND, colorName(panel->palette().color(panel->backgroundRole())));
    for (unsigned char id :
         {COMPO_BUTTON_AXE, COMPO_BUTTON_GRID, COMPO_BUTTON_BORDER, COMPO_BUTTON_BORDER_LINE})
        show(id, colorName(*colorMember(*panel, id)));
    show(COMPO_RB_ORTHO, panel->mOrthonormee ? "1" : "0");
    show(COMPO_RB_SCALE, panel->mScalePrinted ? "1" : "0");
    show(COMPO_RB_TITLE, panel->mTitlePrinted ? "1" : "0");
    show(COMPO_RB_XLABEL, panel->mXLabelPrinted ? "1" : "0");
    show(COMPO_RB_YLABEL, panel->mYLabelPrinted ? "1" : "0");
    GUI_ParentPanel::updateValues();
    update();
}

// Writes the one setting that the component's id stands for straight into the draw panel, then
// asks for a redraw. There is no separate apply step.
void GUI2D_OptionsPanel::componentClicked(GUI_ActionComponent& component) {
    GUI2D_DrawPanel* panel = getDrawPanel();
    if (panel == nullptr)
        return;
    const unsigned char id = component.getFlagId();
    const std::string value = component.getValue();
    // Parsed for every component, even when the value is a title or a colour; only the spin box
    // and switch cases use the result.
    const std::int32_t number = COM_Integer::parseInt(value);
    const bool on = number != 0;
    // Negative numbers become 0; converting -5 directly to the unsigned type would give
    // 4294967291.
    const std::uint32_t count = number > 0 ? static_cast<std::uint32_t>(number) : 0;
    switch (id) {
    case COMPO_SB_PANX:
        panel->mPanX = count;
        break;
    case COMPO_SB_PANY:
        panel->mPanY = count;
        break;
    case COMPO_SB_DIGIT:
        panel->mNbCharsAfterComa = count;
        break;
    case COMPO_LE_ZOOM: {
        double factor = 0.0;
        // Text that is not a number, or a factor below 1, is refused and the field shows the
        // current factor again, formatted as in updateValues. So 0.5 is refused and 1 is accepted.
        if (!GUI_NumberField::realOf(component, factor) || factor < 1.0)
            component.setValue(COM_Real::toString(panel->mZoomFactor, 8, 6));
        else
            panel->mZoomFactor = factor;
        break;
    }
    case COMPO_LE_TITLE:
        panel->mTitle = toQString(value);
        break;
    case COMPO_LE_XLABEL:
        panel->mXLabel = toQString(value);
        break;
    case COMPO_LE_YLABEL:
        panel->mYLabel = toQString(value);
        break;
    case COMPO_BUTTON_BACKGROUND: {
        const QColor colour(toQString(value));
        // Text that names no colour gives an invalid QColor, and the panel then keeps its present
        // background.
        if (colour.isValid()) {
            // Works on a copy of the palette so that its other colours are kept; the change takes
            // effect only through setPalette.
            QPalette colours = panel->palette();
            colours.setColor(QPalette::Window, colour);
            // The panel's background role may differ from Window, and it is the role that
            // updateValues reads back, so both are set.
            colours.setColor(panel->backgroundRole(), colour);
            panel->setPalette(colours);
        }
        break;
    }
    case COMPO_RB_ORTHO:
        panel->setOrthonormee(on);
        break;
    case COMPO_RB_SCALE:
        panel->mScalePrinted = on;
        // Hiding the scale also gives up the margins around the plot, except 10 on the east side.
        // Showing it again changes no size here.
        if (!on) {
            panel->mNorthSize = 0;
            panel->mSouthSize = 0;
            panel->mWestSize = 0;
            panel->mEastSize = 10;
            // Has to follow the four assignments so that the area is worked out from the new
            // sizes.
            panel->updateGraphicsArea();
        }
        break;
    case COMPO_RB_TITLE:
        panel->mTitlePrinted = on;
        break;
    case COMPO_RB_XLABEL:
        panel->mXLabelPrinted = on;
        break;
    case COMPO_RB_YLABEL:
        panel->mYLabelPrinted = on;
        break;
    default:
        // The remaining colour buttons all arrive here and share one path through colorMember; an
        // invalid colour leaves the stored one as it was. An id without a colour field is only
        // reported on standard output.
        if (QColor* member = colorMember(*panel, id)) {
            const QColor colour(toQString(value));
            if (colour.isValid())
                *member = colour;
        } else {
            std::printf("action unknown !%d\n", int(id));
        }
        break;
    }
    // One redraw serves all the cases, including those where the entry was refused.
    panel->update();
}
