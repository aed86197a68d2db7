// GUI_MatrixWindow: a child window holding one matrix editor (GUI_MatrixPanel of the same
// element type T) on its root panel, to which it forwards the editing rules.
#pragma once

#include "GUI_ChildWindow.h"
#include "GUI_MatrixPanel.h"

template <class T> class GUI_MatrixWindow : public GUI_ChildWindow {
public:
    static GUI_MatrixWindow* New(GUI_ParentWindow& parent, bool isExternalWindow,
                                 LA_Matrix<T>& matrix, bool showDim) {
        return new GUI_MatrixWindow(parent, isExternalWindow, matrix, showDim);
    }

    /// The editor: the first child panel of the root panel; null when it is not one.
    GUI_MatrixPanel<T>* getMatrixPanel() const {
        return mPanel != nullptr ? dynamic_cast<GUI_MatrixPanel<T>*>(mPanel->getChild(0)) : nullptr;
    }

    void setSymetric(bool value) { forward(&GUI_MatrixPanel<T>::setSymetric, value); }
    void setAntiSymetric(bool value) { forward(&GUI_MatrixPanel<T>::setAntiSymetric, value); }
    void setConjugate(bool value) { forward(&GUI_MatrixPanel<T>::setConjugate, value); }
    void setDiagonal(bool value) { forward(&GUI_MatrixPanel<T>::setDiagonal, value); }
    void setColumnsResizabled(bool value) {
        forward(&GUI_MatrixPanel<T>::setColumnsResizabled, value);
    }

protected:
    GUI_MatrixWindow(GUI_ParentWindow& parent, bool isExternalWindow, LA_Matrix<T>& matrix,
                     bool showDim)
        : GUI_ChildWindow(parent, isExternalWindow) {
        setType("GUI_MatrixWindow");
        initComponents(&matrix, showDim);
    }
    ~GUI_MatrixWindow() override = default;

    /// The caption, and the editor (over the model when one is given) on a root panel.
    void initComponents(LA_Matrix<T>* matrix, bool showDim) {
        setName(translate("Matrix Window"));
        GUI_EditorPanel::fillWindow<GUI_MatrixPanel<T>>(*this, matrix, showDim);
    }

private:
    /// A rule goes to the editor, when there is one.
    void forward(void (GUI_MatrixPanel<T>::*rule)(bool), bool value) {
        if (GUI_MatrixPanel<T>* panel = getMatrixPanel())
            (panel->*rule)(value);
    }
};
