// GUI_ToolBar: a tool bar of a window, kept by the window's menu panel under its label. It can
// hold input components by their one-byte id, whose clicks it passes to its menu panel.
#pragma once

#include "COM_Map.h"
#include "GUI_Object.h"

#include <QToolBar>

#include <string>

class GUI_Action;
class GUI_Component;
class GUI_ActionComponent;
class GUI_MenuPanel;
class GUI_ParentWindow;

class GUI_ToolBar : public QToolBar, public virtual GUI_Object {
    Q_OBJECT

public:
    /// A tool bar docked at the top of window; its label is name through the toolkit's
    /// translator.
    static GUI_ToolBar* New(GUI_ParentWindow* window, const std::string& name) {
        return new GUI_ToolBar(window, name);
    }

    /// The registered components: each holds one reference back.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;
    /// Closes (hides) the tool bar; it is never deleted by closing.
    virtual bool close(bool alsoDelete);
    using QToolBar::close;

    /// The label the menu panel keys the tool bar by.
    std::string getLabel() const;

    /// Puts the command on the tool bar as a tool button.
    void addTool(GUI_Action& action);

    /// Registers the component under its id, unless a component already holds that id. A
    /// registered component whose widget was built as a child of the tool bar is laid out on it.
    void addToComponents(GUI_Component& component);
    void removeFromComponents(GUI_Component& component);
    /// Lays out the widget of a registered component built as a child of the tool bar (once);
    /// for components that become widgets only after their registration.
    void placeComponent(GUI_Component& component);
    GUI_Component* getComponent(const unsigned char& id) const;

    // Member side of the menu-panel link.
    void setMenu(GUI_MenuPanel& panel);
    void setMenu(GUI_MenuPanel* panel);
    void resetMenu();
    GUI_MenuPanel* getMenu() const { return mMenu; }

    /// Passes the component on to the menu panel, if any.
    void componentClicked(GUI_ActionComponent& component);

protected:
    GUI_ToolBar(GUI_ParentWindow* window, const std::string& name);
    ~GUI_ToolBar() override;

    /// Owned; holds one reference on each component, keyed by its id.
    COM_Map<unsigned char, GUI_Component>* mComponents = nullptr;
    GUI_MenuPanel* mMenu = nullptr;

private:
    /// Takes the component's widget off the tool bar's layout, back to no toolkit parent.
    void unplaceComponent(GUI_Component& component);
};
