// GUI_SpinBox: the integer component. Each change of the number, by the user or by setValue,
// reports the spin box to its panel twice: once for the number, once for its text. A number
// typed on the keyboard is a change once the user has finished it (Return, the focus leaving
// the box), never digit by digit; a number typed beyond the range then becomes its nearest bound.
// The mouse wheel steps the box only while it has the keyboard focus.
#pragma once

#include "GUI_ActionComponent.h"

#include <QSpinBox>

#include <string>

class GUI_ParentPanel;

class GUI_SpinBox : public QSpinBox, public GUI_ActionComponent {
    Q_OBJECT

public:
    static GUI_SpinBox* New() { return new GUI_SpinBox(); }
    static GUI_SpinBox* New(GUI_ParentPanel& parent, const unsigned char& id) {
        return new GUI_SpinBox(parent, id);
    }
    /// Null builds the parentless spin box, with id.
    static GUI_SpinBox* New(GUI_ParentPanel* parent, const unsigned char& id);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    void setEnabled(bool enabled) override;
    /// value read as a decimal integer (0 without leading digits), clamped to the range.
    void setValue(const std::string& value) override;
    void setValue(int value);
    /// The number in decimal.
    std::string getValue() const override;
    using GUI_Component::setLayout;

public slots:
    void toDo() override;

protected:
    GUI_SpinBox();
    /// A toolkit child of the panel's widget, not yet in a layout: the panel places it.
    GUI_SpinBox(GUI_ParentPanel& parent, const unsigned char& flag);
    ~GUI_SpinBox() override;

    void initComponents();
    /// A plain integer outside the range is still being typed, not refused.
    QValidator::State validate(QString& text, int& pos) const override;
    /// A plain integer beyond the range becomes the nearest bound.
    void fixup(QString& input) const override;
};
