// GUI_TabPanel: tabs as child panels.
#include "GUI_TabPanel.h"

GUI_TabPanel::GUI_TabPanel() : QTabWidget(nullptr) {
    initComponents();
}

GUI_TabPanel::GUI_TabPanel(GUI_ParentPanel& parentPanel)
    : QTabWidget(parentPanel.getWidget()), GUI_ChildPanel(parentPanel) {
    initComponents();
}

GUI_TabPanel::~GUI_TabPanel() {
    // The tab pages sit in the tab widget's own stack, which the toolkit deletes.
    detachCountedChildren(*this);
}

void GUI_TabPanel::initComponents() {
    setType("GUI_TabPanel");
    applyFont(*this);
}

void GUI_TabPanel::insertPanel(GUI_ChildPanel& panel, const std::string& name) {
    if (QWidget* page = panel.getWidget())
        addTab(page, toQString(name));
    addToChildren(panel);
}

void GUI_TabPanel::insertPanel(GUI_ChildPanel* panel, const std::string& name) {
    if (panel != nullptr)
        insertPanel(*panel, name);
}

void GUI_TabPanel::updateValues() {
    GUI_ParentPanel::updateValues();
    update();
}

void GUI_TabPanel::componentClicked(GUI_ActionComponent&) {}

void GUI_TabPanel::setMouseMoveListener(bool on) {
    setMouseTracking(on);
}

void GUI_TabPanel::setEnabled(bool enabled) {
    QTabWidget::setEnabled(enabled);
}
