// VTG_DataFields: component lookup through the panel tree and the unknown-id line.
#include "VTG_DataFields.h"

#include "GUI_ActionComponent.h"
#include "GUI_ParentPanel.h"

#include <cstdio>

GUI_ActionComponent* VTG_DataFields::find(const GUI_ParentPanel& panel, unsigned char id) {
    return dynamic_cast<GUI_ActionComponent*>(panel.getComponent(id));
}

void VTG_DataFields::show(const GUI_ParentPanel& panel, unsigned char id, const std::string& text) {
    if (GUI_ActionComponent* component = find(panel, id))
        component->setValue(text);
}

void VTG_DataFields::reportUnknown(unsigned char id) {
    std::printf("action unknown !%u\n", static_cast<unsigned>(id));
    std::fflush(stdout);
}
