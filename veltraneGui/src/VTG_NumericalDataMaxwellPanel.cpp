// VTG_NumericalDataMaxwellPanel: layout, refresh and commits of the time-step count and the
// Courant number.
#include "VTG_NumericalDataMaxwellPanel.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_RootGridLayout.h"
#include "VTG_DataFields.h"
#include "VTG_DataRules.h"
#include "VTG_ModelAccess.h"
#include "VT_1DProblem.h"
#include "VT_IncidentFields.h"

#include <vector>

// Shows and commits two settings with different owners: the step count belongs to the problem, the
// Courant number to the incident fields. Both constructor and commits end in updateValues, which
// reads the two values back from the model. When no incident fields can be reached, refresh and
// commit both return without touching anything.
VTG_NumericalDataMaxwellPanel::VTG_NumericalDataMaxwellPanel(GUI_ParentPanel& parent)
    : GUI_FramePanel(parent) {
    setType("VTG_NumericalDataMaxwellPanel");
    initComponents();
    updateValues();
}

void VTG_NumericalDataMaxwellPanel::initComponents() {
    setLineWidth(1);
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*this, 2, 3, 11, 6);
    GUI_Label* timeLabel = GUI_Label::New(this, translate("Time Steps Number"));
    GUI_Label* cflLabel = GUI_Label::New(this, translate("C.F.L."));
    GUI_LineEdit* time = GUI_LineEdit::New(*this, COMPO_LE_TIME);
    GUI_LineEdit* cfl = GUI_LineEdit::New(*this, COMPO_LE_CFL);
    grid->addToComponents(*timeLabel, 0, 0);
    grid->addToComponents(*time, 0, 1);
    grid->addToComponents(*cflLabel, 1, 0);
    grid->addToComponents(*cfl, 1, 1);
    grid->addSpacer(30, 0, 0, 2);
    // The layout has taken the widgets by now; the grid itself is released last.
    for (COM_Object* object : std::vector<COM_Object*>{timeLabel, cflLabel, time, cfl, grid})
        object->Delete();
    setLabel(translate("Maxwell"));
}

void VTG_NumericalDataMaxwellPanel::updateValues() {
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this);
    VT_IncidentFields* pulse = VTG_ModelAccess::getIncidentFields(problem);
    if (pulse == nullptr)
        return;
    // The count passes through a signed 32-bit integer to become text, so it is shown as stored up
    // to 2147483647.
    VTG_DataFields::show(
        *this, COMPO_LE_TIME,
        COM_Integer::toString(static_cast<std::int32_t>(problem->getMaxTimeStepsNumber())));
    VTG_DataFields::show(*this, COMPO_LE_CFL, COM_Real::toString(pulse->getCFL(), 8, 6));
    GUI_FramePanel::updateValues();
}

void VTG_NumericalDataMaxwellPanel::componentClicked(GUI_ActionComponent& component) {
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this);
    VT_IncidentFields* pulse = VTG_ModelAccess::getIncidentFields(problem);
    if (pulse == nullptr)
        return;
    const unsigned char id = component.getFlagId();
    const std::string text = component.getValue();
    // The last argument is true only for the step count, which goes to an integer rule below; the
    // Courant number is parsed as a real.
    if (!VTG_DataFields::isTypedNumber(*this, component, id == COMPO_LE_TIME)) {
        // Nothing stored: the refresh shows the stored value back in the field.
        updateValues();
        return;
    }
    switch (id) {
    case COMPO_LE_TIME: {
        // The rule receives the stored count as its starting value, and its result decides whether
        // the problem is written. When it returns false the problem keeps its count, and the
        // refresh after the switch shows that count again.
        unsigned long count = problem->getMaxTimeStepsNumber();
        if (VTG_DataRules::timeStepsNumber(text, count))
            problem->setMaxTimeStepsNumber(count);
        break;
    }
    case COMPO_LE_CFL:
        pulse->setCFL(VT_IncidentFields::limitedCFL(COM_Real::parseReal(text)));
        break;
    default:
        VTG_DataFields::reportUnknown(id);
        break;
    }
    // Needed after a successful commit too, since limitedCFL may have stored another number than
    // the one typed.
    updateValues();
}
