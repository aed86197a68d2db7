// GUI_ActionBrowserNewWindow: the help browser's "New Window" command: opens a further browser
// window named after the shown page.
#pragma once

#include "GUI_Action.h"

class GUI_ActionBrowserNewWindow : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionBrowserNewWindow* New() { return new GUI_ActionBrowserNewWindow(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionBrowserNewWindow* New(GUI_ParentWindow* window) {
        return new GUI_ActionBrowserNewWindow(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionBrowserNewWindow();
    explicit GUI_ActionBrowserNewWindow(GUI_ParentWindow* window);
    ~GUI_ActionBrowserNewWindow() override = default;

    void initComponents();
};
