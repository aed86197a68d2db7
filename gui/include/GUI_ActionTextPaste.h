// GUI_ActionTextPaste: the Paste command of the text window's edit.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextPaste : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextPaste* New() { return new GUI_ActionTextPaste(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextPaste* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextPaste(window) : new GUI_ActionTextPaste();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextPaste();
    explicit GUI_ActionTextPaste(GUI_ParentWindow* window);
    ~GUI_ActionTextPaste() override = default;

    void initComponents();
};
