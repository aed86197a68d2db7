// GUI_ActionTextRedo: the Redo command of the text window's edit.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextRedo : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextRedo* New() { return new GUI_ActionTextRedo(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextRedo* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextRedo(window) : new GUI_ActionTextRedo();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextRedo();
    explicit GUI_ActionTextRedo(GUI_ParentWindow* window);
    ~GUI_ActionTextRedo() override = default;

    void initComponents();
};
