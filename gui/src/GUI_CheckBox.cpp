// GUI_CheckBox: on/off value, label and click report of a check box.
#include "GUI_CheckBox.h"

#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"

// Adapts a Qt check box to the toolkit's components, with its value read and written as text. Both
// constructors go through initComponents, which connects the click to the component's own report;
// the on/off conversion and the label are left to GUI_InputWidget.
GUI_CheckBox::GUI_CheckBox() : QCheckBox(nullptr) {
    initComponents();
}

GUI_CheckBox::GUI_CheckBox(GUI_ParentPanel& parent, const unsigned char& flag)
    : QCheckBox(parent.getWidget()), GUI_ActionComponent(flag) {
    initComponents();
}

GUI_CheckBox::~GUI_CheckBox() {
    // Must run before the Qt base destructor, which deletes the child objects it still finds.
    detachCountedChildren(*this);
}

GUI_CheckBox* GUI_CheckBox::New(GUI_ParentPanel* parent, const unsigned char& id) {
    return GUI_InputWidget::New<GUI_CheckBox>(parent, id);
}

void GUI_CheckBox::initComponents() {
    setType("GUI_CheckBox");
    setLabel("");
    applyFont(*this);
    // Qt emits clicked for a user's click but not for setChecked.
    connect(this, &QCheckBox::clicked, this, &GUI_CheckBox::toDo);
}

void GUI_CheckBox::setEnabled(bool enabled) {
    QCheckBox::setEnabled(enabled);
}

void GUI_CheckBox::setValue(const std::string& value) {
    GUI_InputWidget::setOnOff(*this, value);
}

std::string GUI_CheckBox::getValue() const {
    return GUI_InputWidget::getOnOff(*this);
}

void GUI_CheckBox::setLabel(const std::string& name) {
    GUI_InputWidget::setTextLabel(*this, name);
}

void GUI_CheckBox::toDo() {
    GUI_ActionComponent::toDo();
}
