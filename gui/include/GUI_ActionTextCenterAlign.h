// GUI_ActionTextCenterAlign: centres the current paragraph of the text window.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextCenterAlign : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextCenterAlign* New() { return new GUI_ActionTextCenterAlign(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextCenterAlign* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextCenterAlign(window)
                                 : new GUI_ActionTextCenterAlign();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextCenterAlign();
    explicit GUI_ActionTextCenterAlign(GUI_ParentWindow* window);
    ~GUI_ActionTextCenterAlign() override = default;

    void initComponents();
};
