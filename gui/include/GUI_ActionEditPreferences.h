// GUI_ActionEditPreferences: the Edit menu's command that opens the preferences window below the
// main window, keeping at most one such window open per command.
#pragma once

#include "GUI_Action.h"

class GUI_ParentWindow;

class GUI_ActionEditPreferences : public GUI_Action {
    Q_OBJECT

public:
    /// Null builds the command without a window (and so without accelerator). The caller holds
    /// the one reference of the new command.
    static GUI_ActionEditPreferences* New(GUI_ParentWindow* win) {
        return win != nullptr ? new GUI_ActionEditPreferences(*win)
                              : new GUI_ActionEditPreferences();
    }
    static GUI_ActionEditPreferences* New(GUI_ParentWindow& win) {
        return new GUI_ActionEditPreferences(win);
    }
    static GUI_ActionEditPreferences* New() { return new GUI_ActionEditPreferences(); }

    /// The identity number of the window this command opened last; 0 before the first.
    unsigned long getPreferencesWinId() const { return mPreferencesWinId; }

public slots:
    /// Shows the command's preferences window, building it first when it is not open, as a
    /// child of the main window placed at the screen's left edge just below the main window.
    void toDo() override;

protected:
    GUI_ActionEditPreferences();
    explicit GUI_ActionEditPreferences(GUI_ParentWindow& win);
    ~GUI_ActionEditPreferences() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    void initComponents();

    /// Key of the window in the main window's children; the window itself is not held.
    unsigned long mPreferencesWinId = 0;
};
