// GUI_ChildPanel: a panel that hangs below another panel; the parent's child array holds it
// and it holds its parent, each with one counted reference.
#pragma once

#include "GUI_ParentPanel.h"

class GUI_ChildPanel : public GUI_ParentPanel {
public:
    virtual GUI_ParentPanel* getParent() const { return mParent; }
    /// The parent's root; null without a parent.
    GUI_RootPanel* getRoot() override;

    void setParent(GUI_ParentPanel& parent);
    void setParent(GUI_ParentPanel* parent);
    void resetParent();

protected:
    GUI_ChildPanel();
    explicit GUI_ChildPanel(GUI_ParentPanel& parent);
    ~GUI_ChildPanel() override = default;

    GUI_ParentPanel* mParent = nullptr;
};
