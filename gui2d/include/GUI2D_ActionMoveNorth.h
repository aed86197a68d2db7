// GUI2D_ActionMoveNorth: the Move North command of plot windows: the view moves up by the pan step.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionMoveNorth : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionMoveNorth* New() { return new GUI2D_ActionMoveNorth(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionMoveNorth* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionMoveNorth(window) : new GUI2D_ActionMoveNorth();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionMoveNorth();
    explicit GUI2D_ActionMoveNorth(GUI_ParentWindow* window);
    ~GUI2D_ActionMoveNorth() override = default;

    void initComponents();
};
