// GUI2D_MenuPanel: the menu bar of windows that draw: File, Edit, Zoom and Move menus of plot
// commands, most of them also on the "toolbar" tool bar, with Redo and Undo enabled only where
// the draw panel's history of views has somewhere to go.
#pragma once

#include "GUI_MenuPanel.h"

class GUI2D_MenuPanel : public GUI_MenuPanel {
    Q_OBJECT

public:
    /// With the framework's file commands at the top of the File menu.
    static GUI2D_MenuPanel* New(GUI_ParentWindow& window) { return new GUI2D_MenuPanel(window); }
    static GUI2D_MenuPanel* New(GUI_ParentWindow& window, bool fileMenu) {
        return new GUI2D_MenuPanel(window, fileMenu);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_MenuPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_MenuPanel::resetInverseAgregatedObjects(); }
    /// Redo enabled when the draw panel has a next view, Undo when it has a previous one. Stops
    /// silently at the first missing piece (window, plot window, draw panel, Edit menu, command).
    void updateStateMenus() override;

    void initComponents();
    void createFileMenu();
    void createEditMenu();
    void createZoomMenu();
    void createMoveMenu();

    /// The File menu begins with Load File, Save and Save As.
    bool mFileMenu = true;

protected:
    explicit GUI2D_MenuPanel(GUI_ParentWindow& window);
    GUI2D_MenuPanel(GUI_ParentWindow& window, bool fileMenu);
    ~GUI2D_MenuPanel() override = default;

    /// The Edit menu, found by the title it was built with whatever the language now; null
    /// when there is none.
    GUI_RootMenu* getEditMenu() const;
};
