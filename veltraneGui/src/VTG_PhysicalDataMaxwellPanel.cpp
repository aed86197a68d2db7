// VTG_PhysicalDataMaxwellPanel: layout, refresh and commits of the field box.
#include "VTG_PhysicalDataMaxwellPanel.h"

#include "COM_Array.h"
#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI_CheckBox.h"
#include "GUI_ChildWindow.h"
#include "GUI_ComboBox.h"
#include "GUI_HBoxLayout.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_RootGridLayout.h"
#include "GUI_SpinBox.h"
#include "LA_RealMatrix.h"
#include "VTG_DataFields.h"
#include "VTG_DataRules.h"
#include "VTG_ModelAccess.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"

#include <vector>

// Shows and commits the incident pulse, the laser options and the field's dimension. updateValues
// copies the model into the fields, and componentClicked stores one field and refreshes; the two
// can call each other, because a dimension changed by the refresh comes back as a commit. The
// dimension reaches furthest: its commit also resizes the dipole matrices held by VT_Bloch, may
// replace the method, and refreshes the whole data window. The two laser types exclude each other,
// in the model as well as in their check boxes.
VTG_PhysicalDataMaxwellPanel::VTG_PhysicalDataMaxwellPanel(GUI_ParentPanel& parent)
    : GUI_FramePanel(parent) {
    setType("VTG_PhysicalDataMaxwellPanel");
    initComponents();
    updateValues();
}

void VTG_PhysicalDataMaxwellPanel::initComponents() {
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*this, 7, 2, 22, 6);
    std::vector<COM_Object*> made{grid};

    GUI_HBoxLayout* typeRow = GUI_HBoxLayout::New();
    GUI_Label* typeLabel = GUI_Label::New(this, translate("Type:"));
    GUI_CheckBox* laser = GUI_CheckBox::New(*this, COMPO_CKB_LASER);
    laser->setLabel(translate("Laser"));
    GUI_CheckBox* rLaser = GUI_CheckBox::New(*this, COMPO_CKB_RLASER);
    rLaser->setLabel(translate("Reflexive Laser"));
    typeRow->addToComponents(*typeLabel);
    typeRow->addToComponents(*laser);
    typeRow->addToComponents(*rLaser);
    typeRow->addSpacer(30);
    // The two nested rows share grid row 1: the laser types in column 0, the reflection
    // coefficient in column 1. The single fields start at row 2.
    grid->addToChildren(*typeRow, 1, 0);
    made.insert(made.end(), {typeRow, typeLabel, laser, rLaser});

    const struct {
        std::string text;
        int row;
    } labels[] = {{translate("Dimension"), 2},
                  {translate("Incident Electromagnetic Field"), 3},
                  {"\t" + translate("Max. Intensity"), 4},
                  {"\t" + translate("Wave Length"), 5},
                  {"\t" + translate("Wave Package Duration"), 6}};
    for (const auto& label : labels) {
        GUI_Label* widget = GUI_Label::New(this, label.text);
        grid->addToComponents(*widget, label.row, 0);
        made.push_back(widget);
    }

    GUI_HBoxLayout* coefRow = GUI_HBoxLayout::New();
    GUI_Label* coefLabel = GUI_Label::New(this, translate("Reflexive Coef:"));
    GUI_LineEdit* coef = GUI_LineEdit::New(*this, COMPO_LASER_COEF);
    coefRow->addToComponents(*coefLabel);
    coefRow->addToComponents(*coef);
    coefRow->addSpacer(30);
    grid->addToChildren(*coefRow, 1, 1);
    made.insert(made.end(), {coefRow, coefLabel, coef});

    GUI_SpinBox* dimension = GUI_SpinBox::New(*this, COMPO_DIMENSION);
    // The commit casts this number to unsigned and keeps that many dipole matrices, so the lower
    // limit of 1 also keeps zero and negative numbers out.
    dimension->setRange(1, 2);
    grid->addToComponents(*dimension, 2, 1);
    made.push_back(dimension);

    // The item index is stored as the pulse type, so the labels must stay in the order of the type
    // numbers.
    GUI_ComboBox* pulse = GUI_ComboBox::New(*this, COMPO_CB_IF);
    for (const char* item : VT_IncidentFields::mTypesLabel)
        pulse->addItem(toQString(translate(item)));
    grid->addToComponents(*pulse, 3, 1);
    made.push_back(pulse);

    const struct {
        unsigned char id;
        int row;
    } fields[] = {{COMPO_LE_E_MAX, 4}, {COMPO_LE_LAMBDA, 5}, {COMPO_LE_DURATION, 6}};
    for (const auto& field : fields) {
        GUI_LineEdit* edit = GUI_LineEdit::New(*this, field.id);
        grid->addToComponents(*edit, field.row, 1);
        made.push_back(edit);
    }
    grid->addSpacer(30, 0, 1, 2);
    // The layouts keep what they place.
    for (COM_Object* object : made)
        object->Delete();
    setLabel(translate("Maxwell"));
    setLineWidth(1);
}

void VTG_PhysicalDataMaxwellPanel::updateValues() {
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this);
    VT_1DMaxwell* maxwell = VTG_ModelAccess::getMaxwell(problem);
    VT_IncidentFields* pulse = VTG_ModelAccess::getIncidentFields(problem);
    if (maxwell == nullptr || pulse == nullptr)
        return;
    auto set = [this](unsigned char id, const std::string& text) {
        VTG_DataFields::show(*this, id, text);
    };
    set(COMPO_LE_E_MAX, COM_Real::toString(pulse->getFieldMaxValue(), 8, 6));
    set(COMPO_LE_DURATION, COM_Real::toString(pulse->getWavePackageDuration(), 8, 6));
    set(COMPO_LE_LAMBDA, COM_Real::toString(pulse->getWaveLength(), 8, 6));
    set(COMPO_CB_IF, COM_Integer::toString(pulse->getIncidentFieldsType()));
    // A spin box reports a value that the refresh changes: with a stored dimension the box did
    // not show yet, the dimension's commit runs from here (dipole matrices, method, refresh).
    const std::string dimension =
        COM_Integer::toString(static_cast<std::int32_t>(maxwell->getDimension()));
    set(COMPO_DIMENSION, dimension);
    set(COMPO_CKB_LASER, maxwell->isLaserType() ? "1" : "0");
    set(COMPO_CKB_RLASER, maxwell->isReflexifLaserType() ? "1" : "0");
    set(COMPO_LASER_COEF, COM_Real::toString(maxwell->getLaserReflectorFactor(), 8, 6));
    // The coefficient can be edited while either laser type is on; with both off the field is
    // disabled but still shows the stored number.
    if (auto* coef = VTG_DataFields::find(*this, COMPO_LASER_COEF))
        coef->setEnabled(maxwell->isLaserType() || maxwell->isReflexifLaserType());
    GUI_FramePanel::updateValues();
    // A stored dimension outside 1 .. 2 that the box already showed limited made no report:
    // the dimension the box shows is committed, so that the model is what the page shows.
    auto* box = VTG_DataFields::find(*this, COMPO_DIMENSION);
    // With 5 stored and 2 shown, the texts differ and 2 is committed. The refresh inside that
    // commit then finds "2" on both sides, so the calls end after one round.
    if (box != nullptr && box->getValue() != dimension)
        componentClicked(*box);
}

// Brings the dipole array to n matrices, one for each dimension. Going from 1 to 2 appends a
// matrix made from the first; going back to 1 removes it together with its values. An array that
// does not exist yet is left alone, and showPolarizations in the atom box has it created on first
// opening.
void VTG_PhysicalDataMaxwellPanel::resizePolarizations(unsigned long n) {
    COM_Array<LA_RealMatrix>* dipoles = VT_Bloch::getPolarizations();
    if (dipoles == nullptr)
        return;
    // Removes from the end, so the matrices that stay keep their index.
    while (dipoles->size() > n)
        VT_Bloch::removeFromPolarizations(dipoles->size() - 1);
    const auto L = static_cast<std::uint32_t>(VT_Bloch::getLevelsNumber());
    while (dipoles->size() < n) {
        // Read again on each turn, since the array grows. An empty array has no last element: its
        // first matrix is then built with L rows and L columns, one for each energy level, and
        // later ones are made from it.
        LA_RealMatrix* last = dipoles->size() > 0 ? dipoles->get(dipoles->size() - 1) : nullptr;
        LA_RealMatrix* added =
            last != nullptr ? LA_RealMatrix::New(*last) : LA_RealMatrix::New(L, L);
        // Added before it is released, so that the array has taken the matrix when this function
        // gives up its own hold.
        VT_Bloch::addToPolarizations(*added);
        added->Delete();
    }
}

void VTG_PhysicalDataMaxwellPanel::componentClicked(GUI_ActionComponent& component) {
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this);
    VT_1DMaxwell* maxwell = VTG_ModelAccess::getMaxwell(problem);
    VT_IncidentFields* pulse = VTG_ModelAccess::getIncidentFields(problem);
    VT_1DMilieu* milieu = VTG_ModelAccess::getMilieu(problem);
    if (maxwell == nullptr || pulse == nullptr || milieu == nullptr)
        return;
    const unsigned char id = component.getFlagId();
    const std::string text = component.getValue();
    if (!VTG_DataFields::isTypedNumber(*this, component)) {
        // Nothing stored: the refresh shows the stored value back in the field.
        updateValues();
        return;
    }
    // Looked up ahead of the switch because each laser case has to clear the other type's box.
    // Either may be null, and the model is then still updated.
    auto* laser = VTG_DataFields::find(*this, COMPO_CKB_LASER);
    auto* rLaser = VTG_DataFields::find(*this, COMPO_CKB_RLASER);
    switch (id) {
    case COMPO_CB_IF:
        pulse->setIncidentFieldsType(static_cast<unsigned char>(COM_Integer::parseInt(text)));
        break;
    case COMPO_LE_E_MAX:
        pulse->setFieldMaxValue(VT_Object::nonNegative(COM_Real::parseReal(text)));
        break;
    case COMPO_LE_LAMBDA:
        // Goes through the problem, not the pulse as the other pulse values do. The refresh reads
        // the wave length from the pulse, so the problem has to pass it on for the new value to
        // appear.
        problem->setWaveLength(VT_Object::nonNegative(COM_Real::parseReal(text)));
        break;
    case COMPO_LE_DURATION:
        pulse->setWavePackageDuration(VT_Object::nonNegative(COM_Real::parseReal(text)));
        break;
    case COMPO_DIMENSION: {
        // The order matters: the dimension is stored first, then the dipole matrices and the
        // method are fitted to it.
        const long n = COM_Integer::parseInt(text);
        maxwell->setDimension(static_cast<unsigned long>(n));
        resizePolarizations(static_cast<unsigned long>(n));
        // The method must treat the field's components.
        if (const unsigned char method =
                VTG_DataRules::methodForField(problem->getMethod(), static_cast<unsigned long>(n));
            method != problem->getMethod())
            problem->setMethod(method);
        // Left to the end of the case, so that the other pages read dimension, matrices and method
        // once they agree.
        if (GUI_ChildWindow* window = VTG_ModelAccess::getDataWindow(*this))
            window->updateValues();
        break;
    }
    case COMPO_CKB_LASER:
        maxwell->setLaserType(COM_Integer::parseInt(text) != 0);
        if (maxwell->isLaserType()) {
            // The model is changed before the box. Should clearing the box be reported as a click,
            // the nested commit only stores the false that is already there and, as that type is
            // off, leaves this one alone.
            maxwell->setReflexiveLaserType(false);
            if (rLaser != nullptr)
                rLaser->setValue("0");
        }
        break;
    case COMPO_CKB_RLASER:
        // Mirrors the case above. Switching one type off does not switch the other on, so both can
        // be off at once.
        maxwell->setReflexiveLaserType(COM_Integer::parseInt(text) != 0);
        if (maxwell->isReflexifLaserType()) {
            maxwell->setLaserType(false);
            if (laser != nullptr)
                laser->setValue("0");
        }
        break;
    case COMPO_LASER_COEF:
        // Stored without nonNegative, unlike intensity, wave length and duration, so a negative
        // coefficient is passed on with its sign.
        maxwell->setLaserReflectorFactor(COM_Real::parseReal(text));
        break;
    default:
        VTG_DataFields::reportUnknown(id);
        break;
    }
    // Reached by every case, so a number altered on its way into the model replaces the typed one,
    // and the coefficient field follows the laser boxes.
    updateValues();
}
