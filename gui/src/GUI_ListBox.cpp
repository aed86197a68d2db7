// GUI_ListBox: entries, the current index as value, and the reports of the list's signals.
#include "GUI_ListBox.h"

#include "COM_Integer.h"
#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"

namespace {
constexpr int KEY_ROLE = Qt::UserRole + 1;
}

GUI_ListBox::GUI_ListBox() : QListWidget(nullptr) {
    setType("GUI_ListBox");
    initComponents();
}

GUI_ListBox::GUI_ListBox(GUI_ParentPanel& parent, unsigned char id)
    : QListWidget(parent.getWidget()), GUI_ActionComponent(id) {
    setType("GUI_ListBox");
    initComponents();
}

GUI_ListBox::~GUI_ListBox() {
    // The component part goes before the toolkit's view, whose teardown must not report.
    blockSignals(true);
    detachCountedChildren(*this);
}

GUI_ListBox* GUI_ListBox::New(GUI_ParentPanel* parent, unsigned char id) {
    return GUI_InputWidget::New<GUI_ListBox>(parent, id);
}

void GUI_ListBox::initComponents() {
    applyFont(*this);
    // The six signals of a selection, in the toolkit's terms: one press on an entry gives
    // several reports, as does a change of the current entry by setValue.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { toDo(); });
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { toDo(); });
    connect(this, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem*, QListWidgetItem*) { toDo(); });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { toDo(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { toDo(); });
    connect(this, &QListWidget::itemPressed, this, [this](QListWidgetItem*) { toDo(); });
}

void GUI_ListBox::toDo() {
    GUI_ActionComponent::toDo();
}

int GUI_ListBox::clamp(int index) const {
    const int n = count();
    if (n == 0)
        return -1;
    // Compared as unsigned: -1 and any index past the end both mean the last entry.
    return static_cast<unsigned>(index) >= static_cast<unsigned>(n) ? n - 1 : index;
}

void GUI_ListBox::setValue(const std::string& value) {
    const int index = clamp(COM_Integer::parseInt(value));
    if (index >= 0)
        setCurrentRow(index);
}

void GUI_ListBox::addToItems(const std::string& text) {
    addItem(toQString(text));
}

void GUI_ListBox::addToItems(const std::string& text, int index) {
    if (index < 0 || index >= count())
        addItem(toQString(text));
    else
        insertItem(index, toQString(text));
}

std::string GUI_ListBox::getValue() const {
    return COM_Integer::toString(getCurrentIndex());
}

int GUI_ListBox::getCurrentIndex() const {
    return currentRow();
}

void GUI_ListBox::sort() {
    sortItems(Qt::AscendingOrder);
}

void GUI_ListBox::setEnabled(bool enabled) {
    QListWidget::setEnabled(enabled);
}

std::string GUI_ListBox::getItemText(int index) const {
    const int row = clamp(index);
    return row >= 0 ? toTString(item(row)->text()) : std::string();
}

void GUI_ListBox::setItemKey(int index, unsigned long key) {
    const int row = clamp(index);
    if (row >= 0)
        item(row)->setData(KEY_ROLE, QVariant::fromValue(qulonglong(key)));
}

unsigned long GUI_ListBox::getItemKey(int index) const {
    const int row = clamp(index);
    if (row < 0)
        return 0;
    return static_cast<unsigned long>(item(row)->data(KEY_ROLE).toULongLong());
}
