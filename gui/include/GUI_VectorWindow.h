// GUI_VectorWindow: a child window holding one vector editor (GUI_VectorPanel of the same
// element type T) on its root panel, to which it forwards the labels.
#pragma once

#include "GUI_ChildWindow.h"
#include "GUI_VectorPanel.h"

#include <string>

template <class T> class GUI_VectorWindow : public GUI_ChildWindow {
public:
    static GUI_VectorWindow* New(GUI_ParentWindow& parent, bool isExternalWindow,
                                 LA_Vector<T>& vector, bool showDim) {
        return new GUI_VectorWindow(parent, isExternalWindow, vector, showDim);
    }

    /// The editor: the first child panel of the root panel; null when it is not one.
    GUI_VectorPanel<T>* getVectorPanel() const {
        return mPanel != nullptr ? dynamic_cast<GUI_VectorPanel<T>*>(mPanel->getChild(0)) : nullptr;
    }

    /// Texts already translated by the caller.
    void setDimensionLabel(const std::string& text) {
        if (GUI_VectorPanel<T>* panel = getVectorPanel())
            panel->setDimensionLabel(text);
    }
    void setValuesLabel(const std::string& text) {
        if (GUI_VectorPanel<T>* panel = getVectorPanel())
            panel->setValuesLabel(text);
    }
    void setDimensionMaximum(int highest) {
        if (GUI_VectorPanel<T>* panel = getVectorPanel())
            panel->setDimensionMaximum(highest);
    }

protected:
    GUI_VectorWindow(GUI_ParentWindow& parent, bool isExternalWindow, LA_Vector<T>& vector,
                     bool showDim)
        : GUI_ChildWindow(parent, isExternalWindow) {
        setType("GUI_VectorWindow");
        initComponents(&vector, showDim);
    }
    ~GUI_VectorWindow() override = default;

    /// The caption, and the editor (over the model when one is given) on a root panel.
    void initComponents(LA_Vector<T>* vector, bool showDim) {
        setName(translate("Vector Window"));
        GUI_EditorPanel::fillWindow<GUI_VectorPanel<T>>(*this, vector, showDim);
    }
};
