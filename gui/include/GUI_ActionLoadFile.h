// GUI_ActionLoadFile: the Load File command: asks whether to save first, lets the user choose an
// XML document and has the window load it.
#pragma once

#include "GUI_Action.h"

class GUI_ActionLoadFile : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionLoadFile* New() { return new GUI_ActionLoadFile(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionLoadFile* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionLoadFile(window) : new GUI_ActionLoadFile();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionLoadFile();
    explicit GUI_ActionLoadFile(GUI_ParentWindow* window);
    ~GUI_ActionLoadFile() override = default;

    void initComponents();
};
