// GUI_Label: the static-text component; panels find it by its id to change its text.
#pragma once

#include "GUI_Component.h"

#include <QLabel>

#include <string>

class GUI_ParentPanel;

class GUI_Label : public QLabel, public GUI_Component {
    Q_OBJECT

public:
    static GUI_Label* New() { return new GUI_Label(); }
    static GUI_Label* New(const std::string& name) { return new GUI_Label(name); }
    /// Null builds the parentless label.
    static GUI_Label* New(GUI_ParentPanel* panel, const std::string& name);
    /// Null builds the parentless label, whose id is then 255 whatever id is named.
    static GUI_Label* New(GUI_ParentPanel* panel, unsigned char id, const std::string& name);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
    /// The identity string, a blank and the label's text.
    std::string toString() const override;

    /// The text, a tooltip of the text less its first '&', and the size of the text.
    void setLabel(const std::string& name);
    using GUI_Component::setLayout;

protected:
    GUI_Label();
    explicit GUI_Label(const std::string& name);
    /// A toolkit child of the panel's widget, not yet in a layout: the panel places it.
    GUI_Label(GUI_ParentPanel& panel, const std::string& name);
    GUI_Label(GUI_ParentPanel& panel, unsigned char id, const std::string& name);
    ~GUI_Label() override;

    void initComponents();
};
