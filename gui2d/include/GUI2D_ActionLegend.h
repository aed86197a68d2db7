// GUI2D_ActionLegend: the Legends command of plot windows, which will open the legends window.
#pragma once

#include "GUI_Action.h"

#include <cstdint>

class GUI2D_ActionLegend : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionLegend* New() { return new GUI2D_ActionLegend(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionLegend* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionLegend(window) : new GUI2D_ActionLegend();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// Identity number of the window that the command opened last; 0 before the first.
    unsigned long mLegendWinId = 0;

public slots:
    void toDo() override;

protected:
    GUI2D_ActionLegend();
    explicit GUI2D_ActionLegend(GUI_ParentWindow* window);
    ~GUI2D_ActionLegend() override = default;

    void initComponents();
};
