// GUI_ActionTextCopy: the Copy command of the text window's edit.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextCopy : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextCopy* New() { return new GUI_ActionTextCopy(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextCopy* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextCopy(window) : new GUI_ActionTextCopy();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextCopy();
    explicit GUI_ActionTextCopy(GUI_ParentWindow* window);
    ~GUI_ActionTextCopy() override = default;

    void initComponents();
};
