// VTG_PhysicalDataBlochPanel: layout, refresh and commits of the atom box, and its five detail
// windows (children of the parameters window, kept by id).
#include "VTG_PhysicalDataBlochPanel.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI_ActionComponent.h"
#include "GUI_Button.h"
#include "GUI_ChildWindow.h"
#include "GUI_ComboBox.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_MatrixWindow.h"
#include "GUI_RootGridLayout.h"
#include "GUI_Table.h"
#include "GUI_VectorWindow.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VTG_DataFields.h"
#include "VTG_FrequenciesWindow.h"
#include "VTG_ModelAccess.h"
#include "VTG_PolarizationsWindow.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"

#include <complex>
#include <vector>

// Edits the atom data reached through static functions of VT_Bloch, with plain values in fields
// and matrices or vectors in separate windows. A field commit is checked, stored and followed by a
// refresh, which also decides what is enabled for the present method and relaxation type. A button
// leads to a show method, which brings up the window its stored id still finds and otherwise
// creates one; placeDetailWindow then records the new id. The windows are looked up by id each
// time, so one closed in the meantime is simply not found.
VTG_PhysicalDataBlochPanel::VTG_PhysicalDataBlochPanel(GUI_ParentPanel& parent)
    : GUI_FramePanel(parent) {
    setType("VTG_PhysicalDataBlochPanel");
    initComponents();
    updateValues();
}

void VTG_PhysicalDataBlochPanel::initComponents() {
    // Must be set before the constructor's first refresh, because updateValues already looks up
    // mEquilibriumWinId. Zero stands for a window not opened yet.
    mLongitudinalRelaxationWinId = mEquilibriumWinId = mFreqsWinId = mPolarizationsWinId =
        mDensityWinId = 0;
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*this, 11, 2, 22, 6);
    std::vector<COM_Object*> made{grid};
    const char* const labels[] = {"Atoms Number",
                                  "Temperature",
                                  "Energy Levels Frequencies",
                                  "Density Matrix",
                                  "Polarization Matrix",
                                  "Relaxation Type",
                                  "Transversal Relaxation",
                                  "Longitudinal Relaxation Matrix",
                                  "Equilibrium Density"};
    // Fields start at row 1, so labels[0], the atom count, goes to row 1 and labels[8], the
    // equilibrium density, to row 9. The row numbers in the tables below must follow this shift:
    // the transversal relaxation is labels[6] and its field has row 7.
    for (int row = 1; row <= 9; ++row) {
        GUI_Label* label = GUI_Label::New(this, translate(labels[row - 1]));
        grid->addToComponents(*label, row, 0);
        made.push_back(label);
    }
    // Row 6 is in neither table, since its field is the combo box placed further down.
    const struct {
        unsigned char id;
        int row;
    } edits[] = {{COMPO_LE_N_ATOMS, 1}, {COMPO_LE_TEMP, 2}, {COMPO_LE_COL, 7}},
      buttons[] = {{COMPO_PB_FREQ, 3},
                   {COMPO_PB_DENSITY, 4},
                   {COMPO_PB_POLARIZATION, 5},
                   {COMPO_PB_DIAG, 8},
                   {COMPO_PB_EQU, 9}};
    for (const auto& edit : edits) {
        GUI_LineEdit* widget = GUI_LineEdit::New(*this, edit.id);
        grid->addToComponents(*widget, edit.row, 1);
        made.push_back(widget);
    }
    for (const auto& button : buttons) {
        GUI_Button* widget = GUI_Button::New(*this, button.id, translate("Details"));
        grid->addToComponents(*widget, button.row, 1);
        made.push_back(widget);
    }
    // The item index is stored directly as the relaxation type, so the labels must stay in the
    // order of the type numbers.
    GUI_ComboBox* relaxation = GUI_ComboBox::New(*this, COMPO_CB_RELAX);
    for (const char* item : VT_Bloch::mRelaxationTypesLabel)
        relaxation->addItem(toQString(translate(item)));
    grid->addToComponents(*relaxation, 6, 1);
    made.push_back(relaxation);
    grid->addSpacer(30, 0, 1, 2);
    // The layout keeps what it places.
    for (COM_Object* object : made)
        object->Delete();
    setLabel(translate("Bloch"));
    setLineWidth(1);
}

void VTG_PhysicalDataBlochPanel::updateValues() {
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this);
    if (problem == nullptr)
        return;
    VTG_DataFields::show(*this, COMPO_LE_N_ATOMS,
                         COM_Real::toString(VT_Bloch::getAtomsNumber(), 8, 6));
    VTG_DataFields::show(*this, COMPO_LE_TEMP,
                         COM_Real::toString(VT_Bloch::getTemperature(), 8, 6));
    VTG_DataFields::show(*this, COMPO_LE_COL,
                         COM_Real::toString(VT_Bloch::getTransversalRelaxation(), 8, 6));
    VTG_DataFields::show(*this, COMPO_CB_RELAX,
                         COM_Integer::toString(VT_Bloch::getRelaxationType()));
    // The relaxation list is open only for the split method, while the transversal rate is open
    // for any method but PRED_CORR_METHOD. A method that is neither of the two therefore gets a
    // disabled list and an enabled rate.
    const unsigned char method = problem->getMethod();
    const unsigned char relaxation = VT_Bloch::getRelaxationType();
    const bool split = method == VT_Problem::SPLIT_METHOD;
    if (GUI_ActionComponent* combo = VTG_DataFields::find(*this, COMPO_CB_RELAX))
        combo->setEnabled(split);
    if (GUI_ActionComponent* col = VTG_DataFields::find(*this, COMPO_LE_COL))
        col->setEnabled(method != VT_Problem::PRED_CORR_METHOD);
    // The longitudinal matrix stays open to editing whatever the method and the relaxation type.
    if (GUI_ActionComponent* diag = VTG_DataFields::find(*this, COMPO_PB_DIAG))
        diag->setEnabled(true);
    // Both conditions count: the cascade type with the split method enables the button, and the
    // same type with another method disables it.
    const bool equilibrium = split && (relaxation == VT_Bloch::CASCADE_RELAXATION_TYPE ||
                                       relaxation == VT_Bloch::EQUILIBRE_RELAXATION_TYPE);
    if (GUI_ActionComponent* equ = VTG_DataFields::find(*this, COMPO_PB_EQU))
        equ->setEnabled(equilibrium);
    // A window opened earlier must not outlive the settings that allowed it, so it is closed when
    // they change. The stored id is left as it is; windowToOpen makes a new window once that id
    // finds no child.
    if (!equilibrium)
        if (GUI_ChildWindow* window = VTG_ModelAccess::getDataWindow(*this))
            if (GUI_ChildWindow* open = window->getChild(mEquilibriumWinId))
                open->close(false);
    GUI_FramePanel::updateValues();
}

void VTG_PhysicalDataBlochPanel::componentClicked(GUI_ActionComponent& component) {
    // The setters below are static and would work without a problem; this test keeps the panel
    // from changing atom data while it is not connected to one.
    if (VTG_ModelAccess::getProblem(*this) == nullptr)
        return;
    const unsigned char id = component.getFlagId();
    const std::string text = component.getValue();
    if (!VTG_DataFields::isTypedNumber(*this, component)) {
        // Nothing stored: the refresh shows the stored value back in the field.
        updateValues();
        return;
    }
    switch (id) {
    case COMPO_LE_N_ATOMS:
        // Count, temperature and transversal rate all pass through nonNegative before they are
        // stored, and the final refresh shows the result.
        VT_Bloch::setAtomsNumber(VT_Object::nonNegative(COM_Real::parseReal(text)));
        break;
    case COMPO_LE_TEMP:
        // At 0 K the engine keeps the last finite mBeta and says so; a run refuses it.
        VT_Bloch::setTemperature(VT_Object::nonNegative(COM_Real::parseReal(text)));
        break;
    case COMPO_PB_FREQ:
        showFrequencies();
        break;
    case COMPO_PB_DENSITY:
        showDensity();
        break;
    case COMPO_PB_POLARIZATION:
        showPolarizations();
        break;
    case COMPO_CB_RELAX:
        // The new type can change whether the equilibrium vector applies; the refresh after the
        // switch sets its button and closes its window if needed.
        VT_Bloch::setRelaxationType(static_cast<unsigned char>(COM_Integer::parseInt(text)));
        break;
    case COMPO_LE_COL:
        VT_Bloch::setTransversalRelaxation(VT_Object::nonNegative(COM_Real::parseReal(text)));
        break;
    case COMPO_PB_DIAG:
        showLongitudinalRelaxation();
        break;
    case COMPO_PB_EQU:
        showEquilibrium();
        break;
    default:
        VTG_DataFields::reportUnknown(id);
        break;
    }
    updateValues();
}

// Finishes a newly created detail window and stores its id in the member passed as winId, through
// which the next click finds it again. The caption is translated here, so callers pass the
// untranslated text.
void VTG_PhysicalDataBlochPanel::placeDetailWindow(GUI_ChildWindow& parameters,
                                                   GUI_ChildWindow& detail,
                                                   const std::string& caption,
                                                   unsigned long& winId) {
    detail.setName(translate(caption));
    // Fitted before it is placed, so the window already has its final size when it goes beside the
    // parameters window.
    detail.fitToContents();
    detail.placeBeside(parameters);
    // The id comes from the parameters window, so the detail window must have been created as its
    // child.
    winId = parameters.getId(detail);
    // Gives up the creator's hold. The call to show that follows still needs the object, which
    // relies on the parameters window keeping its children.
    detail.Delete();
    detail.show();
}

// Returns the parent for a new detail window, or null when there is nothing to create: no
// parameters window, a window already open, which is shown again here, no problem, or a required
// Bloch equation that does not exist. Callers treat null as done and return quietly.
GUI_ChildWindow* VTG_PhysicalDataBlochPanel::windowToOpen(unsigned long winId, bool needsEquation) {
    GUI_ChildWindow* window = VTG_ModelAccess::getDataWindow(*this);
    if (window == nullptr)
        return nullptr;
    if (GUI_ChildWindow* open = window->getChild(winId)) {
        open->show();
        return nullptr;
    }
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*window);
    // Density and polarizations require an equation, the relaxation matrix and the equilibrium
    // vector do not. As the lookup above comes first, a window already open is shown even when
    // there are no equations.
    if (problem == nullptr || (needsEquation && problem->getBlochEquations().size() == 0))
        return nullptr;
    return window;
}

// Follows the steps of windowToOpen but keeps the problem at hand, whose equations the new window
// receives. An empty list of equations does not prevent opening.
void VTG_PhysicalDataBlochPanel::showFrequencies() {
    GUI_ChildWindow* window = VTG_ModelAccess::getDataWindow(*this);
    if (window == nullptr)
        return;
    if (GUI_ChildWindow* open = window->getChild(mFreqsWinId)) {
        open->show();
        return;
    }
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*window);
    if (problem == nullptr)
        return;
    // The window receives the address of the problem's own list, so that list has to exist for as
    // long as the window uses it.
    VTG_FrequenciesWindow* frequencies =
        VTG_FrequenciesWindow::New(*window, false, &problem->getBlochEquations());
    placeDetailWindow(*window, *frequencies, "Level Frequencies Window", mFreqsWinId);
}

void VTG_PhysicalDataBlochPanel::showDensity() {
    GUI_ChildWindow* window = windowToOpen(mDensityWinId, true);
    if (window == nullptr)
        return;
    // Created on first need. The pointer is dereferenced just below, so the init call has to leave
    // a matrix in place.
    if (VT_Bloch::getInitialDensity() == nullptr)
        VT_Bloch::initInitialDensity();
    auto* density = GUI_MatrixWindow<std::complex<double>>::New(
        *window, false, *VT_Bloch::getInitialDensity(), false);
    density->setColumnsResizabled(true);
    placeDetailWindow(*window, *density, "Initial Density Window", mDensityWinId);
}

void VTG_PhysicalDataBlochPanel::showPolarizations() {
    GUI_ChildWindow* window = windowToOpen(mPolarizationsWinId, true);
    if (window == nullptr)
        return;
    if (VT_Bloch::getPolarizations() == nullptr)
        VT_Bloch::initPolarizations();
    // The field box adds or removes matrices in this same array when the dimension changes, so
    // their number can change while the window is open.
    VTG_PolarizationsWindow* polarizations =
        VTG_PolarizationsWindow::New(*window, false, VT_Bloch::getPolarizations());
    placeDetailWindow(*window, *polarizations, "Initial Polarizations Window", mPolarizationsWinId);
}

void VTG_PhysicalDataBlochPanel::showLongitudinalRelaxation() {
    GUI_ChildWindow* window = windowToOpen(mLongitudinalRelaxationWinId, false);
    if (window == nullptr)
        return;
    if (VT_Bloch::getLongitudinalRelaxation() == nullptr)
        VT_Bloch::initLongitudinalRelaxation();
    auto* rates = GUI_MatrixWindow<double>::New(*window, false,
                                                *VT_Bloch::getLongitudinalRelaxation(), false);
    // The editing flags are set before placeDetailWindow, which sizes and shows the window.
    rates->setSymetric(true);
    // Decided once: a later change of the relaxation type leaves an open window as it is.
    if (VT_Bloch::getRelaxationType() == VT_Bloch::EQUILIBRE_RELAXATION_TYPE)
        rates->setDiagonal(true);
    rates->setColumnsResizabled(true);
    placeDetailWindow(*window, *rates, "Longitudinal Relaxation Matrix Window",
                      mLongitudinalRelaxationWinId);
}

// Reached through a button that is enabled only for the split method with cascade or equilibrium
// relaxation; updateValues closes the window again when that no longer holds.
void VTG_PhysicalDataBlochPanel::showEquilibrium() {
    GUI_ChildWindow* window = windowToOpen(mEquilibriumWinId, false);
    if (window == nullptr)
        return;
    if (VT_Bloch::getEquilibriumDensity() == nullptr)
        VT_Bloch::initEquilibriumDensity();
    auto* equilibrium =
        GUI_VectorWindow<double>::New(*window, false, *VT_Bloch::getEquilibriumDensity(), false);
    // The header text has to be set before the column is fitted, because the column takes its
    // width from it.
    equilibrium->setValuesLabel(translate("Equilibrium Density"));
    // The header is longer than the numbers: the column takes its width.
    if (GUI_VectorPanel<double>* editor = equilibrium->getVectorPanel())
        if (GUI_Table* table = editor->getTable())
            table->resizeColumnToContents(0);
    // Called after the column has been widened, so that fitting the window counts the new width.
    placeDetailWindow(*window, *equilibrium, "Equilibrium Vector Window", mEquilibriumWinId);
}
