// GUI_ActionBrowserBack: the help browser's "Back" command: goes back in the view's stack of pages.
#pragma once

#include "GUI_Action.h"

class GUI_ActionBrowserBack : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionBrowserBack* New() { return new GUI_ActionBrowserBack(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionBrowserBack* New(GUI_ParentWindow* window) {
        return new GUI_ActionBrowserBack(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionBrowserBack();
    explicit GUI_ActionBrowserBack(GUI_ParentWindow* window);
    ~GUI_ActionBrowserBack() override = default;

    void initComponents();
};
