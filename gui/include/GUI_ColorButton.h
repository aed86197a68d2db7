// GUI_ColorButton: a push button that shows a colour; a click lets the user pick another one in
// the toolkit's colour dialog and then reports the button to its panel.
#pragma once

#include "GUI_Button.h"

#include <string>

class GUI_ColorButton : public GUI_Button {
public:
    static GUI_ColorButton* New() { return new GUI_ColorButton(); }
    static GUI_ColorButton* New(GUI_ParentPanel& parent, const unsigned char& id,
                                const std::string& name) {
        return new GUI_ColorButton(parent, id, name);
    }
    /// Null builds the parentless button, with id and the label name.
    static GUI_ColorButton* New(GUI_ParentPanel* parent, const unsigned char& id,
                                const std::string& name);
    /// The forms without a label use the empty one.
    static GUI_ColorButton* New(GUI_ParentPanel& parent, const unsigned char& id) {
        return New(parent, id, "");
    }
    static GUI_ColorButton* New(GUI_ParentPanel* parent, const unsigned char& id) {
        return New(parent, id, "");
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// The background becomes the colour the toolkit reads from value ("#rrggbb" or a colour
    /// name); a text that names no colour changes nothing.
    void setValue(const std::string& value) override;
    /// The background colour as "#rrggbb", lower-case digits.
    std::string getValue() const override;
    /// The colour dialog (through the dialog seam) on the current colour; a confirmed colour
    /// becomes the background; the click is reported either way.
    void toDo() override;

protected:
    GUI_ColorButton();
    GUI_ColorButton(GUI_ParentPanel& parent, const unsigned char& flag, const std::string& name);
    ~GUI_ColorButton() override = default;

    void setColor(const QColor& color);
};
