// GUI_ActionSaveFile: the Save command of a one-document window: saves under the window's current
// saving path and file.
#pragma once

#include "GUI_Action.h"

class GUI_ActionSaveFile : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionSaveFile* New() { return new GUI_ActionSaveFile(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionSaveFile* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionSaveFile(window) : new GUI_ActionSaveFile();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionSaveFile();
    explicit GUI_ActionSaveFile(GUI_ParentWindow* window);
    ~GUI_ActionSaveFile() override = default;

    void initComponents();
};
