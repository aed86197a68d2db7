// GUI2D_ActionMoveWest: the Move West command of plot windows: the view moves left by the pan step.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionMoveWest : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionMoveWest* New() { return new GUI2D_ActionMoveWest(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionMoveWest* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionMoveWest(window) : new GUI2D_ActionMoveWest();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionMoveWest();
    explicit GUI2D_ActionMoveWest(GUI_ParentWindow* window);
    ~GUI2D_ActionMoveWest() override = default;

    void initComponents();
};
