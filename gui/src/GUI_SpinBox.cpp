// GUI_SpinBox: the number as text and the two reports of each change.
#include "GUI_SpinBox.h"

#include "COM_Integer.h"
#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"

GUI_SpinBox::GUI_SpinBox() : QSpinBox(nullptr) {
    initComponents();
}

GUI_SpinBox::GUI_SpinBox(GUI_ParentPanel& parent, const unsigned char& flag)
    : QSpinBox(parent.getWidget()), GUI_ActionComponent(flag) {
    initComponents();
}

GUI_SpinBox::~GUI_SpinBox() {
    detachCountedChildren(*this);
}

GUI_SpinBox* GUI_SpinBox::New(GUI_ParentPanel* parent, const unsigned char& id) {
    return GUI_InputWidget::New<GUI_SpinBox>(parent, id);
}

void GUI_SpinBox::initComponents() {
    setType("GUI_SpinBox");
    // Panels count on two reports per change of the number: the number's signal and then the
    // text's (the toolkit emits both, in its own order, whenever the number changes).
    connect(this, &QSpinBox::valueChanged, this, &GUI_SpinBox::toDo);
    connect(this, &QSpinBox::textChanged, this, &GUI_SpinBox::toDo);
    applyFont(*this);
}

void GUI_SpinBox::setEnabled(bool enabled) {
    QSpinBox::setEnabled(enabled);
}

void GUI_SpinBox::setValue(const std::string& value) {
    setValue(static_cast<int>(COM_Integer::parseInt(value)));
}

void GUI_SpinBox::setValue(int value) {
    QSpinBox::setValue(value);
}

std::string GUI_SpinBox::getValue() const {
    return COM_Integer::toString(value());
}

void GUI_SpinBox::toDo() {
    GUI_ActionComponent::toDo();
}
