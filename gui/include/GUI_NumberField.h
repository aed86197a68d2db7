// GUI_NumberField: how a panel reads a number the user typed into a field. Only a text that is
// one whole number is taken; any other text (letters, a number cut short such as "1e", nothing
// at all) leaves the value where it was, and the field's window tells the user why in its status
// line. The panel then shows the stored value back in the field.
#pragma once

#include <complex>
#include <string>

class GUI_ActionComponent;

class GUI_NumberField {
public:
    /// true with value when text, white space around it aside, is one finite real number in the
    /// C form, whatever the locale ("D" or "d" taken as the exponent letter); false, value
    /// untouched, otherwise.
    static bool readReal(const std::string& text, double& value);
    /// true with value when text, white space around it aside, is one decimal integer with an
    /// optional sign that a long holds; false, value untouched, otherwise.
    static bool readInteger(const std::string& text, long& value);
    /// true with value when text, white space around it aside, is a complex number as its cell
    /// shows it, "(re,im)", or a real number alone, "re" or "(re)", whose imaginary part is 0;
    /// each part read as readReal does. false, value untouched, otherwise.
    static bool readComplex(const std::string& text, std::complex<double>& value);

    /// The component's text read as readReal does. A text that is not a number shows the
    /// refusal in the status line of the component's window; a number clears an earlier one.
    static bool realOf(const GUI_ActionComponent& component, double& value);
    /// The same with readInteger.
    static bool integerOf(const GUI_ActionComponent& component, long& value);
    /// The same with readComplex.
    static bool complexOf(const GUI_ActionComponent& component, std::complex<double>& value);

    /// The translated line that refuses text.
    static std::string refusal(const std::string& text);

    GUI_NumberField() = delete;
};
