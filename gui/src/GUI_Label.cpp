// GUI_Label: text, tooltip and size of a static label.
#include "GUI_Label.h"

#include "GUI_InputWidget.h"
#include "GUI_ParentPanel.h"

// Joins a Qt label with the framework's counted component. Each constructor runs initComponents
// first, and those given a name then call setLabel, so the size is worked out with the font
// already applied. A label made with a panel gets that panel's widget as its Qt parent.
GUI_Label::GUI_Label() : QLabel(nullptr) {
    initComponents();
}

GUI_Label::GUI_Label(const std::string& name) : QLabel(nullptr) {
    initComponents();
    setLabel(name);
}

GUI_Label::GUI_Label(GUI_ParentPanel& panel, const std::string& name) : QLabel(panel.getWidget()) {
    initComponents();
    setLabel(name);
}

GUI_Label::GUI_Label(GUI_ParentPanel& panel, unsigned char id, const std::string& name)
    : QLabel(panel.getWidget()), GUI_Component(id) {
    initComponents();
    setLabel(name);
}

// Runs while the label and its Qt children still exist; the toolkit's own destructor deletes the
// children that are left.
GUI_Label::~GUI_Label() {
    detachCountedChildren(*this);
}

GUI_Label* GUI_Label::New(GUI_ParentPanel* panel, const std::string& name) {
    return panel != nullptr ? new GUI_Label(*panel, name) : new GUI_Label(name);
}

GUI_Label* GUI_Label::New(GUI_ParentPanel* panel, unsigned char id, const std::string& name) {
    return panel != nullptr ? new GUI_Label(*panel, id, name) : new GUI_Label(name);
}

void GUI_Label::initComponents() {
    setType("GUI_Label");
    applyFont(*this);
}

void GUI_Label::setLabel(const std::string& name) {
    GUI_InputWidget::setTextLabel(*this, name);
    // Comes last because the hint depends on the text just set.
    resize(sizeHint());
}

std::string GUI_Label::toString() const {
    return getIdentityString() + " " + toTString(text());
}
