// GUI_RadioButton: on/off value, label and click report of a radio button.
#include "GUI_RadioButton.h"

#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"

GUI_RadioButton::GUI_RadioButton() : QRadioButton(nullptr) {
    initComponents();
}

GUI_RadioButton::GUI_RadioButton(GUI_ParentPanel& parent, const unsigned char& flag)
    : QRadioButton(parent.getWidget()), GUI_ActionComponent(flag) {
    initComponents();
}

GUI_RadioButton::~GUI_RadioButton() {
    detachCountedChildren(*this);
}

GUI_RadioButton* GUI_RadioButton::New(GUI_ParentPanel* parent, const unsigned char& id) {
    return GUI_InputWidget::New<GUI_RadioButton>(parent, id);
}

void GUI_RadioButton::initComponents() {
    setType("GUI_RadioButton");
    setLabel("");
    // Radio buttons of one panel are independent: the panel keeps them exclusive when it wants
    // to, through setValue, which must be able to clear any of them.
    setAutoExclusive(false);
    connect(this, &QRadioButton::clicked, this, &GUI_RadioButton::toDo);
    applyFont(*this);
}

void GUI_RadioButton::setEnabled(bool enabled) {
    QRadioButton::setEnabled(enabled);
}

void GUI_RadioButton::setValue(const std::string& value) {
    GUI_InputWidget::setOnOff(*this, value);
}

std::string GUI_RadioButton::getValue() const {
    return GUI_InputWidget::getOnOff(*this);
}

void GUI_RadioButton::setLabel(const std::string& name) {
    GUI_InputWidget::setTextLabel(*this, name);
}

void GUI_RadioButton::toDo() {
    GUI_ActionComponent::toDo();
}
