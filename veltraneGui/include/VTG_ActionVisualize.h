// VTG_ActionVisualize: the Visualize command: opens the visualisation window on the project's
// result files, one window at a time.
#pragma once

#include "GUI_Action.h"

class GUI_ChildWindow;

class VTG_ActionVisualize : public GUI_Action {
    Q_OBJECT

public:
    static VTG_ActionVisualize* New() { return new VTG_ActionVisualize(); }
    static VTG_ActionVisualize* New(GUI_ParentWindow& window) {
        return new VTG_ActionVisualize(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
    unsigned long getVisualizationWinId() const { return mVisualizationWinId; }

public slots:
    void toDo() override;

protected:
    VTG_ActionVisualize();
    explicit VTG_ActionVisualize(GUI_ParentWindow& window);
    ~VTG_ActionVisualize() override = default;

    void initComponents();
    /// The visualisation window on the main window, not shown yet.
    virtual GUI_ChildWindow* newWindow(GUI_ParentWindow& root);

    unsigned long mVisualizationWinId = 0;
};
