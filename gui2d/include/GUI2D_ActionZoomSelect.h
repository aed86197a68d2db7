// GUI2D_ActionZoomSelect: the Zoom Select command of plot windows: a rectangle dragged on the draw
// panel becomes the view.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionZoomSelect : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionZoomSelect* New() { return new GUI2D_ActionZoomSelect(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionZoomSelect* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionZoomSelect(window)
                                 : new GUI2D_ActionZoomSelect();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionZoomSelect();
    explicit GUI2D_ActionZoomSelect(GUI_ParentWindow* window);
    ~GUI2D_ActionZoomSelect() override = default;

    void initComponents();
};
