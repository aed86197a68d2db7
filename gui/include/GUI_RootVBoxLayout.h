// GUI_RootVBoxLayout: a panel's main layout as a column on the panel's widget.
#pragma once

#include "GUI_RootLayout.h"

#include <QVBoxLayout>

class GUI_RootVBoxLayout : public QVBoxLayout, public GUI_RootLayout {
    Q_OBJECT

public:
    static GUI_RootVBoxLayout* New(GUI_ParentPanel& panel) { return new GUI_RootVBoxLayout(panel); }
    /// Null builds the layout without a panel.
    static GUI_RootVBoxLayout* New(GUI_ParentPanel* panel) {
        return panel != nullptr ? new GUI_RootVBoxLayout(*panel) : new GUI_RootVBoxLayout();
    }

    using GUI_ParentLayout::addPanel;
    using GUI_ParentLayout::addToComponents;
    using GUI_ParentLayout::removeFromComponents;

    /// Registers the component and, when that succeeds, appends its widget.
    bool addToComponents(GUI_Component& component) override;
    void removeFromComponents(GUI_Component& component) override;
    bool addPanel(GUI_ParentPanel& panel) override;
    virtual void addToChildren(GUI_ChildLayout& child);
    virtual void addToChildren(GUI_ChildLayout* child);
    /// A spacer h wide and 0 high.
    void addSpacer(int h);

protected:
    /// Margin 0 and the toolkit's default spacing, on the panel's widget.
    explicit GUI_RootVBoxLayout(GUI_ParentPanel& panel);
    GUI_RootVBoxLayout();
    ~GUI_RootVBoxLayout() override;
};
