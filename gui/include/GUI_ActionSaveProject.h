// GUI_ActionSaveProject: the Save Project command: saves the open project under the window's saving
// path and file.
#pragma once

#include "GUI_Action.h"

class GUI_ActionSaveProject : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionSaveProject* New() { return new GUI_ActionSaveProject(); }
    static GUI_ActionSaveProject* New(GUI_ParentWindow& window) {
        return new GUI_ActionSaveProject(window);
    }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionSaveProject* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionSaveProject(*window) : new GUI_ActionSaveProject();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionSaveProject();
    explicit GUI_ActionSaveProject(GUI_ParentWindow& window);
    ~GUI_ActionSaveProject() override = default;

    void initComponents();
};
