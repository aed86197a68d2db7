// GUI2D_ActionSaveAsImage: the Save As Image command of plot windows: the picture written to a
// chosen bitmap file.
#pragma once

#include "GUI_Action.h"

class GUI2D_ActionSaveAsImage : public GUI_Action {
    Q_OBJECT

public:
    static GUI2D_ActionSaveAsImage* New() { return new GUI2D_ActionSaveAsImage(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI2D_ActionSaveAsImage* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI2D_ActionSaveAsImage(window)
                                 : new GUI2D_ActionSaveAsImage();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI2D_ActionSaveAsImage();
    explicit GUI2D_ActionSaveAsImage(GUI_ParentWindow* window);
    ~GUI2D_ActionSaveAsImage() override = default;

    void initComponents();
};
