// GUI2D_ActionRedo: the Redo command of plot windows: the next view of the draw panel's history.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionRedo : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionRedo* New() { return new GUI2D_ActionRedo(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionRedo* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionRedo(window) : new GUI2D_ActionRedo();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionRedo();
    explicit GUI2D_ActionRedo(GUI_ParentWindow* window);
    ~GUI2D_ActionRedo() override = default;

    void initComponents();
};
