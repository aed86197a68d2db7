// GUI_ListBox: the one-column list of texts whose value is the index of its current entry;
// the generic list editor is built on it.
#pragma once

#include "GUI_ActionComponent.h"

#include <QListWidget>

#include <string>

class GUI_ParentPanel;

class GUI_ListBox : public QListWidget, public GUI_ActionComponent {
    Q_OBJECT

public:
    static GUI_ListBox* New() { return new GUI_ListBox(); }
    static GUI_ListBox* New(GUI_ParentPanel& parent, unsigned char id) {
        return new GUI_ListBox(parent, id);
    }
    /// Null builds the parentless list box and gives it the id.
    static GUI_ListBox* New(GUI_ParentPanel* parent, unsigned char id);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
    /// The entry at the index read from value, clamped (see getItemText), becomes current;
    /// nothing with no entries.
    void setValue(const std::string& value) override;
    virtual void addToItems(const std::string& text);
    /// Inserts at index; a negative index, or one at or beyond the entry count, appends.
    virtual void addToItems(const std::string& text, int index);
    /// The current index in decimal, "-1" when there is no current entry.
    std::string getValue() const override;
    /// -1 when there is no current entry.
    virtual int getCurrentIndex() const;
    /// Sorts the entries by their text, ascending.
    virtual void sort();
    void setEnabled(bool enabled) override;

    /// The entry's text; an index that is negative or not below the count means the last
    /// entry; the empty text when the list is empty.
    std::string getItemText(int index) const;

    /// A number carried by an entry wherever it moves (insertions, removals, sorting), by which
    /// an owner ties the entry to an object whatever its text; 0 for an entry given none.
    /// The index is clamped as getItemText clamps.
    void setItemKey(int index, unsigned long key);
    unsigned long getItemKey(int index) const;
    using GUI_Component::setLayout;

public slots:
    void toDo() override;

protected:
    GUI_ListBox();
    GUI_ListBox(GUI_ParentPanel& parent, unsigned char id);
    ~GUI_ListBox() override;

    void initComponents();

private:
    /// index, or the last index when index is negative or not below the count; -1 when empty.
    int clamp(int index) const;
};
