// GUI2D_ActionMoveEast: the Move East command of plot windows: the view moves right by the pan
// step.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionMoveEast : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionMoveEast* New() { return new GUI2D_ActionMoveEast(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionMoveEast* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionMoveEast(window) : new GUI2D_ActionMoveEast();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionMoveEast();
    explicit GUI2D_ActionMoveEast(GUI_ParentWindow* window);
    ~GUI2D_ActionMoveEast() override = default;

    void initComponents();
};
