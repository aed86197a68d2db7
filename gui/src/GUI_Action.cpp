// GUI_Action: the command's class-wide icon folder.
#include "GUI_Action.h"

std::string GUI_Action::ICONS_PATH = "icons/";

GUI_Action::GUI_Action() : QAction(nullptr) {
    setType("GUI_Action");
}
