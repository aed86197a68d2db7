// GUI_BrowserMenu: the help browser's menu bar ("&File", "&Navigator", "&History",
// "&Bookmark") and its tool bar with the editable path list. It numbers the history and bookmark
// entries for the window, follows the view's back and forward states and hands a path picked or
// typed in the path list to the window.
#pragma once

#include "GUI_MenuPanel.h"

#include <string>

class GUI_ComboBox;

class GUI_BrowserMenu : public GUI_MenuPanel {
    Q_OBJECT

public:
    /// Component id of the path list on the tool bar.
    static constexpr unsigned char COMPO_PATH = 1;
    /// Label of the browser's tool bar.
    static const std::string TOOL_BAR_NAME;

    static GUI_BrowserMenu* New(GUI_ParentWindow& parent, bool isLoadFile) {
        return new GUI_BrowserMenu(parent, isLoadFile);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_MenuPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_MenuPanel::resetInverseAgregatedObjects(); }
    /// The path list's report: its current text goes to the window's setPathSelected.
    void componentClicked(GUI_ActionComponent& compo) override;
    /// Nothing to refresh: Back and Next follow the view's reports only.
    void updateStateMenus() override;

    /// The path list; null when the tool bar or the list is missing.
    GUI_ComboBox* getComboPath() const;
    /// Appends an entry labelled str (untranslated) to "&History" and returns its number, the
    /// count of the menu's items before it; -1 when the menu is not found.
    int addHistory(const std::string& str);
    /// The same for "&Bookmark", whose first two items (Add Bookmark and a separator) count.
    int addBookmark(const std::string& str);
    /// Enables or disables Back, the first command of "&Navigator".
    void setBackwardAvailable(bool value);
    /// Enables or disables Next, the second command of "&Navigator".
    void setForwardAvailable(bool value);

protected:
    GUI_BrowserMenu(GUI_ParentWindow& parent, bool isLoadFile);
    ~GUI_BrowserMenu() override = default;

    void initComponents(bool isLoadFile);
    void createFileMenu(bool isLoadFile);
    void createNavigatorMenu();
    void createHistoryMenu();
    void createBookmarkMenu();

private:
    void setNavigatorEnabled(int position, bool value);
};
