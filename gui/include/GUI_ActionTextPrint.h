// GUI_ActionTextPrint: the Print command of the text window: the print dialog, then the text on
// numbered pages.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextPrint : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextPrint* New() { return new GUI_ActionTextPrint(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextPrint* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextPrint(window) : new GUI_ActionTextPrint();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextPrint();
    explicit GUI_ActionTextPrint(GUI_ParentWindow* window);
    ~GUI_ActionTextPrint() override = default;

    void initComponents();
};
