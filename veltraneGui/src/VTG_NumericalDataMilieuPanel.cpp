// VTG_NumericalDataMilieuPanel: layout, refresh and commit of the grid density.
#include "VTG_NumericalDataMilieuPanel.h"

#include "COM_Integer.h"
#include "GUI_Label.h"
#include "GUI_RootGridLayout.h"
#include "GUI_SpinBox.h"
#include "VTG_DataFields.h"
#include "VTG_ModelAccess.h"
#include "VT_1DMilieu.h"

VTG_NumericalDataMilieuPanel::VTG_NumericalDataMilieuPanel(GUI_ParentPanel& parent)
    : GUI_FramePanel(parent) {
    setType("VTG_NumericalDataMilieuPanel");
    initComponents();
}

void VTG_NumericalDataMilieuPanel::initComponents() {
    setLineWidth(1);
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*this, 1, 3, 22, 6);
    GUI_Label* label = GUI_Label::New(this, translate("Number of Points by Wave Length"));
    grid->addToComponents(*label, 0, 0);
    GUI_SpinBox* points = GUI_SpinBox::New(*this, COMPO_SB_DISCR);
    points->setRange(1, 1000);
    grid->addToComponents(*points, 0, 1);
    grid->addSpacer(30, 0, 0, 2);
    points->Delete();
    label->Delete();
    grid->Delete();
    setLabel(translate("Milieu"));
    updateValues();
}

void VTG_NumericalDataMilieuPanel::updateValues() {
    VT_1DMilieu* milieu = VTG_ModelAccess::getMilieu(VTG_ModelAccess::getProblem(*this));
    if (milieu == nullptr)
        return;
    if (auto* points = VTG_DataFields::find(*this, COMPO_SB_DISCR)) {
        const std::string stored =
            COM_Integer::toString(static_cast<std::int32_t>(milieu->getDiscretizationNumber()));
        points->setValue(stored);
        // The box limits the count to its range and reports the change; a stored count that
        // the box already showed limited makes no report, and is replaced here, so that a run
        // uses the count the page shows.
        if (points->getValue() != stored)
            milieu->setDiscretizationNumber(
                static_cast<unsigned long>(COM_Integer::parseInt(points->getValue())));
    }
    GUI_FramePanel::updateValues();
}

void VTG_NumericalDataMilieuPanel::componentClicked(GUI_ActionComponent& component) {
    VT_1DMilieu* milieu = VTG_ModelAccess::getMilieu(VTG_ModelAccess::getProblem(*this));
    if (milieu == nullptr)
        return;
    const unsigned char id = component.getFlagId();
    if (id == COMPO_SB_DISCR) {
        // The spin box keeps its value within 1 .. 1000.
        milieu->setDiscretizationNumber(
            static_cast<unsigned long>(COM_Integer::parseInt(component.getValue())));
    } else {
        VTG_DataFields::reportUnknown(id);
    }
    updateValues();
}
