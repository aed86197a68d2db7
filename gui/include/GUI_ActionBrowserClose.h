// GUI_ActionBrowserClose: the help browser's "Close" command: closes the browser window; its menus
// and this command go with it.
#pragma once

#include "GUI_Action.h"

class GUI_ActionBrowserClose : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionBrowserClose* New() { return new GUI_ActionBrowserClose(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionBrowserClose* New(GUI_ParentWindow* window) {
        return new GUI_ActionBrowserClose(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionBrowserClose();
    explicit GUI_ActionBrowserClose(GUI_ParentWindow* window);
    ~GUI_ActionBrowserClose() override = default;

    void initComponents();
};
