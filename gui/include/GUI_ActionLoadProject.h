// GUI_ActionLoadProject: the Load Project command: asks whether to save the open project, lets the
// user choose a project file and has the window load it.
#pragma once

#include "GUI_Action.h"

class GUI_ActionLoadProject : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionLoadProject* New() { return new GUI_ActionLoadProject(); }
    static GUI_ActionLoadProject* New(GUI_ParentWindow& window) {
        return new GUI_ActionLoadProject(window);
    }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionLoadProject* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionLoadProject(*window) : new GUI_ActionLoadProject();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionLoadProject();
    explicit GUI_ActionLoadProject(GUI_ParentWindow& window);
    ~GUI_ActionLoadProject() override = default;

    void initComponents();
};
