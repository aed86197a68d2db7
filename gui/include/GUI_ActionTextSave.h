// GUI_ActionTextSave: the Save command of the text window: writes the text to the window's file.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextSave : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextSave* New() { return new GUI_ActionTextSave(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextSave* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextSave(window) : new GUI_ActionTextSave();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextSave();
    explicit GUI_ActionTextSave(GUI_ParentWindow* window);
    ~GUI_ActionTextSave() override = default;

    void initComponents();
};
