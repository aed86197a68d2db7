// GUI_TextMenu: the menu bar and tool bar of the text window: the File menu, and for an
// editable window the Edit and Format menus, their commands on the tool bar "toolbar", and the
// enabling of the file commands that need a file name.
#pragma once

#include "GUI_MenuPanel.h"

class GUI_TextWindow;

class GUI_TextMenu : public GUI_MenuPanel {
    Q_OBJECT

public:
    /// Without a text window the panel holds no menu.
    static GUI_TextMenu* New() { return new GUI_TextMenu(); }
    static GUI_TextMenu* New(GUI_ParentWindow& window, bool isLoadFileShown) {
        return new GUI_TextMenu(window, isLoadFileShown);
    }
    /// Null builds the panel without a window.
    static GUI_TextMenu* New(GUI_ParentWindow* window, bool isLoadFileShown) {
        return window != nullptr ? new GUI_TextMenu(*window, isLoadFileShown) : new GUI_TextMenu();
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_MenuPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_MenuPanel::resetInverseAgregatedObjects(); }

    /// Whether the text window lets the user change its text; false without a text window.
    bool isEditable() const;

    /// In an editable window, Save, Save As and Print are enabled exactly when the window has
    /// a saving path and a saving file.
    void updateStateMenus() override;

    /// The name of the tool bar that holds the commands.
    static const char* const TOOL_BAR;

protected:
    GUI_TextMenu();
    GUI_TextMenu(GUI_ParentWindow& window, bool isLoadFileShown);
    ~GUI_TextMenu() override = default;

    void initComponents(bool isLoadFileShown);
    void createFileMenu(bool isLoadFileShown);
    void createEditMenu();
    void createFormatMenu();

private:
    GUI_TextWindow* getTextWindow() const;
};
