// GUI_ActionTextBold: the Bold toggle of the text window: its on-state is the bold format that the
// window applies.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextBold : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextBold* New() { return new GUI_ActionTextBold(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextBold* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextBold(window) : new GUI_ActionTextBold();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextBold();
    explicit GUI_ActionTextBold(GUI_ParentWindow* window);
    ~GUI_ActionTextBold() override = default;

    void initComponents();
};
