// GUI_SelectionPanel: the generic list editor: a list of labelled objects on the left (its
// child panel 0, a GUI_ListPanel) and the editor of the chosen object on the right (child
// panel 1, a GUI_ItemPanel). Applications derive from it and supply the two factories.
#pragma once

#include "COM_Map.h"
#include "GUI_FramePanel.h"

#include <string>

class COM_Object;
class GUI_ItemPanel;
class GUI_ListBox;
class GUI_ListPanel;

class GUI_SelectionPanel : public GUI_FramePanel {
    Q_OBJECT

public:
    /// Under its identity string, at the end.
    virtual void addToItems(COM_Object& object);
    virtual void addToItems(COM_Object* object);
    virtual void addToItems(COM_Object& object, const std::string& label);
    virtual void addToItems(COM_Object* object, const std::string& label);
    virtual void addToItems(COM_Object* object, const std::string& label, int index);
    /// Stores the object (one counted reference), lists label at index (the end for a negative
    /// index or one past the end) and shows the object in the item panel; the list's current
    /// entry does not move. Entries with equal labels each keep their own object.
    virtual void addToItems(COM_Object& object, const std::string& label, int index);
    /// Releases the object listed at index (clamped to the last entry); true when there was
    /// one. The list entry stays: the list panel removes it when this returns true.
    virtual bool removeItem(int index);
    /// A new object, owned by the caller with one reference, and in label the text to list it
    /// under; null adds nothing.
    virtual COM_Object* NewItem(std::string& label) = 0;
    /// The editing panel, built with this panel as its parent panel and owned by the caller
    /// with one reference; null leaves the editor without an editing side.
    virtual GUI_ItemPanel* NewItemPanel() = 0;

    /// The object listed at index (clamped to the last entry), or null.
    COM_Object* getObject(int index) const;
    /// The object of the list's current entry (the last entry when none is current), or null.
    COM_Object* getSelectedObject() const;
    unsigned long getObjectsNumber() const { return mObjects->size(); }
    /// Shows the object listed at index in the item panel; the list's current entry stays.
    void setSelectedItem(int index);
    void sort();
    void setEndAdding(bool value);
    void setAddButtonEnabled(bool enabled);
    void setDeleteButtonEnabled(bool enabled);

    /// Child panel 0 when it is a list panel, else null.
    GUI_ListPanel* getListPanel() const;
    /// Child panel 1 when it is an item panel, else null.
    GUI_ItemPanel* getItemPanel() const;

protected:
    GUI_SelectionPanel();
    explicit GUI_SelectionPanel(GUI_ParentPanel& parent);
    ~GUI_SelectionPanel() override;

    /// Builds the two sides; the subclass calls it once its own state is ready, because it
    /// runs the subclass's NewItemPanel.
    void initComponents(bool addShown, bool deleteShown);

    /// The listed objects, each under the key its list entry carries (a label may be listed
    /// more than once, so labels cannot be the keys); one counted reference on each, no back
    /// link since the objects do not know the panel.
    COM_Map<unsigned long, COM_Object>* mObjects = nullptr;

private:
    GUI_ListBox* getListBox() const;

    /// The key given to the last object added; keys are never reused.
    unsigned long mLastKey = 0;
};
