// GUI2D_ActionZoomP: the Zoom + command of plot windows: the visible model area shrinks about its
// centre by the zoom factor.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionZoomP : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionZoomP* New() { return new GUI2D_ActionZoomP(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionZoomP* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionZoomP(window) : new GUI2D_ActionZoomP();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionZoomP();
    explicit GUI2D_ActionZoomP(GUI_ParentWindow* window);
    ~GUI2D_ActionZoomP() override = default;

    void initComponents();
};
