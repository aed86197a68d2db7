// GUI_Workspace: a scrolling multi-document area.
#include "GUI_Workspace.h"

GUI_Workspace::GUI_Workspace(QWidget* wid) : QMdiArea(wid) {
    setType("GUI_Workspace");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

GUI_Workspace::~GUI_Workspace() {
    // The sub-window frames belong to the toolkit; the windows in them do not.
    detachCountedChildren(*this);
}
