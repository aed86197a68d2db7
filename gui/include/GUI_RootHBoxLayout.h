// GUI_RootHBoxLayout: a panel's main layout as a row on the panel's widget.
#pragma once

#include "GUI_RootLayout.h"

#include <QHBoxLayout>

class GUI_RootHBoxLayout : public QHBoxLayout, public GUI_RootLayout {
    Q_OBJECT

public:
    static GUI_RootHBoxLayout* New(GUI_ParentPanel& panel) { return new GUI_RootHBoxLayout(panel); }
    /// Null builds the layout without a panel.
    static GUI_RootHBoxLayout* New(GUI_ParentPanel* panel) {
        return panel != nullptr ? new GUI_RootHBoxLayout(*panel) : new GUI_RootHBoxLayout();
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
    /// A spacer 0 wide and h high.
    void addSpacer(int h);

protected:
    /// Margin 0 and the toolkit's default spacing, on the panel's widget.
    explicit GUI_RootHBoxLayout(GUI_ParentPanel& panel);
    GUI_RootHBoxLayout();
    ~GUI_RootHBoxLayout() override;
};
