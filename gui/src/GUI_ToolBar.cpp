// GUI_ToolBar: the commands and the component registry of a tool bar, and its menu-panel
// link.
#include "GUI_ToolBar.h"

#include "GUI_Action.h"
#include "GUI_ActionComponent.h"
#include "GUI_CountedLink.h"
#include "GUI_MenuPanel.h"
#include "GUI_ParentWindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidgetAction>

#include <vector>

namespace {
// Lays a component's widget out on the tool bar without handing it over: the toolkit deletes
// the widgets of its widget actions, whereas a component is freed by its references only.
class ComponentAction : public QWidgetAction {
public:
    ComponentAction(QWidget& widget, QObject* parent) : QWidgetAction(parent), mWidget(&widget) {}
    QWidget* getWidget() const { return mWidget; }

protected:
    QWidget* createWidget(QWidget*) override { return mWidget; }
    void deleteWidget(QWidget* widget) override {
        widget->hide();
        widget->setParent(nullptr);
    }

private:
    QPointer<QWidget> mWidget;
};

ComponentAction* holderOf(const QWidget& bar, const QWidget* widget) {
    for (QAction* action : bar.actions())
        if (auto* holder = dynamic_cast<ComponentAction*>(action))
            if (holder->getWidget() == widget)
                return holder;
    return nullptr;
}

void removeHolder(QWidget& bar, ComponentAction& holder) {
    // The tool bar gives the widget back through deleteWidget before the holder goes, so the
    // holder has nothing left to delete.
    bar.removeAction(&holder);
    delete &holder;
}
} // namespace

GUI_ToolBar::GUI_ToolBar(GUI_ParentWindow* window, const std::string& name) : QToolBar(window) {
    setType("GUI_ToolBar");
    setWindowTitle(QCoreApplication::translate("QToolBar", name.c_str()));
    mComponents = COM_Map<unsigned char, GUI_Component>::New();
    if (window != nullptr)
        window->addToolBar(Qt::TopToolBarArea, this);
}

GUI_ToolBar::~GUI_ToolBar() {
    for (QAction* action : actions())
        if (auto* holder = dynamic_cast<ComponentAction*>(action))
            removeHolder(*this, *holder);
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

void GUI_ToolBar::addTool(GUI_Action& action) {
    addAction(&action);
}

void GUI_ToolBar::addToComponents(GUI_Component& component) {
    if (mComponents->get(component.getFlagId()) != nullptr)
        return;
    mComponents->put(component.getFlagId(), &component);
    component.setTool(*this);
    placeComponent(component);
}

void GUI_ToolBar::placeComponent(GUI_Component& component) {
    if (mComponents->get(component.getFlagId()) != &component)
        return;
    // A component still under construction is no widget yet: it calls again once it is one.
    auto* widget = dynamic_cast<QWidget*>(&component);
    if (widget == nullptr || widget->parentWidget() != this || holderOf(*this, widget) != nullptr)
        return;
    addAction(new ComponentAction(*widget, this));
}

void GUI_ToolBar::unplaceComponent(GUI_Component& component) {
    if (auto* widget = dynamic_cast<QWidget*>(&component))
        if (ComponentAction* holder = holderOf(*this, widget))
            removeHolder(*this, *holder);
}

void GUI_ToolBar::removeFromComponents(GUI_Component& component) {
    // Only the component registered under that id leaves, not another one of the same id.
    if (mComponents->get(component.getFlagId()) != &component)
        return;
    component.addReference(this);
    mComponents->remove(component.getFlagId());
    unplaceComponent(component);
    component.resetTool();
    component.subReference(this);
}

GUI_Component* GUI_ToolBar::getComponent(const unsigned char& id) const {
    return mComponents->get(id);
}

void GUI_ToolBar::setMenu(GUI_MenuPanel& panel) {
    GUI_CountedLink::setUnpinned(
        *this, mMenu, panel, GUI_CountedLink::Order::ReferenceFirst, [this] { resetMenu(); },
        [this](GUI_MenuPanel& owner) { owner.addToToolBars(*this); });
}

void GUI_ToolBar::setMenu(GUI_MenuPanel* panel) {
    if (panel == nullptr)
        resetMenu();
    else
        setMenu(*panel);
}

void GUI_ToolBar::resetMenu() {
    GUI_CountedLink::reset(*this, mMenu,
                           [this](GUI_MenuPanel& old) { old.removeFromToolBars(*this); });
}

void GUI_ToolBar::componentClicked(GUI_ActionComponent& component) {
    if (mMenu != nullptr)
        mMenu->componentClicked(component);
}
