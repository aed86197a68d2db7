// VTG_NumericalDataBlochPanel: layout, enabling rules and commits of the solver settings.
#include "VTG_NumericalDataBlochPanel.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI_ChildWindow.h"
#include "GUI_ComboBox.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_RootGridLayout.h"
#include "VTG_DataFields.h"
#include "VTG_DataRules.h"
#include "VTG_ModelAccess.h"
#include "VT_1DMaxwell.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"

#include <vector>

// Shows and commits three solver settings: the convergence rate and the splitting type, kept
// behind static functions of VT_Bloch, and the method, kept by the problem. A commit checks the
// text, stores the value and refreshes from the model, so the fields show what was stored rather
// than what was typed. A refresh is not purely a read: it may replace the problem's method when
// the field's dimension rules the present one out.
VTG_NumericalDataBlochPanel::VTG_NumericalDataBlochPanel(GUI_ParentPanel& parent)
    : GUI_FramePanel(parent) {
    setType("VTG_NumericalDataBlochPanel");
    initComponents();
    updateValues();
}

void VTG_NumericalDataBlochPanel::initComponents() {
    setLineWidth(1);
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*this, 3, 3, 22, 6);
    std::vector<COM_Object*> made{grid};
    const char* const labels[] = {"Convergence Criterium", "Numerical Method", "Splitting Type"};
    for (int row = 0; row < 3; ++row) {
        GUI_Label* label = GUI_Label::New(this, translate(labels[row]));
        grid->addToComponents(*label, row, 0);
        made.push_back(label);
    }
    GUI_LineEdit* convergence = GUI_LineEdit::New(*this, COMPO_LE_CONV);
    grid->addToComponents(*convergence, 0, 1);
    GUI_ComboBox* method = GUI_ComboBox::New(*this, COMPO_CB_METHOD);
    // Item i is the method of number i.
    for (const VT_Problem::Method& item : VT_Problem::mMethods)
        method->addItem(toQString(translate(item.label)));
    grid->addToComponents(*method, 1, 1);
    GUI_ComboBox* split = GUI_ComboBox::New(*this, COMPO_CB_SPLIT);
    for (const char* item : VT_Bloch::mSplitTypesLabel)
        split->addItem(toQString(translate(item)));
    grid->addToComponents(*split, 2, 1);
    grid->addSpacer(30, 0, 0, 2);
    made.insert(made.end(), {convergence, method, split});
    // Each New above is paired with one Delete, made only after the object is placed. Later calls
    // find the fields by flag id, not through these pointers.
    for (COM_Object* object : made)
        object->Delete();
    setLabel(translate("Bloch"));
}

void VTG_NumericalDataBlochPanel::updateValues() {
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this);
    if (problem == nullptr)
        return;
    VTG_DataFields::show(*this, COMPO_LE_CONV,
                         COM_Real::toString(VT_Bloch::getConvergenceRate(), 8, 6));
    if (auto* method = VTG_DataFields::find(*this, COMPO_CB_METHOD)) {
        // The field takes a method that treats its components; the list is a choice only when
        // several do.
        const VT_Maxwell* maxwell = problem->getMaxwellSystem();
        const unsigned long dimension = maxwell != nullptr ? maxwell->getDimension() : 1;
        // Without a Maxwell system the dimension counts as 1. The method is written back only when
        // the rule picks another one, and the lines below read it again from the problem, so the
        // list shows the corrected number.
        const unsigned char chosen = VTG_DataRules::methodForField(problem->getMethod(), dimension);
        if (chosen != problem->getMethod())
            problem->setMethod(chosen);
        method->setEnabled(VTG_DataRules::methodsForField(dimension) > 1);
        method->setValue(COM_Integer::toString(problem->getMethod()));
    }
    // Comes after the method block because its enabling depends on the method, which that block
    // may just have replaced.
    if (auto* split = VTG_DataFields::find(*this, COMPO_CB_SPLIT)) {
        split->setValue(COM_Integer::toString(VT_Bloch::getSplitType()));
        split->setEnabled(problem->getMethod() == VT_Problem::SPLIT_METHOD);
    }
    GUI_FramePanel::updateValues();
}

void VTG_NumericalDataBlochPanel::componentClicked(GUI_ActionComponent& component) {
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this);
    if (problem == nullptr)
        return;
    const unsigned char id = component.getFlagId();
    const std::string text = component.getValue();
    // Tested ahead of the switch, so the parse calls below see only text that has passed.
    if (!VTG_DataFields::isTypedNumber(*this, component)) {
        // Nothing stored: the refresh shows the stored value back in the field.
        updateValues();
        return;
    }
    switch (id) {
    case COMPO_LE_CONV:
        // The rate is limited before it is stored, and the refresh then puts the limited number in
        // the field in place of the typed one.
        VT_Bloch::setConvergenceRate(VT_Bloch::limitedConvergenceRate(COM_Real::parseReal(text)));
        updateValues();
        break;
    case COMPO_CB_METHOD:
        // The list's value is an item index written as text, so "1" stores method 1. The order of
        // the items must therefore stay that of the method numbers.
        problem->setMethod(static_cast<unsigned char>(COM_Integer::parseInt(text)));
        // The method enables the splitting order here and is shown on other pages.
        if (GUI_ChildWindow* window = VTG_ModelAccess::getDataWindow(*this))
            window->updateValues();
        break;
    case COMPO_CB_SPLIT:
        VT_Bloch::setSplitType(static_cast<unsigned char>(COM_Integer::parseInt(text)));
        updateValues();
        break;
    default:
        VTG_DataFields::reportUnknown(id);
        break;
    }
}
