// GUI_FramePanel: construction of the framed child panel and its widget operations.
#include "GUI_FramePanel.h"

// Combines a group box widget with the child panel role. Both constructors finish in
// initComponents, so a panel made without a parent starts with the same look as one made inside a
// panel.
GUI_FramePanel::GUI_FramePanel() : GUI_GroupBox(nullptr) {
    setType("GUI_FramePanel");
    initComponents();
}

GUI_FramePanel::GUI_FramePanel(GUI_ParentPanel& parentPanel)
    : GUI_GroupBox(parentPanel.getWidget()), GUI_ChildPanel(parentPanel) {
    setType("GUI_FramePanel");
    initComponents();
}

GUI_FramePanel::~GUI_FramePanel() {
    // Runs in the destructor's body, while the widget and panel bases are still whole.
    detachCountedChildren(*this);
}

void GUI_FramePanel::initComponents() {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setTitle(QString());
    // At width 0 GUI_GroupBox paints the title but no frame, so the shape set above shows only
    // after a caller sets a positive width.
    setLineWidth(0);
    applyFont(*this);
}

void GUI_FramePanel::updateValues() {
    GUI_ParentPanel::updateValues();
    update();
}

// Clicks are ignored here; a panel that reacts to them supplies its own version.
void GUI_FramePanel::componentClicked(GUI_ActionComponent&) {}

void GUI_FramePanel::setMouseMoveListener(bool on) {
    setMouseTracking(on);
}

void GUI_FramePanel::setEnabled(bool enabled) {
    GUI_GroupBox::setEnabled(enabled);
}

void GUI_FramePanel::setLabel(const std::string& text) {
    setTitle(toQString(text));
}
