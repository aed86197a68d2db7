// GUI_ActionBrowserAddBookMark: the help browser's "Add Bookmark" command: bookmarks the shown page
// under the window's caption.
#pragma once

#include "GUI_Action.h"

class GUI_ActionBrowserAddBookMark : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionBrowserAddBookMark* New() { return new GUI_ActionBrowserAddBookMark(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_ActionBrowserAddBookMark* New(GUI_ParentWindow* window) {
        return new GUI_ActionBrowserAddBookMark(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionBrowserAddBookMark();
    explicit GUI_ActionBrowserAddBookMark(GUI_ParentWindow* window);
    ~GUI_ActionBrowserAddBookMark() override = default;

    void initComponents();
};
