// GUI_RootPanel: the root of a window's panel tree and the window's central widget; the one
// panel that knows its window, through which the panels below reach the model.
#pragma once

#include "GUI_GroupBox.h"
#include "GUI_ParentPanel.h"

#include <string>

class GUI_ParentWindow;

class GUI_RootPanel : public GUI_GroupBox, public GUI_ParentPanel {
    Q_OBJECT

public:
    static GUI_RootPanel* New() { return new GUI_RootPanel(); }
    static GUI_RootPanel* New(GUI_ParentWindow& win) { return new GUI_RootPanel(win); }
    /// Null builds the panel without a window.
    static GUI_RootPanel* New(GUI_ParentWindow* win) {
        return win != nullptr ? new GUI_RootPanel(*win) : new GUI_RootPanel();
    }

    // The window owns the panel: its reference is not counted here.
    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    GUI_RootPanel* getRoot() override { return this; }
    /// The child panels, then a repaint.
    void updateValues() override;
    void componentClicked(GUI_ActionComponent& component) override;
    void setMouseMoveListener(bool on) override;
    /// Serves the framework and the toolkit alike.
    void setEnabled(bool enabled) override;

    // Member side of the window link; the window's setPanel and resetPanel are the owner side.
    void setWindow(GUI_ParentWindow& win);
    void setWindow(GUI_ParentWindow* win);
    void resetWindow();
    GUI_ParentWindow* getWindow() const { return mWindow; }

    void setLabel(const std::string& text);

protected:
    GUI_RootPanel();
    explicit GUI_RootPanel(GUI_ParentWindow& win);
    ~GUI_RootPanel() override;

    GUI_ParentWindow* mWindow = nullptr;
};
