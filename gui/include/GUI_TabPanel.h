// GUI_TabPanel: a tab widget in a panel tree whose tabs are its child panels, each page
// scrolling when the window is too small for it.
#pragma once

#include "GUI_ChildPanel.h"

#include <QTabWidget>

#include <string>

class QScrollArea;

class GUI_TabPanel : public QTabWidget, public GUI_ChildPanel {
    Q_OBJECT

public:
    static GUI_TabPanel* New(GUI_ParentPanel& parentPanel) { return new GUI_TabPanel(parentPanel); }
    /// Null builds the panel without a parent.
    static GUI_TabPanel* New(GUI_ParentPanel* parentPanel) {
        return parentPanel != nullptr ? new GUI_TabPanel(*parentPanel) : new GUI_TabPanel();
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// Appends a tab titled name showing the panel, which becomes a child (once).
    void insertPanel(GUI_ChildPanel& panel, const std::string& name);
    void insertPanel(GUI_ChildPanel* panel, const std::string& name);
    /// The page shown by tab index (the panel's widget), null for no such tab.
    QWidget* pageOf(int index) const;
    /// The scroll view around the page of tab index, null for no such tab.
    QScrollArea* viewOf(int index) const;

    void updateValues() override;
    void componentClicked(GUI_ActionComponent& component) override;
    void setMouseMoveListener(bool on) override;
    void setEnabled(bool enabled) override;
    using GUI_ChildPanel::setParent;

protected:
    GUI_TabPanel();
    explicit GUI_TabPanel(GUI_ParentPanel& parentPanel);
    ~GUI_TabPanel() override;

    void initComponents();
};
