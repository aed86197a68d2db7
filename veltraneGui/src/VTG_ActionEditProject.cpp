// VTG_ActionEditProject: the description window, built once and shown again while it is open.
#include "VTG_ActionEditProject.h"

#include "GUI_ChildWindow.h"
#include "VTG_CommandWindow.h"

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

GUI_ChildWindow* VTG_ActionEditProject::newWindow(GUI_ParentWindow&) {
    // The rich-text editor window joins here: built on parent, captioned with the translated
    // "Project Description", editable, without its file-loading entries; bound to the
    // parent's saving path and DESCRIPTION_FILE, whose text it reads at once.
    return nullptr;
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
