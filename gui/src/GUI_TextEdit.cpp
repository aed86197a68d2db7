// GUI_TextEdit: rich-text value and change report of the text window's edit.
#include "GUI_TextEdit.h"

#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"

GUI_TextEdit::GUI_TextEdit() : QTextEdit(nullptr) {
    initComponents();
}

GUI_TextEdit::GUI_TextEdit(GUI_ParentPanel& parent, const unsigned char& flag)
    : QTextEdit(parent.getWidget()), GUI_ActionComponent(flag) {
    initComponents();
}

GUI_TextEdit::~GUI_TextEdit() {
    detachCountedChildren(*this);
}

GUI_TextEdit* GUI_TextEdit::New(GUI_ParentPanel* parent, const unsigned char& id) {
    return GUI_InputWidget::New<GUI_TextEdit>(parent, id);
}

void GUI_TextEdit::initComponents() {
    setType("GUI_TextEdit");
    setAcceptRichText(true);
    // The toolkit's edit has no Return signal: a new paragraph is a change of the text.
    connect(this, &QTextEdit::textChanged, this, &GUI_TextEdit::toDo);
    applyFont(*this);
}

void GUI_TextEdit::setEnabled(bool enabled) {
    QTextEdit::setEnabled(enabled);
}

void GUI_TextEdit::setValue(const std::string& value) {
    setHtml(toQString(value));
}

std::string GUI_TextEdit::getValue() const {
    return toTString(toHtml());
}

void GUI_TextEdit::toDo() {
    GUI_ActionComponent::toDo();
}
