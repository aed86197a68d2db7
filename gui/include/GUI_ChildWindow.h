// GUI_ChildWindow: a window registered in a parent window; every secondary window of the
// program derives from it. The parent's registry keeps it alive until it leaves.
#pragma once

#include "GUI_ParentWindow.h"

class GUI_ChildWindow : public GUI_ParentWindow {
    Q_OBJECT

public:
    static GUI_ChildWindow* New() { return new GUI_ChildWindow(); }
    static GUI_ChildWindow* New(GUI_ParentWindow& parent, bool isContainer) {
        return new GUI_ChildWindow(parent, isContainer);
    }

    /// The parent window's close, then the window leaves its parent's registry.
    bool close(bool alsoDelete) override;
    using GUI_ParentWindow::close;

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentWindow::resetInverseAgregatedObjects();
    }
    /// The parent's root; null without a parent.
    GUI_RootWindow* getRoot() override;
    /// The window's own workspace, else its parent's, else null.
    GUI_Workspace* getWorkspace() override;

    // Member side of the parent link; the parent's registry is the owner side.
    virtual void resetParent();
    virtual void setParent(GUI_ParentWindow& parent);
    virtual void setParent(GUI_ParentWindow* parent);
    virtual GUI_ParentWindow* getParent() const { return mParent; }
    /// Shown the first time without a place of its own, the window stands a little down and
    /// right of its parent, apart from the parent's other windows.
    void show() override;

protected:
    GUI_ChildWindow();
    GUI_ChildWindow(GUI_ParentWindow& parent, bool isContainer);
    ~GUI_ChildWindow() override = default;

    GUI_ParentWindow* mParent = nullptr;
};
