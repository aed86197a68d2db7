// GUI_ParentLayout: the common base of the framework's layouts, which are at once toolkit
// layouts and registries of components: by identity number, by one-byte component id, and the
// child layouts nested inside, each holding counted references.
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "GUI_Object.h"

class GUI_ChildLayout;
class GUI_Component;
class GUI_ParentPanel;
class GUI_RootLayout;
class QLayout;
class QSpacerItem;
class QWidget;

class GUI_ParentLayout : public GUI_Object {
public:
    /// Registered components plus child layouts: each holds one reference back.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

    virtual void removeFromComponents(GUI_Component& component);
    virtual void removeFromComponents(GUI_Component* component);
    /// Registers the component under its identity number and its id (replacing an entry of
    /// that id) and links it here, leaving any other layout; false when already registered.
    virtual bool addToComponents(GUI_Component& component);
    virtual bool addToComponents(GUI_Component* component);
    /// Places a child panel's widget (the panel tree already holds the panel).
    virtual bool addPanel(GUI_ParentPanel& panel) = 0;
    virtual bool addPanel(GUI_ParentPanel* panel);
    /// The root of the layout tree; null for a child layout not yet adopted.
    virtual GUI_RootLayout* getRoot() = 0;

    /// This layout's id map, rebuilt once on a miss, then the child layouts in the order added.
    GUI_Component* getComponent(const unsigned char& id);
    /// Rebuilds the id map from the identity map: of several components of one id, the one
    /// created last wins.
    void updateFlagId();
    /// Every component leaves, last created first.
    void resetComponents();
    /// This layout's own components (not its children's) in increasing identity number.
    void getComponents(COM_Array<GUI_Component>& components) const;

    void addToChildren(GUI_ChildLayout& child);
    void removeFromChildren(GUI_ChildLayout& child);
    /// Every child layout leaves, last added first.
    void resetChildren();
    COM_Array<GUI_ChildLayout>* getChildren() const { return mChildren; }
    GUI_ChildLayout* getChild(unsigned long index) const;

    /// The toolkit layout this object is (the layout classes are toolkit layouts).
    QLayout* getQtLayout();

protected:
    GUI_ParentLayout();
    ~GUI_ParentLayout() override;

    /// The widget that a component or a panel is (null when it is not one).
    static QWidget* widgetOf(GUI_Component& component);
    static QWidget* widgetOf(GUI_ParentPanel& panel);
    /// The placing layouts' registration: register, then place the widget when it succeeds.
    template <class Place> bool registerComponent(GUI_Component& component, Place place) {
        if (!GUI_ParentLayout::addToComponents(component))
            return false;
        if (QWidget* widget = widgetOf(component))
            place(widget);
        return true;
    }
    /// The placing layouts' removal: unregister and take the widget out of this layout.
    void unregisterComponent(GUI_Component& component);
    /// The placing layouts' panel placing: place gets the panel's widget; false without one.
    template <class Place> bool placePanel(GUI_ParentPanel& panel, Place place) {
        QWidget* widget = widgetOf(panel);
        if (widget == nullptr)
            return false;
        place(widget);
        return true;
    }
    /// The placing layouts' adoption: links child as the base's addToChildren does and returns
    /// its toolkit layout, to be placed by the caller; null when child was already a child
    /// here (it stays where it is) or is no toolkit layout.
    QLayout* adoptChild(GUI_ChildLayout& child);
    /// The spacers of every layout: horizontally expanding, vertically minimal; the toolkit
    /// layout that receives it owns it.
    static QSpacerItem* newSpacer(int w, int h);

    /// Owned; each map and the array hold one reference per element.
    COM_Map<unsigned long, GUI_Component>* mComponents = nullptr;
    COM_Map<unsigned char, GUI_Component>* mFlagComponents = nullptr;
    COM_Array<GUI_ChildLayout>* mChildren = nullptr;
};
