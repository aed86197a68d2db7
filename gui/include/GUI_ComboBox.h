// GUI_ComboBox: the choice-list component. Its value is the index of the current entry; each
// choice the user makes, even of the entry already current, reports it to its panel (or tool
// bar) twice. The mouse wheel changes the entry only while the list has the keyboard focus.
#pragma once

#include "GUI_ActionComponent.h"

#include <QComboBox>

#include <string>

class GUI_ParentPanel;
class GUI_ToolBar;

class GUI_ComboBox : public QComboBox, public GUI_ActionComponent {
    Q_OBJECT

public:
    static GUI_ComboBox* New() { return new GUI_ComboBox(); }
    static GUI_ComboBox* New(GUI_ParentPanel& parent, const unsigned char& id) {
        return new GUI_ComboBox(parent, id);
    }
    /// Null builds the parentless combo box, with id.
    static GUI_ComboBox* New(GUI_ParentPanel* parent, const unsigned char& id);
    /// A combo box standing on parent, registered there under id; its reports go to the tool
    /// bar's menu panel.
    static GUI_ComboBox* New(bool isEditable, GUI_ToolBar& parent, const unsigned char& id) {
        return new GUI_ComboBox(isEditable, parent, id);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    void setEnabled(bool enabled) override;
    /// value read as an index, clamped to the entries; nothing without entries; no report.
    void setValue(const std::string& value) override;
    /// The index of the current entry in decimal ("0" for the first).
    std::string getValue() const override;
    /// The text of the current entry.
    virtual std::string getSelectedItemValue() const;

    /// The object name becomes name as it is; the tooltip is name less its first '&'.
    void setLabel(const std::string& name);
    using GUI_Component::setLayout;

public slots:
    void toDo() override;

protected:
    GUI_ComboBox();
    /// A toolkit child of the panel's widget, not yet in a layout: the panel places it.
    GUI_ComboBox(GUI_ParentPanel& parent, const unsigned char& flag);
    GUI_ComboBox(bool isEditable, GUI_ToolBar& parent, const unsigned char& flag);
    ~GUI_ComboBox() override;

    void initComponents();
};
