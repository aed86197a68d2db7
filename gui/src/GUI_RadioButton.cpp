// GUI_RadioButton: on/off value, label and click report of a radio button.
#include "GUI_RadioButton.h"

#include "COM_Integer.h"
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
    if (parent != nullptr)
        return new GUI_RadioButton(*parent, id);
    GUI_RadioButton* box = new GUI_RadioButton();
    box->setFlagId(id);
    return box;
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
    setChecked(COM_Integer::parseInt(value) != 0);
}

std::string GUI_RadioButton::getValue() const {
    return isChecked() ? "1" : "0";
}

void GUI_RadioButton::setLabel(const std::string& name) {
    setText(toQString(name));
    setToolTip(removeFirstAmpersand(toQString(name)));
}

void GUI_RadioButton::toDo() {
    GUI_ActionComponent::toDo();
}
