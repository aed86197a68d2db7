// GUI_ActionTextUndo: the Undo command of the text window's edit.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextUndo : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextUndo* New() { return new GUI_ActionTextUndo(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextUndo* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextUndo(window) : new GUI_ActionTextUndo();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextUndo();
    explicit GUI_ActionTextUndo(GUI_ParentWindow* window);
    ~GUI_ActionTextUndo() override = default;

    void initComponents();
};
