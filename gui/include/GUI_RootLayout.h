// GUI_RootLayout: the root of a layout tree and the main layout of one panel, linked to it by
// a counted two-way link; the panel it names is the one a component's clicks reach.
#pragma once

#include "GUI_ParentLayout.h"

class GUI_RootLayout : public GUI_ParentLayout {
public:
    void setPanel(GUI_ParentPanel& panel);
    void resetPanel();
    virtual GUI_ParentPanel* getPanel() const { return mPanel; }
    GUI_RootLayout* getRoot() override { return this; }

protected:
    GUI_RootLayout();
    /// The toolkit layout joins the panel's widget once the concrete layout exists: the
    /// layout classes link their panel from their own constructors.
    explicit GUI_RootLayout(GUI_ParentPanel& panel);
    ~GUI_RootLayout() override = default;

    /// Puts the toolkit layout on the panel's widget, inside a plain layout of the widget's
    /// own: a widget deletes its own layout, which must never be a counted one.
    void attachToPanelWidget();
    void detachFromPanelWidget();

    GUI_ParentPanel* mPanel = nullptr;
};
