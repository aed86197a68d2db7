// VTG_DataFields: component lookup through the panel tree, typed numbers and the unknown-id line.
#include "VTG_DataFields.h"

#include "GUI_ActionComponent.h"
#include "GUI_LineEdit.h"
#include "GUI_NumberField.h"
#include "GUI_ParentPanel.h"

#include <cstdio>

// Reaches a panel's components by flag id, so that callers can show texts and check typed numbers
// without keeping widget pointers. An id that leads to no action component gives null, and show
// then does nothing.
GUI_ActionComponent* VTG_DataFields::find(const GUI_ParentPanel& panel, unsigned char id) {
    return dynamic_cast<GUI_ActionComponent*>(panel.getComponent(id));
}

void VTG_DataFields::show(const GUI_ParentPanel& panel, unsigned char id, const std::string& text) {
    if (GUI_ActionComponent* component = find(panel, id))
        component->setValue(text);
}

bool VTG_DataFields::isTypedNumber(const GUI_ParentPanel& panel,
                                   const GUI_ActionComponent& component, bool integer) {
    // Only line edits that the panel itself finds under their id are parsed; other components pass
    // as valid.
    if (dynamic_cast<const GUI_LineEdit*>(&component) == nullptr ||
        find(panel, component.getFlagId()) != &component)
        return true;
    if (integer) {
        // The parsed number is discarded; only the success of the parsing matters here.
        long number = 0;
        return GUI_NumberField::integerOf(component, number);
    }
    double number = 0.0;
    return GUI_NumberField::realOf(component, number);
}

void VTG_DataFields::reportUnknown(unsigned char id) {
    std::printf("action unknown !%u\n", static_cast<unsigned>(id));
    std::fflush(stdout);
}
