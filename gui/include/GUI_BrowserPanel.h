// GUI_BrowserPanel: the root panel of the help browser window, holding the page view alone.
// Each text change of the view brings the window's caption, the tool bar's path list and the
// history up to date.
#pragma once

#include "GUI_RootPanel.h"

class GUI_BrowserEdit;

class GUI_BrowserPanel : public GUI_RootPanel {
    Q_OBJECT

public:
    /// Component id of the page view.
    static constexpr unsigned char COMPO_TEXT = 0;

    static GUI_BrowserPanel* New(GUI_ParentWindow& parent) { return new GUI_BrowserPanel(parent); }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_RootPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_RootPanel::resetInverseAgregatedObjects(); }
    /// The panel holds no value to refresh.
    void updateValues() override;
    /// The view's report, in a browser window: textChanged.
    void componentClicked(GUI_ActionComponent& compo) override;

    /// The view; null when there is none.
    GUI_BrowserEdit* getBrowserEdit() const;
    /// Caption from the page's title (its path when the title is null); a page path not yet in
    /// the path list is put first there, made current and handed to the window's addToPaths.
    void textChanged();

protected:
    explicit GUI_BrowserPanel(GUI_ParentWindow& parent);
    ~GUI_BrowserPanel() override = default;

    void initComponents();
};
