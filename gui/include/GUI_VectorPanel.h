// GUI_VectorPanel: a framed panel that edits a vector of the model in place, one table row per
// element, with an optional spin box for its dimension. T is the element type (the program
// edits vectors of doubles).
#pragma once

#include "COM_Integer.h"
#include "GUI_EditorPanel.h"
#include "GUI_Label.h"
#include "GUI_MatrixPanel.h"
#include "GUI_RootGridLayout.h"
#include "GUI_SpinBox.h"
#include "GUI_Table.h"
#include "LA_Vector.h"

#include <cstdint>
#include <string>

template <class T> class GUI_VectorPanel : public GUI_EditorPanel {
public:
    static constexpr unsigned char COMPO_TABLE = TABLE_ID;
    static constexpr unsigned char COMPO_SB_DIM = 1;

    static GUI_VectorPanel* New(GUI_ParentPanel& parentPanel, LA_Vector<T>& vector, bool showDim) {
        return new GUI_VectorPanel(parentPanel, vector, showDim);
    }
    static GUI_VectorPanel* New(GUI_ParentPanel& parentPanel, bool showDim) {
        return new GUI_VectorPanel(parentPanel, showDim);
    }
    static GUI_VectorPanel* New(bool showDim) { return new GUI_VectorPanel(showDim); }

    /// Shows the vector and its dimension again, then the child panels.
    void updateValues() override {
        updateTable();
        updateLine();
        GUI_EditorPanel::updateValues();
    }

    /// A user's edit of a cell writes that element; a change of the dimension spin box
    /// resizes the vector. A mere move of the current cell and the reports caused by the
    /// panel's own refresh write nothing.
    void componentClicked(GUI_ActionComponent& component) override {
        if (isRefreshing())
            return;
        const std::string value = component.getValue();
        switch (component.getFlagId()) {
        case COMPO_TABLE:
            if (mVector != nullptr && isCellEdit(component) &&
                GUI_MatrixPanel<T>::isElementText(component))
                mVector->setValueFromString(
                    std::uint32_t(dynamic_cast<const GUI_Table&>(component).getRow()), value);
            break;
        case COMPO_SB_DIM:
            // The table follows the new size in updateValues below.
            if (!value.empty() && mVector != nullptr)
                resizeVector(COM_Integer::parseInt(value));
            break;
        default:
            reportUnknown(component.getFlagId());
            break;
        }
        updateValues();
    }

    /// Edits vector from now on, sharing it with the caller (one counted reference; the
    /// vector does not know the panel, so the reference is no back link).
    void setVector(LA_Vector<T>& vector) {
        if (!holdModel(mVector, vector))
            return;
        updateTable();
        updateLine();
        update();
    }
    /// Lets go of the vector and empties the table.
    void resetVector() { resetModel(mVector); }
    LA_Vector<T>* getVector() const { return mVector; }

    /// Texts already translated by the caller.
    void setDimensionLabel(const std::string& text) {
        if (mLabelDim != nullptr)
            mLabelDim->setLabel(text);
    }
    void setValuesLabel(const std::string& text) {
        if (GUI_Table* table = getTable()) {
            table->setColumnLabel(0, text);
            table->fitColumns();
        }
    }
    /// The largest dimension the spin box offers (100000 unless set): the size a rule of the
    /// model allows. A vector already larger keeps its elements.
    void setDimensionMaximum(int highest) {
        if (auto* spin = dynamic_cast<GUI_SpinBox*>(getComponent(COMPO_SB_DIM))) {
            Refreshing refreshing(*this);
            spin->setRange(1, highest);
        }
    }

protected:
    GUI_VectorPanel(GUI_ParentPanel& parentPanel, LA_Vector<T>& vector, bool showDim)
        : GUI_VectorPanel(parentPanel, showDim) {
        setVector(vector);
    }
    GUI_VectorPanel(GUI_ParentPanel& parentPanel, bool showDim)
        : GUI_EditorPanel(parentPanel, showDim) {
        setType("GUI_VectorPanel");
        initComponents();
    }
    explicit GUI_VectorPanel(bool showDim) : GUI_EditorPanel(showDim) {
        setType("GUI_VectorPanel");
        initComponents();
    }
    ~GUI_VectorPanel() override { releaseModel(mVector); }

    void initComponents() {
        mVector = nullptr;
        mLabelDim = nullptr;
        GUI_RootGridLayout* root = initGrid(2);
        if (mShowDim)
            mLabelDim = addDimension(*root, 0, translate("Dimension"), COMPO_SB_DIM);
        addTable(*root, 1, 1)->setColumnLabel(0, translate("Values"));
        resize(sizeHint());
        root->Delete();
    }

    /// One row per element.
    void updateTable() {
        GUI_Table* table = getTable();
        if (mVector == nullptr || table == nullptr)
            return;
        Refreshing refreshing(*this);
        const std::uint32_t n = mVector->getDimension();
        table->setRowsNumber(int(n));
        for (std::uint32_t i = 0; i < n; ++i)
            table->setValue(int(i), 0, GUI_MatrixPanel<T>::elementText(mVector->getValue(i)));
        table->fitColumns();
    }

    /// The spin box shows the dimension.
    void updateLine() {
        if (mVector != nullptr)
            setSpinValue(COMPO_SB_DIM, mVector->getDimension());
    }

    /// One counted reference, the panel as referrer; null when none.
    LA_Vector<T>* mVector = nullptr;
    /// Owned by its layout; null without the dimension spin box.
    GUI_Label* mLabelDim = nullptr;

private:
    void resizeVector(int dimension) {
        if (dimension < 0)
            return;
        resizeOrRefuse([&] { mVector->setDimension(std::uint32_t(dimension)); },
                       "a vector of " + COM_Integer::toString(dimension) + " elements");
    }
};
