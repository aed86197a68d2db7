// GUI_MenuPanel: the window link and the tool-bar registry of a menu bar.
#include "GUI_MenuPanel.h"

#include "GUI_ParentWindow.h"
#include "GUI_ToolBar.h"

#include <vector>

GUI_MenuPanel::GUI_MenuPanel(GUI_ParentWindow& window) : QMenuBar(&window) {
    setType("GUI_MenuPanel");
    setObjectName(QStringLiteral("GUI_MenuPanel"));
    mToolBars = COM_Map<std::string, GUI_ToolBar>::New();
    mWindow = &window;
    window.addReference(this);
    window.setMenu(*this);
}

GUI_MenuPanel::GUI_MenuPanel() : QMenuBar(nullptr) {
    setType("GUI_MenuPanel");
    setObjectName(QStringLiteral("GUI_MenuPanel"));
    mToolBars = COM_Map<std::string, GUI_ToolBar>::New();
}

GUI_MenuPanel::~GUI_MenuPanel() {
    detachCountedChildren(*this);
    for (const std::string& label : mToolBars->keys())
        if (GUI_ToolBar* toolBar = mToolBars->get(label))
            toolBar->resetMenu();
    mToolBars->Delete();
}

unsigned long GUI_MenuPanel::getInverseAgregatedObjectsCount() const {
    return mToolBars != nullptr ? mToolBars->size() : 0;
}

void GUI_MenuPanel::resetInverseAgregatedObjects() {
    for (const std::string& label : mToolBars->keys()) {
        GUI_ToolBar* toolBar = mToolBars->get(label);
        if (toolBar == nullptr)
            continue;
        toolBar->addReference(this);
        if (mToolBars->remove(label))
            toolBar->resetMenu();
        toolBar->subReference(this);
    }
}

void GUI_MenuPanel::componentClicked(GUI_ActionComponent&) {}

void GUI_MenuPanel::updateStateMenus() {}

void GUI_MenuPanel::setWindow(GUI_ParentWindow& window) {
    if (mWindow == &window)
        return;
    resetWindow();
    mWindow = &window;
    window.setMenu(*this);
    window.addReference(this);
}

void GUI_MenuPanel::resetWindow() {
    if (mWindow == nullptr)
        return;
    GUI_ParentWindow* old = mWindow;
    mWindow = nullptr;
    old->resetMenu();
    old->subReference(this);
}

void GUI_MenuPanel::addToToolBars(GUI_ToolBar& toolBar) {
    const std::string label = toolBar.getLabel();
    GUI_ToolBar* registered = mToolBars->get(label);
    if (registered == &toolBar)
        return;
    // The tool bar replaced under that label loses its link too: a half link would keep this
    // panel alive without being counted.
    if (registered != nullptr)
        removeFromToolBars(*registered);
    mToolBars->put(label, &toolBar);
    toolBar.setMenu(*this);
}

void GUI_MenuPanel::removeFromToolBars(GUI_ToolBar& toolBar) {
    const std::string label = toolBar.getLabel();
    if (mToolBars->get(label) != &toolBar)
        return;
    toolBar.addReference(this);
    mToolBars->remove(label);
    toolBar.resetMenu();
    toolBar.subReference(this);
}

GUI_ToolBar* GUI_MenuPanel::getToolBar(const std::string& name) const {
    return mToolBars->get(name);
}
