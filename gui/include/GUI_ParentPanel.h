// GUI_ParentPanel: a node of a window's panel tree. It owns its child panels and its main
// layout through counted two-way links, finds a component of its tree by its one-byte id,
// and carries the two roads of the data flow: componentClicked (widget to model) and
// updateValues (model to widgets).
#pragma once

#include "COM_Array.h"
#include "GUI_Object.h"

class GUI_ActionComponent;
class GUI_ChildPanel;
class GUI_Component;
class GUI_RootLayout;
class GUI_RootPanel;
class QWidget;

class GUI_ParentPanel : public virtual GUI_Object {
public:
    /// Child panels, plus one for a main layout: each holds one reference back on the panel.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

    virtual void setMainLayout(GUI_RootLayout& layout);
    virtual void setMainLayout(GUI_RootLayout* layout);
    virtual void resetMainLayout();
    /// The root panel of the tree; null for a child panel without a parent.
    virtual GUI_RootPanel* getRoot() = 0;
    /// Refreshes every child panel in the order added; derived panels write the model into
    /// their own widgets first and then call their base.
    virtual void updateValues();
    /// A component of this panel's layout tree reports a user's edit.
    virtual void componentClicked(GUI_ActionComponent& component) = 0;
    virtual void setMouseMoveListener(bool on) = 0;
    virtual void setEnabled(bool enabled) = 0;

    void addToChildren(GUI_ChildPanel& child);
    void removeFromChildren(GUI_ChildPanel& child);
    /// Every child panel leaves, last added first.
    void resetChildren();
    GUI_RootLayout* getMainLayout() const { return mMainLayout; }
    COM_Array<GUI_ChildPanel>* getChildren() const { return mChildren; }
    GUI_ChildPanel* getChild(unsigned long index) const;

    /// Depth first: the main layout's tree, then each child panel in the order added; null
    /// when no component of the tree has that id.
    GUI_Component* getComponent(const unsigned char& id) const;

    /// The panel's own widget (the panel classes are widgets); null for a panel that is not.
    QWidget* getWidget();

protected:
    GUI_ParentPanel();
    ~GUI_ParentPanel() override;

    void initState();

    /// Owned; holds one reference on each child panel.
    COM_Array<GUI_ChildPanel>* mChildren = nullptr;
    GUI_RootLayout* mMainLayout = nullptr;
};
