// VTG_ActionEditParameters: the Parameters command: opens the parameters window once, below the
// main window, and shows it again while it is open.
#pragma once

#include "GUI_Action.h"

class VTG_ActionEditParameters : public GUI_Action {
    Q_OBJECT

public:
    static VTG_ActionEditParameters* New() { return new VTG_ActionEditParameters(); }
    static VTG_ActionEditParameters* New(GUI_ParentWindow& win) {
        return new VTG_ActionEditParameters(win);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// Identity number of the window built last; 0 before the first.
    unsigned long getParametersWinId() const { return mParametersWinId; }

public slots:
    void toDo() override;

protected:
    VTG_ActionEditParameters();
    explicit VTG_ActionEditParameters(GUI_ParentWindow& win);
    ~VTG_ActionEditParameters() override = default;

    void initComponents();

    /// The window is kept by its key among the main window's children, never by reference:
    /// the children own it, and a closed window's id finds nothing.
    unsigned long mParametersWinId = 0;
};
