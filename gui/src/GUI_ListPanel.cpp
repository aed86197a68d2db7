// GUI_ListPanel: the list box and its buttons, and the Add and Delete positions.
#include "GUI_ListPanel.h"

#include "COM_Integer.h"
#include "GUI_Button.h"
#include "GUI_HBoxLayout.h"
#include "GUI_ListBox.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_SelectionPanel.h"

#include <QFontMetrics>

#include <cstdio>

// Shows a list of entries with optional Add and Delete buttons, and passes what the user does to
// the owning selection panel. The buttons and the list box are not kept in fields: they are found
// again by component id, so each use tests for null. Clicks arrive in componentClicked, which lets
// the parent change its items and keeps the list box's entries and current row in step on a
// deletion.
GUI_ListPanel::GUI_ListPanel() {
    setType("GUI_ListPanel");
    initComponents();
}

GUI_ListPanel::GUI_ListPanel(GUI_SelectionPanel& parent, bool showAdd, bool showDelete)
    : GUI_FramePanel(static_cast<GUI_ParentPanel&>(parent)), mShowAddAction(showAdd),
      mShowDeleteAction(showDelete) {
    setType("GUI_ListPanel");
    initComponents();
}

GUI_ListPanel::~GUI_ListPanel() = default;

// Reads the two show flags, so the constructor must have set them before this call.
void GUI_ListPanel::initComponents() {
    mEndAdding = false;
    setLineWidth(1);
    setLabel(translate("Items List"));
    const QFontMetrics metrics = fontMetrics();
    // Margin and spacing come from the font, one line height and one underscore width, so they
    // grow with it.
    const int margin = metrics.height();
    GUI_RootVBoxLayout* root = GUI_RootVBoxLayout::New(*this);
    root->setContentsMargins(margin, margin, margin, margin);
    root->setSpacing(metrics.horizontalAdvance(QStringLiteral("_")));

    GUI_ListBox* list = GUI_ListBox::New(*this, COMPO_LIST);
    root->addToComponents(list);
    // Gives back the creator's hold, only after the layout has taken the list box; released
    // earlier, it could be freed before it is placed. The buttons and layouts below follow the
    // same order.
    list->Delete();

    if (mShowAddAction || mShowDeleteAction) {
        GUI_HBoxLayout* buttons = GUI_HBoxLayout::New();
        root->addToChildren(buttons);
        if (mShowAddAction) {
            GUI_Button* add = GUI_Button::New(*this, COMPO_ADD, translate("Add"));
            buttons->addToComponents(add);
            add->Delete();
        }
        if (mShowDeleteAction) {
            GUI_Button* remove = GUI_Button::New(*this, COMPO_DELETE, translate("Delete"));
            buttons->addToComponents(remove);
            remove->Delete();
        }
        buttons->Delete();
    }
    root->Delete();
}

GUI_ListBox* GUI_ListPanel::getListBox() const {
    return dynamic_cast<GUI_ListBox*>(getComponent(COMPO_LIST));
}

void GUI_ListPanel::componentClicked(GUI_ActionComponent& component) {
    const unsigned char id = component.getFlagId();
    const std::string value = component.getValue();
    auto* parent = dynamic_cast<GUI_SelectionPanel*>(getParent());
    GUI_ListBox* list = getListBox();
    if (parent == nullptr || list == nullptr)
        return;
    // The application's NewItem and removeItem run below: whatever they release, both panels
    // stay until the handling is over.
    parent->addReference(this);
    addReference(this);
    switch (id) {
    case COMPO_LIST:
        parent->setSelectedItem(COM_Integer::parseInt(value));
        break;
    case COMPO_ADD: {
        // The new entry goes after the current one, or at the end with mEndAdding. With three
        // entries and row 1 current the position is 2; with no current row, -1 + 1 gives 0, the
        // top.
        const int position = mEndAdding ? list->count() : list->getCurrentIndex() + 1;
        std::string label;
        // A null result means that there is nothing to add. Otherwise the new object comes with a
        // hold, given back by Delete once the parent has been handed the object.
        if (COM_Object* object = parent->NewItem(label)) {
            parent->addToItems(object, label, position);
            object->Delete();
        }
        break;
    }
    case COMPO_DELETE: {
        const int index = mEndAdding ? list->count() - 1 : list->getCurrentIndex();
        // An index of -1, from an empty list or no current row, stops here. The parent is asked
        // first, and the entry stays when it refuses.
        if (index >= 0 && parent->removeItem(index)) {
            removeFromList(index);
            // Selects the entry before the removed one: after deleting row 2, row 1. After
            // deleting row 0 the list box gets -1, which it reads as its last entry, or ignores
            // when empty.
            list->setValue(COM_Integer::toString(index - 1));
            parent->setSelectedItem(index - 1);
        }
        break;
    }
    default:
        std::printf("action unknown !%d\n", int(id));
        std::fflush(stdout);
        break;
    }
    update();
    // The pins go after the last use of both panels. This panel's own comes last, as giving it up
    // may free the panel.
    parent->subReference(this);
    subReference(this);
}

void GUI_ListPanel::addToList(const std::string& label, int index) {
    if (GUI_ListBox* list = getListBox())
        list->addToItems(label, index);
}

void GUI_ListPanel::removeFromList(int index) {
    GUI_ListBox* list = getListBox();
    if (list == nullptr || list->count() == 0)
        return;
    const int n = list->count();
    // The unsigned comparison sends a negative index and one past the end to the last row: with n
    // = 3, both -1 and 7 give 2. The empty test above keeps n - 1 from becoming -1.
    const int row = static_cast<unsigned>(index) >= static_cast<unsigned>(n) ? n - 1 : index;
    // takeItem only detaches the entry and leaves its ownership to the caller, hence the delete.
    delete list->takeItem(row);
}

std::string GUI_ListPanel::getValue(int index) const {
    const GUI_ListBox* list = getListBox();
    return list != nullptr ? list->getItemText(index) : std::string();
}

// Gives -1 both when there is no list box and when no entry is current.
int GUI_ListPanel::getCurrentIndex() const {
    const GUI_ListBox* list = getListBox();
    return list != nullptr ? list->getCurrentIndex() : -1;
}

void GUI_ListPanel::sort() {
    if (GUI_ListBox* list = getListBox())
        list->sort();
}

// Does nothing on a panel built without the Add button.
void GUI_ListPanel::setAddButtonEnabled(bool enabled) {
    if (auto* add = dynamic_cast<GUI_Button*>(getComponent(COMPO_ADD)))
        add->setEnabled(enabled);
}

void GUI_ListPanel::setDeleteButtonEnabled(bool enabled) {
    if (auto* remove = dynamic_cast<GUI_Button*>(getComponent(COMPO_DELETE)))
        remove->setEnabled(enabled);
}
