// GUI_ActionBrowserHome: the help browser's "Home" command: shows the view's home page, the first
// page it showed.
#pragma once

#include "GUI_Action.h"

class GUI_ActionBrowserHome : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionBrowserHome* New() { return new GUI_ActionBrowserHome(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionBrowserHome* New(GUI_ParentWindow* window) {
        return new GUI_ActionBrowserHome(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionBrowserHome();
    explicit GUI_ActionBrowserHome(GUI_ParentWindow* window);
    ~GUI_ActionBrowserHome() override = default;

    void initComponents();
};
