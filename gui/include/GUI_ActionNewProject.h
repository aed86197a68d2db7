// GUI_ActionNewProject: the New Project command: asks whether to save the open project, then opens
// the new-project dialog, which starts the project.
#pragma once

#include "GUI_Action.h"

class GUI_ActionNewProject : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionNewProject* New() { return new GUI_ActionNewProject(); }
    static GUI_ActionNewProject* New(GUI_ParentWindow& window) {
        return new GUI_ActionNewProject(window);
    }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionNewProject* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionNewProject(*window) : new GUI_ActionNewProject();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionNewProject();
    explicit GUI_ActionNewProject(GUI_ParentWindow& window);
    ~GUI_ActionNewProject() override = default;

    void initComponents();
};
