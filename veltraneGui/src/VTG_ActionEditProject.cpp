// VTG_ActionEditProject: the description window, built once and shown again while it is open.
#include "VTG_ActionEditProject.h"

#include "GUI_ChildWindow.h"
#include "GUI_TextWindow.h"
#include "VTG_CommandWindow.h"

#include <QFileInfo>

VTG_ActionEditProject::VTG_ActionEditProject() {
    initComponents();
}

VTG_ActionEditProject::VTG_ActionEditProject(GUI_ParentWindow& window) : GUI_Action(&window) {
    initComponents();
}

void VTG_ActionEditProject::initComponents() {
    setType("VTG_ActionEditProject");
    setLabel(translate("Project Description"));
    mProjectWinId = 0;
}

GUI_ChildWindow* VTG_ActionEditProject::newWindow(GUI_ParentWindow& parent) {
    GUI_TextWindow* window =
        GUI_TextWindow::New(parent, false, translate("Project Description"), true, false);
    window->setSavingPath(parent.getSavingPath());
    window->setSavingFile(DESCRIPTION_FILE);
    // The stored description is shown: a window opened empty would write its empty text over
    // the description at the next project save. A project without one starts empty.
    if (QFileInfo::exists(toQFileName(parent.getSavingPath() + DESCRIPTION_FILE))) {
        window->load();
        // A description that cannot be read (its window told why) is not opened, so that no
        // save replaces it with an empty text.
        if (window->loadRefused()) {
            window->close(false);
            window->Delete();
            return nullptr;
        }
    }
    return window;
}

void VTG_ActionEditProject::toDo() {
    if (GUI_ParentWindow* parent = getWindow()) {
        GUI_ChildWindow* window = VTG_CommandWindow::find(parent, mProjectWinId);
        if (window == nullptr) {
            window = newWindow(*parent);
            if (window != nullptr) {
                mProjectWinId = parent->getId(window);
                VTG_CommandWindow::placeBelow(*parent, *window);
                window->Delete(); // the parent's children registry holds it
            }
        }
        if (window != nullptr)
            window->show();
    }
    GUI_Action::toDo();
}
