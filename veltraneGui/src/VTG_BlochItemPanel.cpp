// VTG_BlochItemPanel: the frequency table of the chosen Bloch equation.
#include "VTG_BlochItemPanel.h"

#include "GUI_RootVBoxLayout.h"
#include "GUI_Table.h"
#include "LA_RealVector.h"
#include "VT_Bloch.h"

VTG_BlochItemPanel::VTG_BlochItemPanel(GUI_SelectionPanel& parent) : GUI_ItemPanel(parent) {
    setType("VTG_BlochItemPanel");
    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*this);
    // The editor holds the empty vector until the first equation is shown.
    LA_RealVector* placeholder = LA_RealVector::New(0);
    mPanel = GUI_VectorPanel<double>::New(*this, *placeholder, false);
    mPanel->setValuesLabel(translate("Frequencies"));
    placeholder->Delete();
    column->addPanel(*mPanel);
    column->Delete();
}

VTG_BlochItemPanel::~VTG_BlochItemPanel() {
    // The creator's reference becomes the member's: dropped first, the child link stays.
    if (mPanel != nullptr)
        mPanel->Delete();
    mPanel = nullptr;
}

void VTG_BlochItemPanel::updateValues() {
    auto* bloch = dynamic_cast<VT_Bloch*>(mItem);
    if (bloch == nullptr || mPanel == nullptr)
        return;
    if (LA_RealVector* omega = bloch->getLevelsFrequency())
        mPanel->setVector(*omega);
    else
        mPanel->resetVector();
    GUI_ItemPanel::updateValues();
}
