// GUI_MenuPanel: a window's menu bar. It belongs to its window through a counted two-way link,
// keeps the window's tool bars by label, and has the two hooks of concrete menu panels:
// componentClicked for tool-bar components and updateStateMenus for the commands' state.
#pragma once

#include "COM_Map.h"
#include "GUI_Object.h"

#include <QMenuBar>

#include <string>

class GUI_ActionComponent;
class GUI_ParentWindow;
class GUI_ToolBar;

class GUI_MenuPanel : public QMenuBar, public virtual GUI_Object {
    Q_OBJECT

public:
    static GUI_MenuPanel* New(GUI_ParentWindow& window) { return new GUI_MenuPanel(window); }
    static GUI_MenuPanel* New() { return new GUI_MenuPanel(); }

    /// The tool bars: each holds one reference back.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;
    /// A component on one of the tool bars was used.
    virtual void componentClicked(GUI_ActionComponent& component);
    /// Sets the enabled state of the window's commands; concrete panels override it.
    virtual void updateStateMenus();

    // Member side of the window link; the window's setMenu and resetMenu are the owner side.
    void setWindow(GUI_ParentWindow& window);
    void resetWindow();
    GUI_ParentWindow* getWindow() const { return mWindow; }

    /// Registers the tool bar under its label; a different tool bar of that label is let go.
    void addToToolBars(GUI_ToolBar& toolBar);
    void removeFromToolBars(GUI_ToolBar& toolBar);
    GUI_ToolBar* getToolBar(const std::string& name) const;

protected:
    explicit GUI_MenuPanel(GUI_ParentWindow& window);
    GUI_MenuPanel();
    ~GUI_MenuPanel() override;

    GUI_ParentWindow* mWindow = nullptr;
    /// Owned; holds one reference on each tool bar, keyed by its label.
    COM_Map<std::string, GUI_ToolBar>* mToolBars = nullptr;
};
