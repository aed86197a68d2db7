// GUI_ActionTextLoad: the Load Text command of the text window: after the save question, reads a
// chosen text file into the window, which then saves there.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextLoad : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextLoad* New() { return new GUI_ActionTextLoad(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextLoad* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextLoad(window) : new GUI_ActionTextLoad();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextLoad();
    explicit GUI_ActionTextLoad(GUI_ParentWindow* window);
    ~GUI_ActionTextLoad() override = default;

    void initComponents();
};
