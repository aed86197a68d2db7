// GUI_CheckBox: the on/off component ("1" or "0"), shown as a check box. Each click reports it
// to its panel; setValue makes no report.
#pragma once

#include "GUI_ActionComponent.h"

#include <QCheckBox>

#include <string>

class GUI_ParentPanel;

class GUI_CheckBox : public QCheckBox, public GUI_ActionComponent {
    Q_OBJECT

public:
    static GUI_CheckBox* New() { return new GUI_CheckBox(); }
    static GUI_CheckBox* New(GUI_ParentPanel& parent, const unsigned char& id) {
        return new GUI_CheckBox(parent, id);
    }
    /// Null builds the parentless check box, with id.
    static GUI_CheckBox* New(GUI_ParentPanel* parent, const unsigned char& id);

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
    GUI_CheckBox();
    /// A toolkit child of the panel's widget, not yet in a layout: the panel places it.
    GUI_CheckBox(GUI_ParentPanel& parent, const unsigned char& flag);
    ~GUI_CheckBox() override;

    void initComponents();
};
