// GUI_ActionTextSaveAs: the Save As command of the text window: writes the text to a file chosen
// with the saving chooser (which asks before overwriting), which becomes the window's file.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextSaveAs : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextSaveAs* New() { return new GUI_ActionTextSaveAs(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextSaveAs* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextSaveAs(window) : new GUI_ActionTextSaveAs();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextSaveAs();
    explicit GUI_ActionTextSaveAs(GUI_ParentWindow* window);
    ~GUI_ActionTextSaveAs() override = default;

    void initComponents();
};
