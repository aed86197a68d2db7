// GUI2D_ActionMoveSouth: the Move South command of plot windows: the view moves down by the pan
// step.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionMoveSouth : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionMoveSouth* New() { return new GUI2D_ActionMoveSouth(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionMoveSouth* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionMoveSouth(window) : new GUI2D_ActionMoveSouth();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionMoveSouth();
    explicit GUI2D_ActionMoveSouth(GUI_ParentWindow* window);
    ~GUI2D_ActionMoveSouth() override = default;

    void initComponents();
};
