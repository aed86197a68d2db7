// GUI_ActionTextNew: the New Text command of the text window: after the save question, re-targets
// the window on a file chosen with the saving chooser; the text stays and is written there by the
// next save.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextNew : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextNew* New() { return new GUI_ActionTextNew(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextNew* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextNew(window) : new GUI_ActionTextNew();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextNew();
    explicit GUI_ActionTextNew(GUI_ParentWindow* window);
    ~GUI_ActionTextNew() override = default;

    void initComponents();
};
