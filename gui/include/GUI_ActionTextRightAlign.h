// GUI_ActionTextRightAlign: aligns the current paragraph of the text window on the right.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextRightAlign : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextRightAlign* New() { return new GUI_ActionTextRightAlign(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextRightAlign* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextRightAlign(window)
                                 : new GUI_ActionTextRightAlign();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextRightAlign();
    explicit GUI_ActionTextRightAlign(GUI_ParentWindow* window);
    ~GUI_ActionTextRightAlign() override = default;

    void initComponents();
};
