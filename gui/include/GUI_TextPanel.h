// GUI_TextPanel: the root panel of the text window, holding its rich-text edit and nothing
// else. The text lives in the edit until the window saves it.
#pragma once

#include "GUI_RootPanel.h"

class GUI_TextEdit;

class GUI_TextPanel : public GUI_RootPanel {
    Q_OBJECT

public:
    /// The id of the edit.
    static constexpr unsigned char COMPO_TEXT = 0;

    static GUI_TextPanel* New() { return new GUI_TextPanel(); }
    static GUI_TextPanel* New(GUI_ParentWindow& window) { return new GUI_TextPanel(window); }
    /// Null builds the panel without a window.
    static GUI_TextPanel* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_TextPanel(*window) : new GUI_TextPanel();
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// The edit registered under COMPO_TEXT; null when there is none.
    GUI_TextEdit* getTextEdit() const;

    // The edit's reports need no answer, and there is nothing to read back from a model.
    void updateValues() override {}
    void componentClicked(GUI_ActionComponent&) override {}

protected:
    GUI_TextPanel();
    explicit GUI_TextPanel(GUI_ParentWindow& window);
    ~GUI_TextPanel() override = default;

    void initComponents();
};
