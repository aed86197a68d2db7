// VTG_ActionEditProject: the Project Description command: opens the rich-text editor on the
// project folder's "projectDescription.txt", one window at a time.
#pragma once

#include "GUI_Action.h"

class GUI_ChildWindow;

class VTG_ActionEditProject : public GUI_Action {
    Q_OBJECT

public:
    static VTG_ActionEditProject* New() { return new VTG_ActionEditProject(); }
    static VTG_ActionEditProject* New(GUI_ParentWindow& window) {
        return new VTG_ActionEditProject(window);
    }

    /// The description's file in every project folder.
    static constexpr const char* DESCRIPTION_FILE = "projectDescription.txt";

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
    unsigned long getProjectWinId() const { return mProjectWinId; }

public slots:
    void toDo() override;

protected:
    VTG_ActionEditProject();
    explicit VTG_ActionEditProject(GUI_ParentWindow& window);
    ~VTG_ActionEditProject() override = default;

    void initComponents();
    /// The description window of parent's project folder, its stored text read, not shown.
    virtual GUI_ChildWindow* newWindow(GUI_ParentWindow& parent);

    unsigned long mProjectWinId = 0;
};
