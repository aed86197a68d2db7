// GUI_ComboBox: index value, label and the two reports of a choice list.
#include "GUI_ComboBox.h"

#include "COM_Integer.h"
#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"
#include "GUI_ToolBar.h"
#include "GUI_WheelFocus.h"

#include <algorithm>

GUI_ComboBox::GUI_ComboBox() : QComboBox(nullptr) {
    initComponents();
}

GUI_ComboBox::GUI_ComboBox(GUI_ParentPanel& parent, const unsigned char& flag)
    : QComboBox(parent.getWidget()), GUI_ActionComponent(flag) {
    initComponents();
}

GUI_ComboBox::GUI_ComboBox(bool isEditable, GUI_ToolBar& parent, const unsigned char& flag)
    : QComboBox(&parent), GUI_ActionComponent(parent, flag) {
    initComponents();
    setEditable(isEditable);
    // Only now is the combo box a widget the tool bar can lay out.
    parent.placeComponent(*this);
}

GUI_ComboBox::~GUI_ComboBox() {
    detachCountedChildren(*this);
}

GUI_ComboBox* GUI_ComboBox::New(GUI_ParentPanel* parent, const unsigned char& id) {
    return GUI_InputWidget::New<GUI_ComboBox>(parent, id);
}

void GUI_ComboBox::initComponents() {
    setType("GUI_ComboBox");
    applyFont(*this);
    setLabel("");
    // The wheel picks an entry only in a list that has the keyboard focus.
    GUI_WheelFocus::apply(*this);
    // Panels count on two reports per choice: the index's signal and then the text's.
    connect(this, &QComboBox::activated, this, &GUI_ComboBox::toDo);
    connect(this, &QComboBox::textActivated, this, &GUI_ComboBox::toDo);
}

void GUI_ComboBox::setEnabled(bool enabled) {
    QComboBox::setEnabled(enabled);
}

void GUI_ComboBox::setValue(const std::string& value) {
    if (count() == 0)
        return;
    const int index = static_cast<int>(COM_Integer::parseInt(value));
    setCurrentIndex(std::clamp(index, 0, count() - 1));
}

std::string GUI_ComboBox::getValue() const {
    return COM_Integer::toString(currentIndex());
}

std::string GUI_ComboBox::getSelectedItemValue() const {
    return toTString(currentText());
}

void GUI_ComboBox::setLabel(const std::string& name) {
    setObjectName(toQString(name));
    setToolTip(removeFirstAmpersand(toQString(name)));
}

void GUI_ComboBox::toDo() {
    GUI_ActionComponent::toDo();
}
