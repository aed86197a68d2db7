// GUI_SpinBox: the number as text and the two reports of each change.
#include "GUI_SpinBox.h"

#include "COM_Integer.h"
#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"
#include "GUI_WheelFocus.h"

#include <QRegularExpression>

#include <algorithm>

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
    // A number being typed is not yet a value: the box takes it when the user is done with it
    // (Return, the focus leaving the box), so that panels never see the digits on the way.
    // Steps by arrow, key or wheel still take effect at once; the wheel steps only a box that
    // has the keyboard focus, and scrolls the page under any other.
    setKeyboardTracking(false);
    GUI_WheelFocus::apply(*this);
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

namespace {
/// A plain decimal integer, which the box may hold while it is typed even beyond the range.
const QRegularExpression& plainInteger() {
    static const QRegularExpression integer(QStringLiteral("^\\s*[-+]?\\d{1,9}\\s*$"));
    return integer;
}
} // namespace

QValidator::State GUI_SpinBox::validate(QString& text, int& pos) const {
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state != QValidator::Invalid || !prefix().isEmpty() || !suffix().isEmpty())
        return state;
    // The toolkit refuses the keystroke that takes a number beyond the range, which would turn
    // 2500 typed into 250; a plain integer stays open and is corrected when it is taken.
    return plainInteger().match(text).hasMatch() ? QValidator::Intermediate : state;
}

void GUI_SpinBox::fixup(QString& input) const {
    if (prefix().isEmpty() && suffix().isEmpty() && plainInteger().match(input).hasMatch()) {
        input = textFromValue(static_cast<int>(
            std::clamp<long long>(input.trimmed().toLongLong(), minimum(), maximum())));
        return;
    }
    QSpinBox::fixup(input);
}

std::string GUI_SpinBox::getValue() const {
    return COM_Integer::toString(value());
}

void GUI_SpinBox::toDo() {
    GUI_ActionComponent::toDo();
}
