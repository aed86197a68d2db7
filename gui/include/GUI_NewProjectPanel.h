// GUI_NewProjectPanel: the form of the new-project dialog: the parent folder (chosen with
// Browse only) and the project name, proposed from the main window's project folder; OK makes
// the folder and hands it to the main window.
#pragma once

#include "GUI_RootPanel.h"

class GUI_LineEdit;
class GUI_RootWindow;

class GUI_NewProjectPanel : public GUI_RootPanel {
    Q_OBJECT

public:
    static constexpr unsigned char COMPO_DIR = 0;
    static constexpr unsigned char COMPO_NAME = 1;
    static constexpr unsigned char COMPO_BROWSE = 2;
    static constexpr unsigned char COMPO_OK = 3;
    static constexpr unsigned char COMPO_CANCEL = 4;

    static GUI_NewProjectPanel* New(GUI_ParentWindow& parent) {
        return new GUI_NewProjectPanel(parent);
    }
    static GUI_NewProjectPanel* New() { return new GUI_NewProjectPanel(); }

    /// The folder field gets the parent of the main window's project folder (ending with '/'),
    /// the name field that folder's own name; with no project open, the folder field gets the
    /// saving path itself (the working folder) and the name field stays empty.
    void updateValues() override;
    /// Browse, OK and Cancel; after any of them the main window's commands are refreshed.
    void componentClicked(GUI_ActionComponent& compo) override;

protected:
    explicit GUI_NewProjectPanel(GUI_ParentWindow& parent);
    GUI_NewProjectPanel();
    ~GUI_NewProjectPanel() override = default;

    void initComponents();

private:
    GUI_RootWindow* getMainWindow();
    GUI_LineEdit* getField(unsigned char id) const;
    /// Makes the project folder and hands it to the main window; false, telling the user,
    /// when the folder cannot be made, and false when the main window could not save the
    /// project there (it told the user): the folder made is removed again and the main window
    /// keeps its project folder.
    bool createProject();
};
