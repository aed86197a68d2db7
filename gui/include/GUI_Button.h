// GUI_Button: the push-button component. A click reports the button to its panel; a label with
// '&' also gives the button a Ctrl accelerator when it stands on a panel.
#pragma once

#include "GUI_ActionComponent.h"

#include <QPushButton>

#include <string>

class GUI_ParentPanel;

class GUI_Button : public QPushButton, public GUI_ActionComponent {
    Q_OBJECT

public:
    static GUI_Button* New() { return new GUI_Button(); }
    static GUI_Button* New(GUI_ParentPanel& parent, const unsigned char& id,
                           const std::string& name) {
        return new GUI_Button(parent, id, name);
    }
    /// Null builds the parentless button, with id and the label name.
    static GUI_Button* New(GUI_ParentPanel* parent, const unsigned char& id,
                           const std::string& name);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    void setEnabled(bool enabled) override;
    /// The label (see setLabel).
    void setValue(const std::string& value) override;
    /// The button's text: the label without its first '&'.
    std::string getValue() const override;

    /// Shows name less its first '&'; on a panel, the letter after that '&' gives the
    /// accelerator Ctrl+letter (through the toolkit's translator).
    void setLabel(const std::string& name);
    /// The image file GUI_Component::ICONS_PATH + iconName; a missing file leaves no icon.
    void setIcon(const std::string& iconName);
    using GUI_Component::setLayout;

public slots:
    void toDo() override;

protected:
    GUI_Button();
    /// A toolkit child of the panel's widget, not yet in a layout: the panel places it.
    GUI_Button(GUI_ParentPanel& parent, const unsigned char& flag, const std::string& name);
    ~GUI_Button() override;

    void initComponents();
};
