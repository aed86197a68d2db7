// GUI_ActionTextUnderline: the Underline toggle of the text window: its on-state is the underline
// format that the window applies.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextUnderline : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextUnderline* New() { return new GUI_ActionTextUnderline(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextUnderline* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextUnderline(window)
                                 : new GUI_ActionTextUnderline();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextUnderline();
    explicit GUI_ActionTextUnderline(GUI_ParentWindow* window);
    ~GUI_ActionTextUnderline() override = default;

    void initComponents();
};
