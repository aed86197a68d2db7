// GUI_HBoxLayout: a nested row of components, child panels and child layouts.
#pragma once

#include "GUI_ChildLayout.h"

#include <QHBoxLayout>

class GUI_HBoxLayout : public QHBoxLayout, public GUI_ChildLayout {
    Q_OBJECT

public:
    static GUI_HBoxLayout* New() { return new GUI_HBoxLayout(); }

    using GUI_ChildLayout::setParent;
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
    GUI_HBoxLayout();
    ~GUI_HBoxLayout() override;
};
