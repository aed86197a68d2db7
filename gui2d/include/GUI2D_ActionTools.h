// GUI2D_ActionTools: the Log/FFT Transform command of plot windows, which will open the tools
// window.
#pragma once

#include "GUI_Action.h"

#include <cstdint>

class GUI2D_ActionTools : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionTools* New() { return new GUI2D_ActionTools(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionTools* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionTools(window) : new GUI2D_ActionTools();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// Identity number of the window that the command opened last; 0 before the first.
    unsigned long mToolsWinId = 0;

public slots:
    void toDo() override;

protected:
    GUI2D_ActionTools();
    explicit GUI2D_ActionTools(GUI_ParentWindow* window);
    ~GUI2D_ActionTools() override = default;

    void initComponents();
};
