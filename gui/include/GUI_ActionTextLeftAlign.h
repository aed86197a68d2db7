// GUI_ActionTextLeftAlign: aligns the current paragraph of the text window on the left.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextLeftAlign : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextLeftAlign* New() { return new GUI_ActionTextLeftAlign(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextLeftAlign* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextLeftAlign(window)
                                 : new GUI_ActionTextLeftAlign();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextLeftAlign();
    explicit GUI_ActionTextLeftAlign(GUI_ParentWindow* window);
    ~GUI_ActionTextLeftAlign() override = default;

    void initComponents();
};
