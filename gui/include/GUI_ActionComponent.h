// GUI_ActionComponent: the base of every interactive widget. Its value crosses as text, and its
// toDo is the one road by which a user's edit reaches the panel that owns it.
#pragma once

#include "GUI_Component.h"

#include <string>

class GUI_ActionComponent : public GUI_Component {
public:
    virtual void setEnabled(bool enabled) = 0;
    /// Shows the value given as text (integers in decimal, on and off as "1" and "0").
    virtual void setValue(const std::string& value) = 0;
    virtual std::string getValue() const = 0;
    /// Tells the panel that owns the component's layout tree, then the tool bar it stands on.
    virtual void toDo();

protected:
    GUI_ActionComponent();
    explicit GUI_ActionComponent(const unsigned char& flag);
    explicit GUI_ActionComponent(GUI_ParentLayout& layout);
    GUI_ActionComponent(GUI_ParentLayout& layout, const unsigned char& flag);
    GUI_ActionComponent(GUI_ToolBar& tool, const unsigned char& flag);
    ~GUI_ActionComponent() override = default;
};
