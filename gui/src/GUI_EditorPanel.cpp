// GUI_EditorPanel: the layout pieces and the report handling common to the matrix and vector
// editors.
#include "GUI_EditorPanel.h"

#include "COM_Integer.h"
#include "GUI_HBoxLayout.h"
#include "GUI_Label.h"
#include "GUI_RootGridLayout.h"
#include "GUI_SpinBox.h"
#include "GUI_Table.h"

// Gives editors their common pieces: initGrid makes the grid, addDimension a label with its spin
// box, and addTable the table. The spin boxes and the table are found again by component id, so an
// editor needs no pointers to them but must use the same id for creation and access.
GUI_EditorPanel::GUI_EditorPanel(bool showDim) : mShowDim(showDim) {
    setType("GUI_EditorPanel");
}

GUI_EditorPanel::GUI_EditorPanel(GUI_ParentPanel& parentPanel, bool showDim)
    : GUI_FramePanel(parentPanel), mShowDim(showDim) {
    setType("GUI_EditorPanel");
}

GUI_Table* GUI_EditorPanel::getTable() const {
    // Null also when the component under TABLE_ID is not a table, which is why clearTable tests
    // the result.
    return dynamic_cast<GUI_Table*>(getComponent(TABLE_ID));
}

GUI_RootGridLayout* GUI_EditorPanel::initGrid(int rows) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(0);
    return GUI_RootGridLayout::New(*this, rows, 2, 11, 6);
}

GUI_Label* GUI_EditorPanel::addDimension(GUI_RootGridLayout& grid, int row, const std::string& text,
                                         unsigned char id) {
    GUI_HBoxLayout* box = GUI_HBoxLayout::New();
    grid.addToChildren(box, row, 0);
    GUI_Label* label = GUI_Label::New(this, text);
    box->addToComponents(label);
    // Delete gives up the creator's hold, so it comes only after the layout has been given the
    // piece. The label is still returned to the caller below and relies on its other holders.
    label->Delete();
    GUI_SpinBox* spin = GUI_SpinBox::New(*this, id);
    spin->setRange(1, 100000);
    box->addToComponents(spin);
    spin->Delete();
    box->Delete();
    return label;
}

GUI_Table* GUI_EditorPanel::addTable(GUI_RootGridLayout& grid, int row, int columns) {
    GUI_Table* table = GUI_Table::New(*this, TABLE_ID);
    table->setColumnsNumber(columns);
    table->setRowsNumber(1);
    // A larger vector or matrix typed in widens the window to keep every column whole.
    table->setWidensWindow(true);
    grid.addToComponents(table, row, 0);
    table->Delete();
    return table;
}

// A missing spin box gives 0, which lies outside the range 1 to 100000 that addDimension sets.
int GUI_EditorPanel::getSpinValue(unsigned char id) const {
    const auto* spin = dynamic_cast<const GUI_SpinBox*>(getComponent(id));
    return spin != nullptr ? COM_Integer::parseInt(spin->getValue()) : 0;
}

void GUI_EditorPanel::setSpinValue(unsigned char id, std::uint32_t value) {
    if (auto* spin = dynamic_cast<GUI_SpinBox*>(getComponent(id))) {
        // The guard stands until the end of the block, so it covers the setValue call and whatever
        // that call triggers directly.
        Refreshing refreshing(*this);
        spin->setValue(COM_Integer::toString(static_cast<std::int32_t>(value)));
    }
}

// True only for a table that reports an edited value at a real cell; a negative row or column
// rules it out.
bool GUI_EditorPanel::isCellEdit(GUI_ActionComponent& component) {
    const auto* table = dynamic_cast<const GUI_Table*>(&component);
    return table != nullptr && table->isValueEdited() && table->getRow() >= 0 &&
           table->getColumn() >= 0;
}

void GUI_EditorPanel::reportUnknown(unsigned char id) {
    std::printf("action unknown !%d\n", int(id));
    // Flushed at once, as stdout may be buffered when it goes to a file or pipe.
    std::fflush(stdout);
}

void GUI_EditorPanel::clearTable() {
    if (GUI_Table* table = getTable()) {
        Refreshing refreshing(*this);
        table->setRowsNumber(0);
    }
}
