// GUI_ActionExit: the Quit command: closes the window (for the main window, after the exit
// question; closing it ends the program).
#pragma once

#include "GUI_Action.h"

class GUI_ActionExit : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionExit* New() { return new GUI_ActionExit(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionExit* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionExit(window) : new GUI_ActionExit();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionExit();
    explicit GUI_ActionExit(GUI_ParentWindow* window);
    ~GUI_ActionExit() override = default;

    void initComponents();
};
