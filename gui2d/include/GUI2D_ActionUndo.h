// GUI2D_ActionUndo: the Undo command of plot windows: the previous view of the draw panel's
// history.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionUndo : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionUndo* New() { return new GUI2D_ActionUndo(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionUndo* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionUndo(window) : new GUI2D_ActionUndo();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionUndo();
    explicit GUI2D_ActionUndo(GUI_ParentWindow* window);
    ~GUI2D_ActionUndo() override = default;

    void initComponents();
};
