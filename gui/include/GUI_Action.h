// GUI_Action: a command of a window's menus and tool bars, a toolkit action whose icon files
// are read from ICONS_PATH.
#pragma once

#include "GUI_Object.h"

#include <QAction>

#include <string>

class GUI_Action : public QAction, public virtual GUI_Object {
    Q_OBJECT

public:
    /// Prefix of icon file names, ending with a separator; "icons/" until start-up sets the
    /// data root's icon folder.
    static std::string ICONS_PATH;

    static GUI_Action* New() { return new GUI_Action(); }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

protected:
    GUI_Action();
    ~GUI_Action() override = default;
};
