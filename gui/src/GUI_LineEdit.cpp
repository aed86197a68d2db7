// GUI_LineEdit: text value, label and the two reports of a line edit.
#include "GUI_LineEdit.h"

#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"

GUI_LineEdit::GUI_LineEdit() : QLineEdit(nullptr) {
    initComponents();
}

GUI_LineEdit::GUI_LineEdit(GUI_ParentPanel& parent, const unsigned char& flag)
    : QLineEdit(parent.getWidget()), GUI_ActionComponent(flag) {
    initComponents();
}

GUI_LineEdit::~GUI_LineEdit() {
    detachCountedChildren(*this);
}

GUI_LineEdit* GUI_LineEdit::New(GUI_ParentPanel* parent, const unsigned char& id) {
    return GUI_InputWidget::New<GUI_LineEdit>(parent, id);
}

void GUI_LineEdit::initComponents() {
    setType("GUI_LineEdit");
    applyFont(*this);
    // This fills the text itself, so a new field holds "LineEdit" until setValue or setLabel
    // replaces it.
    setLabel("LineEdit");
    connect(this, &QLineEdit::returnPressed, this, &GUI_LineEdit::toDo);
}

void GUI_LineEdit::setEnabled(bool enabled) {
    QLineEdit::setEnabled(enabled);
}

void GUI_LineEdit::setValue(const std::string& value) {
    setText(toQString(value));
}

std::string GUI_LineEdit::getValue() const {
    return toTString(text());
}

// Overwrites what getValue returns: "A&B" becomes the value as it is, with "AB" as tool tip.
void GUI_LineEdit::setLabel(const std::string& name) {
    GUI_InputWidget::setTextLabel(*this, name);
}

void GUI_LineEdit::focusOutEvent(QFocusEvent*) {
    toDo();
}

void GUI_LineEdit::toDo() {
    GUI_ActionComponent::toDo();
}
