// GUI_ToolBar: the component registry and the menu-panel link of a tool bar.
#include "GUI_ToolBar.h"

#include "GUI_ActionComponent.h"
#include "GUI_MenuPanel.h"
#include "GUI_ParentWindow.h"

#include <QCoreApplication>

#include <vector>

GUI_ToolBar::GUI_ToolBar(GUI_ParentWindow* window, const std::string& name) : QToolBar(window) {
    setType("GUI_ToolBar");
    setWindowTitle(QCoreApplication::translate("QToolBar", name.c_str()));
    mComponents = COM_Map<unsigned char, GUI_Component>::New();
    if (window != nullptr)
        window->addToolBar(Qt::TopToolBarArea, this);
}

GUI_ToolBar::~GUI_ToolBar() {
    detachCountedChildren(*this);
    mComponents->Delete();
}

unsigned long GUI_ToolBar::getInverseAgregatedObjectsCount() const {
    return mComponents != nullptr ? mComponents->size() : 0;
}

void GUI_ToolBar::resetInverseAgregatedObjects() {
    for (unsigned char id : mComponents->keys())
        if (GUI_Component* component = mComponents->get(id))
            removeFromComponents(*component);
}

bool GUI_ToolBar::close(bool) {
    return QToolBar::close();
}

std::string GUI_ToolBar::getLabel() const {
    return toTString(windowTitle());
}

void GUI_ToolBar::addToComponents(GUI_Component& component) {
    if (mComponents->get(component.getFlagId()) != nullptr)
        return;
    mComponents->put(component.getFlagId(), &component);
    component.setTool(*this);
}

void GUI_ToolBar::removeFromComponents(GUI_Component& component) {
    // Only the component registered under that id leaves, not another one of the same id.
    if (mComponents->get(component.getFlagId()) != &component)
        return;
    component.addReference(this);
    mComponents->remove(component.getFlagId());
    component.resetTool();
    component.subReference(this);
}

GUI_Component* GUI_ToolBar::getComponent(const unsigned char& id) const {
    return mComponents->get(id);
}

void GUI_ToolBar::setMenu(GUI_MenuPanel& panel) {
    if (mMenu == &panel)
        return;
    resetMenu();
    mMenu = &panel;
    panel.addReference(this);
    panel.addToToolBars(*this);
}

void GUI_ToolBar::resetMenu() {
    if (mMenu == nullptr)
        return;
    GUI_MenuPanel* old = mMenu;
    mMenu = nullptr;
    addReference(this);
    old->removeFromToolBars(*this);
    old->subReference(this);
    subReference(this);
}

void GUI_ToolBar::componentClicked(GUI_ActionComponent& component) {
    if (mMenu != nullptr)
        mMenu->componentClicked(component);
}
