// VTG_CaptorItemPanel: layout of the captor editor, the refresh from the shown captor and the
// write-backs of its switches and Bloch equation choice.
#include "VTG_CaptorItemPanel.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI_ActionComponent.h"
#include "GUI_GridLayout.h"
#include "GUI_HBoxLayout.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_MatrixPanel.h"
#include "GUI_RadioButton.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_SelectionPanel.h"
#include "GUI_SpinBox.h"
#include "LA_IntegerMatrix.h"
#include "LA_RealVector.h"
#include "VTG_Captor.h"
#include "VTG_DataFields.h"

#include <QFontMetrics>

#include <string>
#include <vector>

// Shows one captor and writes the user's choices back to it. The widgets are built once, disabled,
// and updateValues fills them whenever the current item is a captor. Clicks come back through
// componentClicked, which changes the captor's switches or its chosen Bloch equation and swaps the
// displayed selection matrix. The spin box counts equations from 1 while the captor stores an
// index from 0, so every crossing between them adds or subtracts 1.
VTG_CaptorItemPanel::VTG_CaptorItemPanel(GUI_SelectionPanel& parent) : GUI_ItemPanel(parent) {
    setType("VTG_CaptorItemPanel");
    initComponents();
}

void VTG_CaptorItemPanel::initComponents() {
    const int h = QFontMetrics(font()).height();
    setLineWidth(1);
    setLabel(translate("Captor"));

    GUI_RootVBoxLayout* root = GUI_RootVBoxLayout::New(*this);
    root->setContentsMargins(h, h, h, h);
    // Collects each created object so that the creator's references can be dropped together at the
    // end, once everything has been placed.
    std::vector<COM_Object*> made{root};

    GUI_GridLayout* grid = GUI_GridLayout::New(3, 3, 6);
    const struct {
        const char* text;
        unsigned char id;
    } places[] = {{"Position", COMPO_POSITION},
                  {"Relative Position", COMPO_RELATIVE_POSITION},
                  {"Location", COMPO_LOCATION}};
    int row = 0;
    for (const auto& place : places) {
        GUI_Label* label = GUI_Label::New(this, translate(place.text));
        GUI_LineEdit* edit = GUI_LineEdit::New(*this, place.id);
        // These three fields only display values: componentClicked has no case for them.
        edit->setEnabled(false);
        grid->addToComponents(*label, row, 0);
        grid->addToComponents(*edit, row, 1);
        made.insert(made.end(), {label, edit});
        ++row;
    }
    grid->addSpacer(30, 0, 0, 2);
    root->addToChildren(*grid);
    made.push_back(grid);

    GUI_HBoxLayout* switches = GUI_HBoxLayout::New();
    GUI_RadioButton* ex = GUI_RadioButton::New(*this, COMPO_Ex);
    ex->setLabel(translate("Show Ex"));
    GUI_RadioButton* ey = GUI_RadioButton::New(*this, COMPO_Ey);
    ey->setLabel(translate("Show Ey"));
    switches->addToComponents(*ex);
    switches->addSpacer(10);
    switches->addToComponents(*ey);
    switches->addSpacer(10);
    root->addToChildren(*switches);
    made.insert(made.end(), {switches, ex, ey});

    GUI_HBoxLayout* blochRow = GUI_HBoxLayout::New();
    GUI_Label* blochLabel = GUI_Label::New(this, translate("Show Density of Bloch Equation"));
    GUI_SpinBox* bloch = GUI_SpinBox::New(*this, COMPO_BLOCH_NUMBER);
    bloch->setMinimumSize(50, 20);
    bloch->setMaximumSize(50, 20);
    // A provisional range; updateValues replaces the maximum with the captor's number of
    // equations.
    bloch->setRange(1, 10);
    bloch->setValue(1);
    blochRow->addToComponents(*blochLabel);
    blochRow->addToComponents(*bloch);
    blochRow->addSpacer(30);
    root->addToChildren(*blochRow);
    made.insert(made.end(), {blochRow, blochLabel, bloch});

    // The editor starts on a placeholder; every shown captor gives it its own selection.
    GUI_HBoxLayout* matrixRow = GUI_HBoxLayout::New();
    LA_IntegerMatrix* placeholder = LA_IntegerMatrix::New(1, 1);
    // This panel is the one getMatrixPanel later fetches as child 0.
    auto* matrix = GUI_MatrixPanel<std::uint32_t>::New(*this, *placeholder, false);
    placeholder->Delete();
    matrix->setCheckedMatrix(true, translate("shown"));
    matrix->setColumnsResizabled(true);
    matrixRow->addPanel(*matrix);
    root->addToChildren(*matrixRow);
    made.insert(made.end(), {matrixRow, matrix});

    // The layouts and the panel keep what they place.
    for (COM_Object* object : made)
        object->Delete();

    // The editor stays disabled until updateValues finds a captor and enables it.
    GUI_FramePanel::setEnabled(false);
    updateValues();
}

// Null when no item is set or the item is of another type; callers treat both cases as nothing to
// show or store.
VTG_Captor* VTG_CaptorItemPanel::getCaptor() const {
    return dynamic_cast<VTG_Captor*>(mItem);
}

// Depends on the matrix panel being the first child. If another panel were created before it, the
// cast would give null and the selection would no longer be shown or changed.
GUI_MatrixPanel<std::uint32_t>* VTG_CaptorItemPanel::getMatrixPanel() const {
    return dynamic_cast<GUI_MatrixPanel<std::uint32_t>*>(getChild(0));
}

// An index without a matrix resets the editor, so the selection of a previously shown captor does
// not remain visible.
void VTG_CaptorItemPanel::showSelection(VTG_Captor& captor, unsigned long k) const {
    GUI_MatrixPanel<std::uint32_t>* matrix = getMatrixPanel();
    if (matrix == nullptr)
        return;
    if (LA_IntegerMatrix* selection = captor.getShowRho(k))
        matrix->setMatrix(*selection);
    else
        matrix->resetMatrix();
}

void VTG_CaptorItemPanel::updateValues() {
    VTG_Captor* captor = getCaptor();
    if (captor == nullptr)
        return;
    // The spin box reports the changes made below as a user's choice: the captor's own choice
    // is read first and shown last, so that a maximum that clamps the box cannot change it.
    const unsigned long last = captor->mLastIndex;
    setEnabled(true);

    auto show = [this](unsigned char id, const std::string& text) {
        VTG_DataFields::show(*this, id, text);
    };
    auto disable = [this](unsigned char id) {
        if (GUI_ActionComponent* component = VTG_DataFields::find(*this, id))
            component->setEnabled(false);
    };
    show(COMPO_POSITION, captor->getPosition()->toString());
    // Stored as a fraction and shown as a percentage: 0.25 appears as 25.
    show(COMPO_RELATIVE_POSITION, COM_Real::toString(100.0 * captor->getRelativePosition(), 8, 6));
    show(COMPO_LOCATION, std::to_string(captor->getLocation()));

    // A component the captor's result files do not hold is never plotted.
    if (captor->getEDimension() == 0) {
        disable(COMPO_Ex);
        // Cleared in the captor itself, not just in the widget, and before the show call below,
        // which reads the flag back.
        captor->setEx(false);
    }
    show(COMPO_Ex, captor->isEx() ? "1" : "0");
    // Ey needs two components: with a dimension of 1, Ex keeps its setting while Ey is switched
    // off.
    if (captor->getEDimension() < 2) {
        disable(COMPO_Ey);
        captor->setEy(false);
    }
    show(COMPO_Ey, captor->isEy() ? "1" : "0");

    const unsigned long equations = captor->getBlochEquationsNumber();
    if (auto* bloch = dynamic_cast<GUI_SpinBox*>(VTG_DataFields::find(*this, COMPO_BLOCH_NUMBER))) {
        // Suppose the box still shows 5 from another captor, and this one has 3 equations and last
        // = 0. The new maximum turns 5 into 3, and componentClicked stores index 2 for it. Setting
        // the value to 1 and then writing last back restores index 0.
        bloch->setMaximum(static_cast<int>(equations));
        bloch->setValue(static_cast<int>(last + 1));
        captor->mLastIndex = last;
        // A single equation leaves nothing to choose.
        if (equations == 1)
            bloch->setEnabled(false);
    }
    // Done after the index has been restored, so the matrix matches the number in the box even if
    // intermediate reports displayed another one.
    showSelection(*captor, captor->mLastIndex);

    GUI_ItemPanel::updateValues();
}

// Also reached while updateValues is changing the widgets, not just on user actions, so a case
// must not assume that the value was typed.
void VTG_CaptorItemPanel::componentClicked(GUI_ActionComponent& component) {
    VTG_Captor* captor = getCaptor();
    if (captor == nullptr)
        return;
    const std::string text = component.getValue();
    switch (component.getFlagId()) {
    case COMPO_Ex:
        captor->setEx(COM_Integer::parseInt(text) != 0);
        break;
    case COMPO_Ey:
        captor->setEy(COM_Integer::parseInt(text) != 0);
        break;
    case COMPO_BLOCH_NUMBER:
        // Without a matrix panel the choice is not stored either, which keeps the stored index and
        // the displayed matrix together.
        if (getMatrixPanel() != nullptr) {
            // Signed on purpose: a text of 0 gives -1, which the next test rejects before the cast
            // could turn it into a huge index. With 3 equations, texts 1 to 3 are accepted as
            // indices 0 to 2.
            const long b = static_cast<long>(COM_Integer::parseInt(text)) - 1;
            if (b >= 0 && static_cast<unsigned long>(b) < captor->getBlochEquationsNumber()) {
                captor->mLastIndex = static_cast<unsigned long>(b);
                showSelection(*captor, captor->mLastIndex);
            }
        }
        break;
    default:
        break;
    }
}
