// GUI_ActionTextCut: the Cut command of the text window's edit.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextCut : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextCut* New() { return new GUI_ActionTextCut(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextCut* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextCut(window) : new GUI_ActionTextCut();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextCut();
    explicit GUI_ActionTextCut(GUI_ParentWindow* window);
    ~GUI_ActionTextCut() override = default;

    void initComponents();
};
