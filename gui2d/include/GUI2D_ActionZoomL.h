// GUI2D_ActionZoomL: the Zoom - command of plot windows: the visible model area grows about its
// centre by the zoom factor.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionZoomL : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionZoomL* New() { return new GUI2D_ActionZoomL(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionZoomL* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionZoomL(window) : new GUI2D_ActionZoomL();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionZoomL();
    explicit GUI2D_ActionZoomL(GUI_ParentWindow* window);
    ~GUI2D_ActionZoomL() override = default;

    void initComponents();
};
