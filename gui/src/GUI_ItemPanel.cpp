// GUI_ItemPanel: the counted hold on the object being edited.
#include "GUI_ItemPanel.h"

#include "GUI_SelectionPanel.h"

GUI_ItemPanel::GUI_ItemPanel() {
    setType("GUI_ItemPanel");
}

GUI_ItemPanel::GUI_ItemPanel(GUI_SelectionPanel& parent)
    : GUI_FramePanel(static_cast<GUI_ParentPanel&>(parent)) {
    setType("GUI_ItemPanel");
}

GUI_ItemPanel::~GUI_ItemPanel() {
    resetItem();
}

void GUI_ItemPanel::updateValues() {
    GUI_FramePanel::updateValues();
}

void GUI_ItemPanel::setItem(COM_Object& object) {
    if (&object == mItem)
        return;
    resetItem();
    mItem = &object;
    object.addReference(this);
    updateValues();
}

void GUI_ItemPanel::resetItem() {
    if (mItem == nullptr)
        return;
    // Cleared first: the release may free the object, whose teardown must not find it here.
    COM_Object* old = mItem;
    mItem = nullptr;
    old->subReference(this);
}
