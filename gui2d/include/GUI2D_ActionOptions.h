// GUI2D_ActionOptions: the Options command of plot windows, which will open the options window.
#pragma once

#include "GUI_Action.h"

#include <cstdint>

class GUI2D_ActionOptions : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionOptions* New() { return new GUI2D_ActionOptions(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionOptions* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionOptions(window) : new GUI2D_ActionOptions();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// Identity number of the window that the command opened last; 0 before the first.
    unsigned long mOptionsWinId = 0;

public slots:
    void toDo() override;

protected:
    GUI2D_ActionOptions();
    explicit GUI2D_ActionOptions(GUI_ParentWindow* window);
    ~GUI2D_ActionOptions() override = default;

    void initComponents();
};
