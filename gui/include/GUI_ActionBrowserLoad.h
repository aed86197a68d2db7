// GUI_ActionBrowserLoad: the help browser's "Open File" command: asks for an existing file and
// shows it.
#pragma once

#include "GUI_Action.h"

class GUI_ActionBrowserLoad : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionBrowserLoad* New() { return new GUI_ActionBrowserLoad(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionBrowserLoad* New(GUI_ParentWindow* window) {
        return new GUI_ActionBrowserLoad(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionBrowserLoad();
    explicit GUI_ActionBrowserLoad(GUI_ParentWindow* window);
    ~GUI_ActionBrowserLoad() override = default;

    void initComponents();
};
