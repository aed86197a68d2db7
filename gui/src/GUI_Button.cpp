// GUI_Button: label, accelerator, icon and click report of a push button.
#include "GUI_Button.h"

#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"

#include <QIcon>
#include <QKeySequence>
#include <QPixmap>

GUI_Button::GUI_Button() : QPushButton(nullptr) {
    initComponents();
}

GUI_Button::GUI_Button(GUI_ParentPanel& parent, const unsigned char& flag, const std::string& name)
    : QPushButton(parent.getWidget()), GUI_ActionComponent(flag) {
    initComponents();
    setLabel(name);
}

GUI_Button::~GUI_Button() {
    detachCountedChildren(*this);
}

GUI_Button* GUI_Button::New(GUI_ParentPanel* parent, const unsigned char& id,
                            const std::string& name) {
    return GUI_InputWidget::New<GUI_Button>(parent, id, name);
}

void GUI_Button::initComponents() {
    setType("GUI_Button");
    setLabel("");
    applyFont(*this);
    connect(this, &QPushButton::clicked, this, &GUI_Button::toDo);
}

void GUI_Button::setEnabled(bool enabled) {
    QPushButton::setEnabled(enabled);
}

void GUI_Button::setValue(const std::string& value) {
    setLabel(value);
}

std::string GUI_Button::getValue() const {
    return toTString(text());
}

void GUI_Button::setLabel(const std::string& name) {
    QString letter;
    const QString text = removeFirstAmpersand(toQString(name), &letter);
    // The toolkit makes a text's '&' the button's Alt mnemonic and clears the shortcut for a
    // text without one, so the text is set before the accelerator.
    setText(text);
    if (parentWidget() != nullptr)
        setShortcut(QKeySequence(tr(("Ctrl+" + toTString(letter)).c_str())));
}

void GUI_Button::setIcon(const std::string& iconName) {
    const QPixmap pixmap(toQFileName(GUI_Component::ICONS_PATH + iconName));
    QPushButton::setIcon(QIcon(pixmap));
}

void GUI_Button::toDo() {
    GUI_ActionComponent::toDo();
}
