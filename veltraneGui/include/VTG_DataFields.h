// VTG_DataFields: what the data boxes do with their input components by id: find one, show a
// value in it, check the number typed into a field, and report an id that a box does not handle.
#pragma once

#include <string>

class GUI_ActionComponent;
class GUI_ParentPanel;

class VTG_DataFields {
public:
    /// The input component of the panel's tree with that id; null when there is none.
    static GUI_ActionComponent* find(const GUI_ParentPanel& panel, unsigned char id);
    /// Shows text in the component with that id, when there is one. A spin box reports a
    /// value that this changes, as a user's change.
    static void show(const GUI_ParentPanel& panel, unsigned char id, const std::string& text);
    /// False when component is a line edit of the panel whose text is not a number (an integer
    /// when asked), the window having told the user so: the caller then stores nothing and
    /// shows the stored value back. Any other component gives true.
    static bool isTypedNumber(const GUI_ParentPanel& panel, const GUI_ActionComponent& component,
                              bool integer = false);
    /// "action unknown !" and the id in decimal, as a line on standard output.
    static void reportUnknown(unsigned char id);

    VTG_DataFields() = delete;
};
