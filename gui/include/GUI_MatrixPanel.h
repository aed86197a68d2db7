// GUI_MatrixPanel: a framed panel that edits a matrix of the model in place, one table cell per
// element, with optional spin boxes for its dimensions and four editing rules (symmetric,
// antisymmetric, diagonal, Hermitian). T is the element type: std::uint32_t, double or
// std::complex<double>.
#pragma once

#include "COM_Complex.h"
#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI_EditorPanel.h"
#include "GUI_Label.h"
#include "GUI_NumberField.h"
#include "GUI_RootGridLayout.h"
#include "GUI_Table.h"
#include "LA_Matrix.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <complex>
#include <cstdint>
#include <string>
#include <type_traits>

template <class T> class GUI_MatrixPanel : public GUI_EditorPanel {
    static_assert(std::is_same_v<T, std::uint32_t> || std::is_same_v<T, double> ||
                      std::is_same_v<T, std::complex<double>>,
                  "a matrix editor shows unsigned integer, real or complex elements");

public:
    static constexpr unsigned char COMPO_TABLE = TABLE_ID;
    static constexpr unsigned char COMPO_SB_XDIM = 1;
    static constexpr unsigned char COMPO_SB_YDIM = 2;

    static GUI_MatrixPanel* New(GUI_ParentPanel& parentPanel, LA_Matrix<T>& matrix, bool showDim) {
        return new GUI_MatrixPanel(parentPanel, matrix, showDim);
    }
    static GUI_MatrixPanel* New(GUI_ParentPanel& parentPanel, bool showDim) {
        return new GUI_MatrixPanel(parentPanel, showDim);
    }
    static GUI_MatrixPanel* New(bool showDim) { return new GUI_MatrixPanel(showDim); }

    /// The text of an element in its cell: a decimal integer, a real in exponent form of width
    /// 8 and precision 6, or a complex "(re,im)" of width 7 and precision 6.
    static std::string elementText(const T& value) {
        if constexpr (std::is_same_v<T, std::uint32_t>)
            return COM_Integer::toString(static_cast<std::int32_t>(value));
        else if constexpr (std::is_same_v<T, double>)
            return COM_Real::toString(value, 8, 6);
        else
            return COM_Complex::toString(value, 7, 6);
    }
    /// The element that the text of the edited cell gives. A real or complex cell must read as
    /// a number of its kind, or the window says why and false leaves the element as it is; an
    /// integer cell (a check box) reads as its matrix reads it.
    static bool readElement(const GUI_ActionComponent& cell, T& value) {
        if constexpr (std::is_same_v<T, double>) {
            return GUI_NumberField::realOf(cell, value);
        } else if constexpr (std::is_same_v<T, std::complex<double>>) {
            return GUI_NumberField::complexOf(cell, value);
        } else {
            value = static_cast<T>(COM_Integer::parseInt(cell.getValue()));
            return true;
        }
    }
    /// Whether the text of the edited cell may be written into an element (readElement).
    static bool isElementText(const GUI_ActionComponent& cell) {
        T value{};
        return readElement(cell, value);
    }
    /// The text by which a column's width is measured: a zero element's and one blank.
    static std::string sampleText() { return elementText(T()) + " "; }

    /// Shows the matrix and the dimensions again, then the child panels.
    void updateValues() override {
        updateTable();
        updateLines();
        GUI_EditorPanel::updateValues();
    }

    /// A user's edit of a cell writes that element (and its mirror by the rules); a change of
    /// a dimension spin box resizes the matrix. A mere move of the current cell and the
    /// reports caused by the panel's own refresh write nothing.
    void componentClicked(GUI_ActionComponent& component) override {
        if (isRefreshing())
            return;
        const std::string value = component.getValue();
        switch (component.getFlagId()) {
        case COMPO_TABLE:
            if (T element{}; isCellEdit(component) && readElement(component, element)) {
                const auto& table = dynamic_cast<const GUI_Table&>(component);
                editElement(std::uint32_t(table.getRow()), std::uint32_t(table.getColumn()),
                            element);
            }
            break;
        case COMPO_SB_XDIM:
            if (!value.empty())
                resizeMatrix(getSpinValue(COMPO_SB_YDIM), COM_Integer::parseInt(value));
            break;
        case COMPO_SB_YDIM:
            if (!value.empty())
                resizeMatrix(COM_Integer::parseInt(value), getSpinValue(COMPO_SB_XDIM));
            break;
        default:
            reportUnknown(component.getFlagId());
            break;
        }
        updateValues();
    }

    /// Edits matrix from now on, sharing it with the caller (one counted reference; the
    /// matrix does not know the panel, so the reference is no back link).
    void setMatrix(LA_Matrix<T>& matrix) {
        if (!holdModel(mMatrix, matrix))
            return;
        updateTable();
        updateLines();
        update();
    }
    /// Lets go of the matrix and empties the table.
    void resetMatrix() { resetModel(mMatrix); }
    LA_Matrix<T>* getMatrix() const { return mMatrix; }

    void setSymetric(bool value) { mIsSymetric = value; }
    void setAntiSymetric(bool value) { mIsAntiSymetric = value; }
    void setDiagonal(bool value) { mIsDiagonal = value; }
    /// Hermitian: element (j, i) is the conjugate of element (i, j).
    void setConjugate(bool value) { mIsConjugate = value; }
    /// Every cell a check box titled title (the integer flags of the probe editor).
    void setCheckedMatrix(bool value, const std::string& title) {
        if (GUI_Table* table = getTable())
            table->setCheckedTable(value, title);
    }
    void setColumnsResizabled(bool value) {
        if (GUI_Table* table = getTable())
            table->horizontalHeader()->setSectionResizeMode(value ? QHeaderView::Interactive
                                                                  : QHeaderView::Fixed);
    }

protected:
    GUI_MatrixPanel(GUI_ParentPanel& parentPanel, LA_Matrix<T>& matrix, bool showDim)
        : GUI_MatrixPanel(parentPanel, showDim) {
        setMatrix(matrix);
    }
    GUI_MatrixPanel(GUI_ParentPanel& parentPanel, bool showDim)
        : GUI_EditorPanel(parentPanel, showDim) {
        setType("GUI_MatrixPanel");
        initComponents();
    }
    explicit GUI_MatrixPanel(bool showDim) : GUI_EditorPanel(showDim) {
        setType("GUI_MatrixPanel");
        initComponents();
    }
    ~GUI_MatrixPanel() override { releaseModel(mMatrix); }

    void initComponents() {
        mMatrix = nullptr;
        mLabelXDim = nullptr;
        mLabelYDim = nullptr;
        mIsSymetric = mIsConjugate = mIsDiagonal = mIsAntiSymetric = false;
        GUI_RootGridLayout* root = initGrid(3);
        if (mShowDim) {
            mLabelXDim = addDimension(*root, 0, translate("Columns Number"), COMPO_SB_XDIM);
            mLabelYDim = addDimension(*root, 1, translate("Rows Number"), COMPO_SB_YDIM);
        }
        GUI_Table* table = addTable(*root, 2, 3);
        const int width = fontMetrics().horizontalAdvance(toQString(sampleText()));
        for (int i = 0; i < 3; ++i)
            table->setColumnLabel(i, translate(COM_Integer::toString(i + 1)), width);
        resize(sizeHint());
        root->Delete();
    }

    /// The table takes the matrix's shape and elements.
    void updateTable() {
        GUI_Table* table = getTable();
        if (mMatrix == nullptr || table == nullptr)
            return;
        Refreshing refreshing(*this);
        const std::uint32_t columns = mMatrix->getColumnsNumber();
        const std::uint32_t lines = mMatrix->getLinesNumber();
        table->setColumnsNumber(int(columns));
        table->setRowsNumber(int(lines));
        for (std::uint32_t c = 0; c < columns; ++c)
            for (std::uint32_t r = 0; r < lines; ++r)
                table->setValue(int(r), int(c), elementText(mMatrix->getValue(r, c)));
        table->fitColumns();
    }

    /// The spin boxes show the matrix's dimensions.
    void updateLines() {
        if (mMatrix == nullptr)
            return;
        setSpinValue(COMPO_SB_XDIM, mMatrix->getColumnsNumber());
        setSpinValue(COMPO_SB_YDIM, mMatrix->getLinesNumber());
    }

    bool mIsSymetric = false;
    bool mIsConjugate = false;
    bool mIsDiagonal = false;
    bool mIsAntiSymetric = false;
    /// One counted reference, the panel as referrer; null when none.
    LA_Matrix<T>* mMatrix = nullptr;
    /// Owned by their layout; null without the dimension spin boxes.
    GUI_Label* mLabelXDim = nullptr;
    GUI_Label* mLabelYDim = nullptr;

private:
    void resizeMatrix(int lines, int columns) {
        if (mMatrix == nullptr || lines < 0 || columns < 0)
            return;
        resizeOrRefuse(
            [&] { mMatrix->setDimensions(std::uint32_t(lines), std::uint32_t(columns)); },
            "a matrix of " + COM_Integer::toString(lines) + " lines and " +
                COM_Integer::toString(columns) + " columns");
    }

    static T conjugate(const T& value) {
        if constexpr (std::is_same_v<T, std::complex<double>>)
            return std::conj(value);
        else
            return value;
    }
    static T realPart(const T& value) {
        if constexpr (std::is_same_v<T, std::complex<double>>)
            return T(value.real(), 0.0);
        else
            return value;
    }

    /// Element (r, c) takes the value read from its cell, then the rules:
    /// - diagonal: an element off the diagonal and its mirror are 0;
    /// - on the diagonal, antisymmetric gives 0 (a = -a) and Hermitian keeps the real part
    ///   (a = conj(a));
    /// - off the diagonal, the mirror (c, r) is the element (symmetric), its opposite
    ///   (antisymmetric) or its conjugate (Hermitian, the conjugate of a real being itself),
    ///   the later rule of the three winning.
    void editElement(std::uint32_t r, std::uint32_t c, T value) {
        if (mMatrix == nullptr || r >= mMatrix->getLinesNumber() ||
            c >= mMatrix->getColumnsNumber())
            return;
        if (r == c) {
            if (mIsAntiSymetric)
                value = T();
            if (mIsConjugate)
                value = realPart(value);
            mMatrix->setValue(r, c, value);
            return;
        }
        mMatrix->setValue(r, c, value);
        if (mIsDiagonal) {
            mMatrix->setValue(r, c, T());
            mMatrix->setValue(c, r, T());
            return;
        }
        if (mIsSymetric)
            mMatrix->setValue(c, r, value);
        if (mIsAntiSymetric)
            mMatrix->setValue(c, r, T(T() - value));
        if (mIsConjugate)
            mMatrix->setValue(c, r, conjugate(value));
    }
};
