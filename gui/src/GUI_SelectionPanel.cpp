// GUI_SelectionPanel: the layout of the list editor and the objects behind its list entries.
#include "GUI_SelectionPanel.h"

#include "GUI_ItemPanel.h"
#include "GUI_ListBox.h"
#include "GUI_ListPanel.h"
#include "GUI_RootHBoxLayout.h"

#include <QFontMetrics>

// Backs a list editor: a list panel on the left, an optional item panel on the right, and a map
// from entry keys to the objects behind the rows. addToItems stores an object under a fresh key
// and writes that key on its row, and getObject goes back from row to key to object. The
// constructors only create the map, so initComponents has to build the panels before entries are
// added.
GUI_SelectionPanel::GUI_SelectionPanel() {
    setType("GUI_SelectionPanel");
    mObjects = COM_Map<unsigned long, COM_Object>::New();
}

GUI_SelectionPanel::GUI_SelectionPanel(GUI_ParentPanel& parent) : GUI_FramePanel(parent) {
    setType("GUI_SelectionPanel");
    mObjects = COM_Map<unsigned long, COM_Object>::New();
}

GUI_SelectionPanel::~GUI_SelectionPanel() {
    mObjects->Delete();
}

void GUI_SelectionPanel::initComponents(bool addShown, bool deleteShown) {
    const QFontMetrics metrics = fontMetrics();
    const int height = metrics.height();
    GUI_RootHBoxLayout* root = GUI_RootHBoxLayout::New(*this);
    // Gap and margins derive from the current font, the width of one underscore and the height of
    // a line, so they scale with the text.
    root->setSpacing(metrics.horizontalAdvance(QStringLiteral("_")));
    root->setContentsMargins(height, height, height, height);
    // The list panel must be created before the item panel: getListPanel and getItemPanel find
    // them as children 0 and 1.
    GUI_ListPanel* list = GUI_ListPanel::New(*this, addShown, deleteShown);
    root->addPanel(list);
    list->Delete();
    // NewItemPanel may return null; the editor then consists of the list alone.
    if (GUI_ItemPanel* item = NewItemPanel()) {
        root->addPanel(item);
        item->Delete();
    }
    root->Delete();
}

GUI_ListPanel* GUI_SelectionPanel::getListPanel() const {
    return dynamic_cast<GUI_ListPanel*>(getChild(0));
}

// The cast gives null when child 1 is not an item panel, and callers have to allow for that.
GUI_ItemPanel* GUI_SelectionPanel::getItemPanel() const {
    return dynamic_cast<GUI_ItemPanel*>(getChild(1));
}

GUI_ListBox* GUI_SelectionPanel::getListBox() const {
    GUI_ListPanel* list = getListPanel();
    return list != nullptr ? list->getListBox() : nullptr;
}

void GUI_SelectionPanel::addToItems(COM_Object& object) {
    addToItems(object, object.getIdentityString(), -1);
}

void GUI_SelectionPanel::addToItems(COM_Object* object) {
    if (object != nullptr)
        addToItems(*object);
}

void GUI_SelectionPanel::addToItems(COM_Object& object, const std::string& label) {
    addToItems(object, label, -1);
}

void GUI_SelectionPanel::addToItems(COM_Object* object, const std::string& label) {
    if (object != nullptr)
        addToItems(*object, label, -1);
}

void GUI_SelectionPanel::addToItems(COM_Object* object, const std::string& label, int index) {
    if (object != nullptr)
        addToItems(*object, label, index);
}

void GUI_SelectionPanel::addToItems(COM_Object& object, const std::string& label, int index) {
    GUI_ListPanel* panel = getListPanel();
    GUI_ListBox* list = getListBox();
    if (panel == nullptr || list == nullptr)
        return;
    const int count = list->count();
    // An index out of range appends: with 3 entries, -1 and 5 both become 3, while 1 inserts
    // before the second entry.
    const int position = index < 0 || index > count ? count : index;
    // Keys count upwards and are not reused after a removal, so a new entry cannot pick up an
    // older one's object.
    const unsigned long key = ++mLastKey;
    mObjects->put(key, &object);
    panel->addToList(label, position);
    // The row must exist before it can be given its key, and setSelectedItem below needs that key
    // to find the object.
    list->setItemKey(position, key);
    setSelectedItem(position);
}

COM_Object* GUI_SelectionPanel::getObject(int index) const {
    const GUI_ListBox* list = getListBox();
    if (list == nullptr || list->count() == 0)
        return nullptr;
    return mObjects->get(list->getItemKey(index));
}

COM_Object* GUI_SelectionPanel::getSelectedObject() const {
    const GUI_ListBox* list = getListBox();
    return list != nullptr ? getObject(list->getCurrentIndex()) : nullptr;
}

// Drops only the object from the map and leaves the row in the list, so it has to be called while
// the row still carries its key.
bool GUI_SelectionPanel::removeItem(int index) {
    const GUI_ListBox* list = getListBox();
    if (list == nullptr || list->count() == 0)
        return false;
    return mObjects->remove(list->getItemKey(index));
}

// Shows the row's object in the item panel without moving the list's own selection; with no item
// panel or no object, nothing changes.
void GUI_SelectionPanel::setSelectedItem(int index) {
    GUI_ItemPanel* item = getItemPanel();
    if (item == nullptr)
        return;
    if (COM_Object* object = getObject(index))
        item->setItem(*object);
}

void GUI_SelectionPanel::sort() {
    if (GUI_ListPanel* list = getListPanel())
        list->sort();
}

void GUI_SelectionPanel::setEndAdding(bool value) {
    if (GUI_ListPanel* list = getListPanel())
        list->setEndAdding(value);
}

void GUI_SelectionPanel::setAddButtonEnabled(bool enabled) {
    if (GUI_ListPanel* list = getListPanel())
        list->setAddButtonEnabled(enabled);
}

void GUI_SelectionPanel::setDeleteButtonEnabled(bool enabled) {
    if (GUI_ListPanel* list = getListPanel())
        list->setDeleteButtonEnabled(enabled);
}
