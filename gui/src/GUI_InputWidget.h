// GUI_InputWidget: the rules that several input widgets share, written once: the New form that
// takes a panel pointer, the on/off value of the check and radio buttons, and the label shown as
// the widget's text with a tool tip.
#pragma once

#include "COM_Integer.h"
#include "GUI_Object.h"

#include <QAbstractButton>
#include <QString>

#include <string>

class GUI_ParentPanel;

class GUI_InputWidget {
public:
    GUI_InputWidget() = delete;

    /// On the panel when there is one; else the parentless widget, which then takes the id.
    template <class Widget> static Widget* New(GUI_ParentPanel* parent, const unsigned char& id) {
        return parent != nullptr ? Widget::New(*parent, id) : parentless<Widget>(id);
    }
    /// The same for the buttons, whose parentless form also takes the label name.
    template <class Button>
    static Button* New(GUI_ParentPanel* parent, const unsigned char& id, const std::string& name) {
        if (parent != nullptr)
            return Button::New(*parent, id, name);
        Button* button = parentless<Button>(id);
        button->setLabel(name);
        return button;
    }

    /// Checked when value reads as a non-zero integer, else unchecked.
    static void setOnOff(QAbstractButton& button, const std::string& value) {
        button.setChecked(COM_Integer::parseInt(value) != 0);
    }
    /// "1" when checked, else "0".
    static std::string getOnOff(const QAbstractButton& button) {
        return button.isChecked() ? "1" : "0";
    }

    /// The text becomes name as it is; the tool tip is name less its first '&'.
    template <class Widget> static void setTextLabel(Widget& widget, const std::string& name) {
        widget.setText(GUI_Object::toQString(name));
        widget.setToolTip(GUI_Object::removeFirstAmpersand(GUI_Object::toQString(name)));
    }

private:
    template <class Widget> static Widget* parentless(const unsigned char& id) {
        Widget* widget = Widget::New();
        widget->setFlagId(id);
        return widget;
    }
};
