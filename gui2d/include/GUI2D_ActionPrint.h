// GUI2D_ActionPrint: the Print command of plot windows: prints the draw panel's picture.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionPrint : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionPrint* New() { return new GUI2D_ActionPrint(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionPrint* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionPrint(window) : new GUI2D_ActionPrint();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionPrint();
    explicit GUI2D_ActionPrint(GUI_ParentWindow* window);
    ~GUI2D_ActionPrint() override = default;

    void initComponents();
};
