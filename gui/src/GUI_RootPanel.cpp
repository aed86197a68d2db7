// GUI_RootPanel: the window link and the group box's part of the panel operations.
#include "GUI_RootPanel.h"

#include "GUI_CountedLink.h"
#include "GUI_ParentWindow.h"

// Ties a group box to the window it serves as root panel. The link has two ends, mWindow here and
// the panel held by the window, and setWindow and resetWindow change both through GUI_CountedLink.
GUI_RootPanel::GUI_RootPanel() : GUI_GroupBox(nullptr) {
    setType("GUI_RootPanel");
}

GUI_RootPanel::GUI_RootPanel(GUI_ParentWindow& win) : GUI_GroupBox(&win) {
    setType("GUI_RootPanel");
    // The pointer and its reference are in place before setPanel, so the window is handed a panel
    // already linked to it.
    mWindow = &win;
    win.addReference(this);
    win.setPanel(*this);
}

GUI_RootPanel::~GUI_RootPanel() {
    detachCountedChildren(*this);
}

void GUI_RootPanel::updateValues() {
    GUI_ParentPanel::updateValues();
    update();
}

// Clicks have no effect at this level; a derived panel such as GUI_PreferencesRootPanel overrides
// this to react.
void GUI_RootPanel::componentClicked(GUI_ActionComponent&) {}

void GUI_RootPanel::setMouseMoveListener(bool on) {
    setMouseTracking(on);
}

void GUI_RootPanel::setEnabled(bool enabled) {
    GUI_GroupBox::setEnabled(enabled);
}

void GUI_RootPanel::setWindow(GUI_ParentWindow& win) {
    GUI_CountedLink::set(
        *this, mWindow, win, GUI_CountedLink::Order::BackLinkFirst, [this] { resetWindow(); },
        [this](GUI_ParentWindow& owner) { owner.setPanel(*this); });
}

void GUI_RootPanel::setWindow(GUI_ParentWindow* win) {
    if (win == nullptr)
        resetWindow();
    else
        setWindow(*win);
}

void GUI_RootPanel::resetWindow() {
    GUI_CountedLink::reset(*this, mWindow, [](GUI_ParentWindow& old) { old.resetPanel(); });
}

void GUI_RootPanel::setLabel(const std::string& text) {
    setTitle(toQString(text));
}
