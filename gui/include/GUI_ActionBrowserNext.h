// GUI_ActionBrowserNext: the help browser's "Next" command: goes forward in the view's stack of
// pages.
#pragma once

#include "GUI_Action.h"

class GUI_ActionBrowserNext : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionBrowserNext* New() { return new GUI_ActionBrowserNext(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionBrowserNext* New(GUI_ParentWindow* window) {
        return new GUI_ActionBrowserNext(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionBrowserNext();
    explicit GUI_ActionBrowserNext(GUI_ParentWindow* window);
    ~GUI_ActionBrowserNext() override = default;

    void initComponents();
};
