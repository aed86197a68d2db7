// GUI_ScrollViewPanel: a child panel whose contents scroll. It builds a scroll view in its
// parent panel's widget and lives in that view's viewport, stacking its child widgets in a
// column. Delivered as the object module scrollpanel.o beside the program, not linked into it.
#pragma once

#include "GUI_ChildPanel.h"

#include <QFrame>

class QChildEvent;

class GUI_ScrollViewPanel : public QFrame, public GUI_ChildPanel {
    Q_OBJECT

public:
    /// A child panel of parent inside a new scroll view, itself a plain child widget of the
    /// parent's widget that the code building the parent places. Traces four lines.
    explicit GUI_ScrollViewPanel(GUI_ParentPanel& parent);
    /// No parent panel; the scroll view is a top-level widget that goes with the panel.
    GUI_ScrollViewPanel();

    /// The main layout and the child panels hold a reference back on the panel.
    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// The child panels, then a repaint.
    void updateValues() override;
    /// Mouse tracking of the panel's own widget, not of the scroll view.
    void setMouseMoveListener(bool listen) override;
    void componentClicked(GUI_ActionComponent& compo) override;
    /// The panel's widget and every widget inside it.
    void setEnabled(bool enabled) override;

    using GUI_ChildPanel::getParent;
    using GUI_ChildPanel::setParent;

protected:
    ~GUI_ScrollViewPanel() override;

    /// Child widgets join the column as they are polished, unless a framework layout arranges
    /// the panel.
    void childEvent(QChildEvent* event) override;
};
