// GUI_ActionSaveAsFile: the Save As command of a one-document window: lets the user choose an XML
// file name and has the window save under it.
#pragma once

#include "GUI_Action.h"

class GUI_ActionSaveAsFile : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionSaveAsFile* New() { return new GUI_ActionSaveAsFile(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionSaveAsFile* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionSaveAsFile(window) : new GUI_ActionSaveAsFile();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionSaveAsFile();
    explicit GUI_ActionSaveAsFile(GUI_ParentWindow* window);
    ~GUI_ActionSaveAsFile() override = default;

    void initComponents();
};
