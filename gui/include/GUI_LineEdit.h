// GUI_LineEdit: the one-line text component. It reports itself to its panel when Return is
// pressed and each time it loses the keyboard focus.
#pragma once

#include "GUI_ActionComponent.h"

#include <QLineEdit>

#include <string>

class GUI_ParentPanel;
class QFocusEvent;

class GUI_LineEdit : public QLineEdit, public GUI_ActionComponent {
    Q_OBJECT

public:
    static GUI_LineEdit* New() { return new GUI_LineEdit(); }
    static GUI_LineEdit* New(GUI_ParentPanel& parent, const unsigned char& id) {
        return new GUI_LineEdit(parent, id);
    }
    /// Null builds the parentless line edit, with id.
    static GUI_LineEdit* New(GUI_ParentPanel* parent, const unsigned char& id);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    void setEnabled(bool enabled) override;
    /// The text becomes value.
    void setValue(const std::string& value) override;
    std::string getValue() const override;

    /// The text becomes name as it is; the tooltip is name less its first '&'.
    void setLabel(const std::string& name);
    using GUI_Component::setLayout;

public slots:
    void toDo() override;

protected:
    GUI_LineEdit();
    /// A toolkit child of the panel's widget, not yet in a layout: the panel places it.
    GUI_LineEdit(GUI_ParentPanel& parent, const unsigned char& flag);
    ~GUI_LineEdit() override;

    void initComponents();
    /// Reports the field, whether or not its text changed.
    void focusOutEvent(QFocusEvent* event) override;
};
