// GUI_RootLayout: the panel link and the placing of the toolkit layout on the panel's widget.
#include "GUI_RootLayout.h"

#include "GUI_CountedLink.h"
#include "GUI_ParentPanel.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {
// Marks the layouts created by hostOf, so that a later call can tell them from a layout the widget
// brought itself.
const char* const HOST_NAME = "GUI_RootLayoutHost";

// Returns the box layout that carries the main layout, creating it on first use. It has no margins
// or spacing, so only the main layout's own settings show.
QBoxLayout* hostOf(QWidget& widget) {
    QLayout* layout = widget.layout();
    if (layout == nullptr) {
        auto* host = new QVBoxLayout(&widget);
        host->setObjectName(HOST_NAME);
        host->setContentsMargins(0, 0, 0, 0);
        host->setSpacing(0);
        return host;
    }
    if (layout->objectName() == HOST_NAME)
        return qobject_cast<QBoxLayout*>(layout);
    return nullptr; // the widget manages its children with a layout of its own
}
} // namespace

GUI_RootLayout::GUI_RootLayout() {
    setType("GUI_RootLayout");
}

GUI_RootLayout::GUI_RootLayout(GUI_ParentPanel& panel) {
    setType("GUI_RootLayout");
    setPanel(panel);
}

void GUI_RootLayout::setPanel(GUI_ParentPanel& panel) {
    // The layout is placed on the widget only when setUnpinned reports true.
    if (GUI_CountedLink::setUnpinned(
            *this, mPanel, panel, GUI_CountedLink::Order::ReferenceFirst, [this] { resetPanel(); },
            [this](GUI_ParentPanel& owner) { owner.setMainLayout(this); }))
        attachToPanelWidget();
}

void GUI_RootLayout::resetPanel() {
    GUI_CountedLink::resetUnpinned(*this, mPanel, [this](GUI_ParentPanel& old) {
        // Leaves the widget first, while mPanel's old owner still has this as its main layout.
        detachFromPanelWidget();
        old.resetMainLayout();
    });
}

void GUI_RootLayout::attachToPanelWidget() {
    QLayout* layout = getQtLayout();
    QWidget* widget = mPanel != nullptr ? mPanel->getWidget() : nullptr;
    if (layout == nullptr || widget == nullptr)
        return;
    QBoxLayout* host = hostOf(*widget);
    // Being in this host already is not an error: a repeated call changes nothing.
    if (host == nullptr || layout->parent() == host)
        return;
    // Qt's addLayout refuses a layout that still has a parent, so the former host must let go
    // first.
    if (layout->parent() != nullptr)
        detachFromPanelWidget();
    host->addLayout(layout);
}

void GUI_RootLayout::detachFromPanelWidget() {
    QLayout* layout = getQtLayout();
    if (layout == nullptr)
        return;
    if (auto* host = qobject_cast<QLayout*>(layout->parent())) {
        host->removeItem(layout);
        // With no parent, the layout survives the old host's deletion and can be added to another.
        layout->setParent(nullptr);
    }
}
