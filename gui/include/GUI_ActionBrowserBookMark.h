// GUI_ActionBrowserBookMark: a bookmark of the "&Bookmark" menu. Its label is the entry's text,
// untranslated, and its number is the key under which the browser window keeps the entry's path.
#pragma once

#include "GUI_Action.h"

#include <string>

class GUI_ActionBrowserBookMark : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionBrowserBookMark* New() { return new GUI_ActionBrowserBookMark(); }
    /// An entry labelled label as it stands, for the window's bookmark number id.
    static GUI_ActionBrowserBookMark* New(GUI_ParentWindow* window, const std::string& label,
                                          int id);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    void setId(int id) { mId = id; }
    int getId() const { return mId; }

public slots:
    void toDo() override;

protected:
    GUI_ActionBrowserBookMark();
    explicit GUI_ActionBrowserBookMark(GUI_ParentWindow* window);
    ~GUI_ActionBrowserBookMark() override = default;

    /// -1 until the menu gives the entry its number.
    int mId = -1;
};
