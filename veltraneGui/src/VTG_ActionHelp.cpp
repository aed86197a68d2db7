// VTG_ActionHelp: the manual's browser window and the about box.
#include "VTG_ActionHelp.h"

#include "GUI_Application.h"
#include "GUI_BrowserWindow.h"
#include "GUI_ChildWindow.h"
#include "GUI_WindowPlacement.h"
#include "VTG_CommandWindow.h"

#include <QCoreApplication>

VTG_ActionHelp::VTG_ActionHelp(unsigned char type) {
    initComponents(type);
}

VTG_ActionHelp::VTG_ActionHelp(GUI_ParentWindow& window, unsigned char type) : GUI_Action(&window) {
    initComponents(type);
}

void VTG_ActionHelp::initComponents(unsigned char type) {
    setType("VTG_ActionHelp");
    mHelpWinId = 0;
    mHelpType = type;
    if (type == ABOUT_TYPE)
        setLabel(translate("About"));
    else if (type == MANUAL_TYPE)
        setLabel(translate("Manual"));
}

GUI_ChildWindow* VTG_ActionHelp::newWindow(GUI_ParentWindow& parent) {
    GUI_BrowserWindow* window =
        GUI_BrowserWindow::New(parent, false, translate("Help Window"), false);
    // The two parts are joined with no separator between them, so DOC_PATH has to end with "/", as
    // VTG_Application::setUp leaves it.
    window->setHome(GUI_Application::DOC_PATH + GUI_Application::DOC_FILE);
    return window;
}

void VTG_ActionHelp::toDo() {
    if (mHelpType == ABOUT_TYPE) {
        if (auto* application = dynamic_cast<GUI_Application*>(QCoreApplication::instance()))
            application->about();
    } else if (GUI_ParentWindow* parent = getWindow()) {
        // Only the id is kept between calls, not a pointer; when the lookup gives null, a new
        // window is built and its id replaces the old one.
        GUI_ChildWindow* window = VTG_CommandWindow::find(parent, mHelpWinId);
        if (window == nullptr) {
            window = newWindow(*parent);
            if (window != nullptr) {
                mHelpWinId = parent->getId(window);
                VTG_CommandWindow::placeBelow(*parent, *window);
                const QRect frame = parent->geometry();
                // QRect::right() is left + width - 1, hence the + 1: a frame with left 100 and
                // right 899 gives a width of 800. The fixed height of 700 may exceed a small
                // screen, so the shrinking has to come after this resize.
                window->resize(frame.right() - frame.left() + 1, 700);
                GUI_WindowPlacement::shrinkOnScreen(*window);
                window->Delete(); // the parent's children registry holds it
            }
        }
        if (window != nullptr)
            window->show();
    }
    GUI_Action::toDo();
}
