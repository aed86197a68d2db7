// VTG_MainMenu: the main window's menu bar (Project, Edit, Run, Visualize, Help) and its tool
// bar, and the rules that enable each command from the project's state.
#pragma once

#include "GUI_MenuPanel.h"

#include <string>
#include <vector>

class GUI_Action;

class VTG_MainMenu : public GUI_MenuPanel {
    Q_OBJECT

public:
    static VTG_MainMenu* New(GUI_ParentWindow& window) { return new VTG_MainMenu(window); }
    static VTG_MainMenu* New() { return new VTG_MainMenu(); }

    /// A command addressed by the English title of its menu and its position among the menu's
    /// commands (separators not counted).
    struct CommandPlace {
        std::string menu;
        int position;
        bool operator==(const CommandPlace&) const = default;
    };
    /// The commands enabled, every other one being disabled: those that need no project, then
    /// with a project open (saving path and saving file both set) those that need one, and
    /// Visualize when the project folder holds a result file.
    static std::vector<CommandPlace> enabledCommands(bool projectOpen, bool hasResultFiles);

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_MenuPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_MenuPanel::resetInverseAgregatedObjects(); }
    /// Applies enabledCommands to the main window's project; nothing without a main window.
    void updateStateMenus() override;

protected:
    explicit VTG_MainMenu(GUI_ParentWindow& window);
    VTG_MainMenu();
    ~VTG_MainMenu() override = default;

    void initComponents();
    void createProjectMenu();
    void createEditMenu();
    void createRunMenu();
    void createVisualizeMenu();
    void createHelpMenu();

private:
    /// Adds the command (on the tool bar too when toolBar is not empty) and drops the
    /// creator's reference.
    static void add(GUI_RootMenu& menu, GUI_Action* action, const std::string& toolBar = "");
};
