// GUI_ActionBrowserHelp: the browser's help command, "About" (id 0, the browser's about box) or
// "About Browser" (any other id, the window's help). The browser's own menus do not create it.
#pragma once

#include "GUI_Action.h"

#include <array>
#include <string>

class GUI_ActionBrowserHelp : public GUI_Action {
    Q_OBJECT

public:
    /// The label keys of the ids 0 and 1.
    static const std::array<std::string, 2> mLabels;

    /// Labelled "About" untranslated, id 0, no window.
    static GUI_ActionBrowserHelp* New() { return new GUI_ActionBrowserHelp(); }
    static GUI_ActionBrowserHelp* New(GUI_ParentWindow* window, int id) {
        return new GUI_ActionBrowserHelp(window, id);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    int getId() const { return mId; }

public slots:
    void toDo() override;

protected:
    GUI_ActionBrowserHelp();
    /// An id other than 0 and 1 leaves the framework's label.
    GUI_ActionBrowserHelp(GUI_ParentWindow* window, int id);
    ~GUI_ActionBrowserHelp() override = default;

    int mId = -1;
};
