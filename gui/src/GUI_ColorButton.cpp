// GUI_ColorButton: the colour value and the colour dialog of a colour button.
#include "GUI_ColorButton.h"

#include "GUI_InputWidget.h"

#include <QColor>
#include <QColorDialog>
#include <QPalette>

GUI_ColorButton::GUI_ColorButton() {
    setType("GUI_ColorButton");
}

GUI_ColorButton::GUI_ColorButton(GUI_ParentPanel& parent, const unsigned char& flag,
                                 const std::string& name)
    : GUI_Button(parent, flag, name) {
    setType("GUI_ColorButton");
}

GUI_ColorButton* GUI_ColorButton::New(GUI_ParentPanel* parent, const unsigned char& id,
                                      const std::string& name) {
    return GUI_InputWidget::New<GUI_ColorButton>(parent, id, name);
}

void GUI_ColorButton::setColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(backgroundRole(), color);
    setPalette(colors);
}

void GUI_ColorButton::setValue(const std::string& value) {
    // Text that names no colour leaves the old one in place. A name such as "red" is accepted and
    // comes back from getValue as "#ff0000".
    const QColor color = QColor::fromString(toQString(value));
    if (color.isValid())
        setColor(color);
}

std::string GUI_ColorButton::getValue() const {
    return toTString(palette().color(backgroundRole()).name(QColor::HexRgb));
}

void GUI_ColorButton::toDo() {
    QColorDialog dialog(palette().color(backgroundRole()));
    if (execDialog(dialog) == QDialog::Accepted && dialog.selectedColor().isValid())
        setColor(dialog.selectedColor());
    // Runs after a cancelled dialog too, so this call does not mean that the colour has changed.
    GUI_Button::toDo();
}
