// GUI_FramePanel: a framed group box hanging in a panel tree; the framework's editors, the
// plotter and the application derive their sub-panels from it.
#pragma once

#include "GUI_ChildPanel.h"
#include "GUI_GroupBox.h"

#include <string>

class GUI_FramePanel : public GUI_GroupBox, public GUI_ChildPanel {
    Q_OBJECT

public:
    static GUI_FramePanel* New(GUI_ParentPanel& parentPanel) {
        return new GUI_FramePanel(parentPanel);
    }
    /// Null builds the panel without a parent.
    static GUI_FramePanel* New(GUI_ParentPanel* parentPanel) {
        return parentPanel != nullptr ? new GUI_FramePanel(*parentPanel) : new GUI_FramePanel();
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    void updateValues() override;
    void componentClicked(GUI_ActionComponent& component) override;
    void setMouseMoveListener(bool on) override;
    void setEnabled(bool enabled) override;
    using GUI_ChildPanel::setParent;

    void setLabel(const std::string& text);

protected:
    GUI_FramePanel();
    explicit GUI_FramePanel(GUI_ParentPanel& parentPanel);
    ~GUI_FramePanel() override;

    /// A raised box frame of line width 0 (not drawn until a derived panel sets a width), an
    /// empty title, and the framework font.
    void initComponents();
};
