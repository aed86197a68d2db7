// GUI_RadioButton: the on/off component ("1" or "0"), shown as a radio button. Each click reports
// it to its panel; setValue makes no report.
#pragma once

#include "GUI_ActionComponent.h"

#include <QRadioButton>

#include <string>

class GUI_ParentPanel;

class GUI_RadioButton : public QRadioButton, public GUI_ActionComponent {
    Q_OBJECT

public:
    static GUI_RadioButton* New() { return new GUI_RadioButton(); }
    static GUI_RadioButton* New(GUI_ParentPanel& parent, const unsigned char& id) {
        return new GUI_RadioButton(parent, id);
    }
    /// Null builds the parentless radio button, with id.
    static GUI_RadioButton* New(GUI_ParentPanel* parent, const unsigned char& id);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    void setEnabled(bool enabled) override;
    /// Checked when value reads as a non-zero integer, else unchecked.
    void setValue(const std::string& value) override;
    /// "1" when checked, else "0".
    std::string getValue() const override;

    /// The text becomes name as it is (its '&' marks the mnemonic); the tooltip is name less
    /// its first '&'.
    void setLabel(const std::string& name);
    using GUI_Component::setLayout;

public slots:
    void toDo() override;

protected:
    GUI_RadioButton();
    /// A toolkit child of the panel's widget, not yet in a layout: the panel places it.
    GUI_RadioButton(GUI_ParentPanel& parent, const unsigned char& flag);
    ~GUI_RadioButton() override;

    void initComponents();
};
