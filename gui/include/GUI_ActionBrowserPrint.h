// GUI_ActionBrowserPrint: the help browser's "Print" command: prints the shown page.
#pragma once

#include "GUI_Action.h"

class GUI_ActionBrowserPrint : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionBrowserPrint* New() { return new GUI_ActionBrowserPrint(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionBrowserPrint* New(GUI_ParentWindow* window) {
        return new GUI_ActionBrowserPrint(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionBrowserPrint();
    explicit GUI_ActionBrowserPrint(GUI_ParentWindow* window);
    ~GUI_ActionBrowserPrint() override = default;

    void initComponents();
};
