// GUI_ListPanel: the list side of the generic list editor: a framed list box of labels with
// optional "Add" and "Delete" buttons, whose reports it handles itself by calling its parent
// selection panel.
#pragma once

#include "GUI_FramePanel.h"

#include <string>

class GUI_ListBox;
class GUI_SelectionPanel;

class GUI_ListPanel : public GUI_FramePanel {
    Q_OBJECT

public:
    static constexpr unsigned char COMPO_LIST = 0;
    static constexpr unsigned char COMPO_ADD = 1;
    static constexpr unsigned char COMPO_DELETE = 2;

    /// Both buttons shown, no parent.
    static GUI_ListPanel* New() { return new GUI_ListPanel(); }
    static GUI_ListPanel* New(GUI_SelectionPanel& parent, bool showAdd, bool showDelete) {
        return new GUI_ListPanel(parent, showAdd, showDelete);
    }

    /// The list box shows the parent's object, Add asks the parent for a new one, Delete
    /// removes one from the parent and then from the list.
    void componentClicked(GUI_ActionComponent& component) override;

    /// Inserts label at index (appending for a negative index or one past the end).
    void addToList(const std::string& label, int index);
    /// Removes the entry at index; a negative index or one past the end takes the last entry.
    void removeFromList(int index);
    /// The label at index, clamped to the last entry; the empty text when there is none.
    std::string getValue(int index) const;
    /// -1 when there is no current entry.
    int getCurrentIndex() const;
    void sort();
    void setAddButtonEnabled(bool enabled);
    void setDeleteButtonEnabled(bool enabled);
    void setEndAdding(bool value) { mEndAdding = value; }
    bool isEndAdding() const { return mEndAdding; }
    /// The list box; null when it is missing.
    GUI_ListBox* getListBox() const;

protected:
    GUI_ListPanel();
    GUI_ListPanel(GUI_SelectionPanel& parent, bool showAdd, bool showDelete);
    ~GUI_ListPanel() override;

    void initComponents();

    bool mShowAddAction = true;
    bool mShowDeleteAction = true;
    /// Add appends and Delete takes the last entry, whatever entry is current.
    bool mEndAdding = false;
};
