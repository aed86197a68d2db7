// VTG_BlochSelectionPanel: the list filled from the problem's equations, the equations that Add
// and Delete make and unmake in the problem, and the level-count change of the frequencies
// window.
#include "VTG_BlochSelectionPanel.h"

#include "COM_Integer.h"
#include "GUI_ChildWindow.h"
#include "GUI_RootWindow.h"
#include "VTG_BlochItemPanel.h"
#include "VTG_ModelAccess.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"

// Keeps a list of Bloch equations in step with the problem's own collection. Adding an entry
// creates an equation and stores it in the problem; removing one takes it out of the list first
// and out of the problem second. Both then refresh the root window, reached through the data
// window, so that other views follow. Additions and removals also re-evaluate the Delete button,
// which needs two entries to be enabled.
VTG_BlochSelectionPanel::VTG_BlochSelectionPanel(GUI_ParentPanel& parent,
                                                 const COM_Array<VT_Bloch>* blochs)
    : GUI_SelectionPanel(parent) {
    setType("VTG_BlochSelectionPanel");
    initComponents(true, true);
    setBlochs(blochs);
    setEndAdding(true);
    applyDeleteRule();
}

std::string VTG_BlochSelectionPanel::entryLabel(unsigned long k) {
    return translate("Bloch Equation Number") + " " + COM_Integer::toString(long(k));
}

void VTG_BlochSelectionPanel::setBlochs(const COM_Array<VT_Bloch>* blochs) {
    if (blochs == nullptr)
        return;
    // The base method is called directly, so the delete rule is not evaluated for each entry; the
    // constructor applies it once after the filling. Index 0 is shown as number 1.
    for (unsigned long i = 0; i < blochs->size(); ++i)
        GUI_SelectionPanel::addToItems(blochs->get(i), entryLabel(i + 1));
}

// The level count is static in VT_Bloch, so one call changes it for all equations, not just the
// selected one.
void VTG_BlochSelectionPanel::setLevelsNumber(unsigned long n) {
    VT_Bloch::setLevelsNumber(n);
    GUI_ParentPanel::updateValues();
}

void VTG_BlochSelectionPanel::addToItems(COM_Object& object, const std::string& label, int index) {
    GUI_SelectionPanel::addToItems(object, label, index);
    applyDeleteRule();
}

COM_Object* VTG_BlochSelectionPanel::NewItem(std::string& label) {
    VT_Bloch* bloch = VT_Bloch::New();
    // The count is read before the new entry is listed: with two entries the label gets number 3.
    label = entryLabel(getObjectsNumber() + 1);
    if (VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this))
        problem->addToBlochEquations(*bloch);
    refreshAllWindows();
    return bloch;
}

bool VTG_BlochSelectionPanel::removeItem(int index) {
    if (index < 0)
        return false;
    auto* bloch = dynamic_cast<VT_Bloch*>(getObject(index));
    // The list's reference goes below; the problem still needs the equation to remove it.
    if (bloch != nullptr)
        bloch->addReference(this);
    const bool removed = GUI_SelectionPanel::removeItem(index);
    applyDeleteRule();
    if (removed) {
        if (bloch != nullptr)
            if (VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this))
                problem->removeFromBlochEquations(*bloch);
        refreshAllWindows();
    }
    // Balances the addReference above whether or not the removal succeeded. It may drop the last
    // reference, so bloch must not be used after it.
    if (bloch != nullptr)
        bloch->subReference(this);
    return removed;
}

GUI_ItemPanel* VTG_BlochSelectionPanel::NewItemPanel() {
    return VTG_BlochItemPanel::New(*this);
}

// With a single entry the button is off, so the last equation cannot be deleted through it.
void VTG_BlochSelectionPanel::applyDeleteRule() {
    setDeleteButtonEnabled(getObjectsNumber() >= 2);
}

void VTG_BlochSelectionPanel::refreshAllWindows() {
    if (GUI_ChildWindow* window = VTG_ModelAccess::getDataWindow(*this))
        if (GUI_RootWindow* main = window->getRoot())
            main->updateValues();
}
