// GUI_ActionSaveAsProject: the Save As Project command: opens the new-project dialog in which the
// user names the folder that receives the open project.
#pragma once

#include "GUI_Action.h"

class GUI_ActionSaveAsProject : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionSaveAsProject* New() { return new GUI_ActionSaveAsProject(); }
    static GUI_ActionSaveAsProject* New(GUI_ParentWindow& window) {
        return new GUI_ActionSaveAsProject(window);
    }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionSaveAsProject* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionSaveAsProject(*window)
                                 : new GUI_ActionSaveAsProject();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionSaveAsProject();
    explicit GUI_ActionSaveAsProject(GUI_ParentWindow& window);
    ~GUI_ActionSaveAsProject() override = default;

    void initComponents();
};
