// GUI_CheckBox: on/off value, label and click report of a check box.
#include "GUI_CheckBox.h"

#include "COM_Integer.h"
#include "GUI_ParentPanel.h"

GUI_CheckBox::GUI_CheckBox() : QCheckBox(nullptr) {
    initComponents();
}

GUI_CheckBox::GUI_CheckBox(GUI_ParentPanel& parent, const unsigned char& flag)
    : QCheckBox(parent.getWidget()), GUI_ActionComponent(flag) {
    initComponents();
}

GUI_CheckBox::~GUI_CheckBox() {
    detachCountedChildren(*this);
}

GUI_CheckBox* GUI_CheckBox::New(GUI_ParentPanel* parent, const unsigned char& id) {
    if (parent != nullptr)
        return new GUI_CheckBox(*parent, id);
    GUI_CheckBox* box = new GUI_CheckBox();
    box->setFlagId(id);
    return box;
}

void GUI_CheckBox::initComponents() {
    setType("GUI_CheckBox");
    setLabel("");
    applyFont(*this);
    connect(this, &QCheckBox::clicked, this, &GUI_CheckBox::toDo);
}

void GUI_CheckBox::setEnabled(bool enabled) {
    QCheckBox::setEnabled(enabled);
}

void GUI_CheckBox::setValue(const std::string& value) {
    setChecked(COM_Integer::parseInt(value) != 0);
}

std::string GUI_CheckBox::getValue() const {
    return isChecked() ? "1" : "0";
}

void GUI_CheckBox::setLabel(const std::string& name) {
    setText(toQString(name));
    setToolTip(removeFirstAmpersand(toQString(name)));
}

void GUI_CheckBox::toDo() {
    GUI_ActionComponent::toDo();
}
