// GUI2D_ActionZoomFit: the Zoom Fit command of plot windows: the whole content as a new view.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionZoomFit : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionZoomFit* New() { return new GUI2D_ActionZoomFit(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionZoomFit* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionZoomFit(window) : new GUI2D_ActionZoomFit();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionZoomFit();
    explicit GUI2D_ActionZoomFit(GUI_ParentWindow* window);
    ~GUI2D_ActionZoomFit() override = default;

    void initComponents();
};
