// GUI_ActionBrowserHelp: the two help entries and their work.
#include "GUI_ActionBrowserHelp.h"

#include "GUI_BrowserWindow.h"

// Serves two help entries with one class: the number given at construction picks the label here
// and later decides whether the browser shows its about or its help.
const std::array<std::string, 2> GUI_ActionBrowserHelp::mLabels = {"About", "About Browser"};

GUI_ActionBrowserHelp::GUI_ActionBrowserHelp() {
    setType("GUI_ActionBrowserHelp");
    setLabel(mLabels[0]);
    mId = 0;
}

GUI_ActionBrowserHelp::GUI_ActionBrowserHelp(GUI_ParentWindow* window, int id)
    : GUI_Action(window) {
    setType("GUI_ActionBrowserHelp");
    // The cast turns a negative id into a huge number, so one comparison rejects it too: -1 fails
    // like 2, and the label stays "Action".
    if (static_cast<unsigned int>(id) < mLabels.size())
        setLabel(translate(mLabels[static_cast<unsigned int>(id)]));
    mId = id;
}

void GUI_ActionBrowserHelp::toDo() {
    if (auto* browser = dynamic_cast<GUI_BrowserWindow*>(getWindow())) {
        if (mId == 0)
            browser->about();
        else
            browser->help();
    }
    GUI_Action::toDo();
}
