// GUI_ScrollViewPanel: the panel's move into the viewport of its scroll view, its column of
// child widgets and its panel operations.
#include "GUI_ScrollViewPanel.h"

#include "GUI_RootLayout.h"

#include <QChildEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdio>

namespace {
void trace(const char* text) {
    std::fputs(text, stdout);
}
} // namespace

GUI_ScrollViewPanel::GUI_ScrollViewPanel(GUI_ParentPanel& parent)
    : QFrame(parent.getWidget()), GUI_ChildPanel(parent) {
    setType("GUI_ScrollViewPanel");
    trace("creating scroll view \n");
    // Owned by the toolkit through the parent's widget; the panel keeps no pointer to it.
    auto* view = new QScrollArea(parent.getWidget());
    trace("reparent \n");
    QWidget::setParent(view->viewport());
    move(0, 0);
    trace("add child \n");
    view->setWidget(this);
    trace("end \n");
}

GUI_ScrollViewPanel::GUI_ScrollViewPanel() : QFrame(nullptr) {
    setType("GUI_ScrollViewPanel");
    auto* view = new QScrollArea(nullptr);
    QWidget::setParent(view->viewport());
    move(0, 0);
    view->setWidget(this);
    trace("end \n");
}

GUI_ScrollViewPanel::~GUI_ScrollViewPanel() {
    detachCountedChildren(*this);
    // A scroll view without a parent belongs to nobody but this panel: it goes with it. One in
    // a parent's widget stays there, empty, until that widget goes.
    QWidget* viewport = parentWidget();
    auto* view =
        viewport != nullptr ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    if (view != nullptr && view->widget() == this && view->parentWidget() == nullptr) {
        view->takeWidget();
        delete view;
    }
}

void GUI_ScrollViewPanel::childEvent(QChildEvent* event) {
    QFrame::childEvent(event);
    if (event->type() != QEvent::ChildPolished)
        return;
    auto* child = qobject_cast<QWidget*>(event->child());
    if (child == nullptr || child->isWindow())
        return;
    // A framework layout set on the panel places the components itself.
    if (layout() != nullptr && dynamic_cast<GUI_RootLayout*>(layout()) != nullptr)
        return;
    auto* column = qobject_cast<QVBoxLayout*>(layout());
    if (column == nullptr) {
        column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
    }
    if (column->indexOf(child) < 0)
        column->addWidget(child);
}

void GUI_ScrollViewPanel::updateValues() {
    GUI_ParentPanel::updateValues();
    update();
}

void GUI_ScrollViewPanel::setMouseMoveListener(bool listen) {
    setMouseTracking(listen);
}

void GUI_ScrollViewPanel::componentClicked(GUI_ActionComponent&) {}

void GUI_ScrollViewPanel::setEnabled(bool enabled) {
    QFrame::setEnabled(enabled);
}
