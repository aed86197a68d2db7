// GUI2D_ActionGrid: the Show Grid command of plot windows: switches the draw panel's grid.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionGrid : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionGrid* New() { return new GUI2D_ActionGrid(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionGrid* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionGrid(window) : new GUI2D_ActionGrid();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionGrid();
    explicit GUI2D_ActionGrid(GUI_ParentWindow* window);
    ~GUI2D_ActionGrid() override = default;

    void initComponents();
};
