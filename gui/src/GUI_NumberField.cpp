// GUI_NumberField: strict reading of typed numbers and the status line that refuses the others.
#include "GUI_NumberField.h"

#include "COM_Real.h"
#include "GUI_ActionComponent.h"
#include "GUI_Object.h"
#include "GUI_ParentWindow.h"

#include <QStatusBar>
#include <QWidget>

#include <charconv>
#include <cmath>
#include <optional>

namespace {
const char* const NOT_A_NUMBER = "is not a number: the value is kept";

/// text less the blanks around it.
std::string trimmed(const std::string& text) {
    const char* const blanks = " \t\r\n";
    const std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

/// The framework window that holds the component (inside a container window, its own
/// sub-window rather than the container); null when there is none.
GUI_ParentWindow* windowOf(const GUI_ActionComponent& component) {
    const auto* widget = dynamic_cast<const QWidget*>(&component);
    for (QWidget* up = widget != nullptr ? widget->parentWidget() : nullptr; up != nullptr;
         up = up->parentWidget())
        if (auto* window = dynamic_cast<GUI_ParentWindow*>(up))
            return window;
    return nullptr;
}

/// Says in the window's status line whether text was taken: the refusal, or no longer the
/// refusal of an earlier text once a number is taken.
bool told(const GUI_ActionComponent& component, const std::string& text, bool taken) {
    GUI_ParentWindow* window = windowOf(component);
    if (window == nullptr)
        return taken;
    if (!taken) {
        window->setStatusMessage(GUI_NumberField::refusal(text));
    } else if (auto* status =
                   window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString refused = GUI_Object::toQString(GUI_Object::translate(NOT_A_NUMBER));
        if (status->currentMessage().endsWith(refused))
            status->clearMessage();
    }
    return taken;
}
} // namespace

namespace {
/// The whole of number as a T in the C form, a leading '+' allowed (from_chars reads the C form
/// in every locale, but not a leading '+').
template <class T> bool readWhole(const std::string& number, T& value) {
    std::string::size_type start = 0;
    if (!number.empty() && number[0] == '+' && number.size() > 1 && number[1] != '-')
        start = 1;
    const char* const end = number.data() + number.size();
    T read{};
    const auto [stop, error] = std::from_chars(number.data() + start, end, read);
    if (start == number.size() || error != std::errc() || stop != end)
        return false;
    value = read;
    return true;
}
} // namespace

bool GUI_NumberField::readReal(const std::string& text, double& value) {
    const std::optional<double> read = COM_Real::parseWholeReal(text);
    if (!read || !std::isfinite(*read))
        return false;
    value = *read;
    return true;
}

bool GUI_NumberField::readInteger(const std::string& text, long& value) {
    return readWhole(trimmed(text), value);
}

bool GUI_NumberField::readComplex(const std::string& text, std::complex<double>& value) {
    const std::string number = trimmed(text);
    double re = 0.0;
    double im = 0.0;
    if (number.size() < 2 || number.front() != '(' || number.back() != ')') {
        // A real alone: a comma without parentheses is no complex number, it may be a decimal
        // comma.
        if (!readReal(number, re))
            return false;
        value = {re, 0.0};
        return true;
    }
    const std::string inside = number.substr(1, number.size() - 2);
    const std::string::size_type comma = inside.find(',');
    if (comma == std::string::npos) {
        if (!readReal(inside, re))
            return false;
    } else if (!readReal(inside.substr(0, comma), re) || !readReal(inside.substr(comma + 1), im)) {
        return false;
    }
    value = {re, im};
    return true;
}

bool GUI_NumberField::realOf(const GUI_ActionComponent& component, double& value) {
    const std::string text = component.getValue();
    return told(component, text, readReal(text, value));
}

bool GUI_NumberField::integerOf(const GUI_ActionComponent& component, long& value) {
    const std::string text = component.getValue();
    return told(component, text, readInteger(text, value));
}

bool GUI_NumberField::complexOf(const GUI_ActionComponent& component, std::complex<double>& value) {
    const std::string text = component.getValue();
    return told(component, text, readComplex(text, value));
}

std::string GUI_NumberField::refusal(const std::string& text) {
    return "\"" + trimmed(text) + "\" " + GUI_Object::translate(NOT_A_NUMBER);
}
