// GUI2D_ActionAxe: the Show Axes command of plot windows: switches the draw panel's axes.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionAxe : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionAxe* New() { return new GUI2D_ActionAxe(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionAxe* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionAxe(window) : new GUI2D_ActionAxe();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionAxe();
    explicit GUI2D_ActionAxe(GUI_ParentWindow* window);
    ~GUI2D_ActionAxe() override = default;

    void initComponents();
};
