// GUI_PreferencesRootPanel: the form of the preferences editor. It shows the process-wide
// preference values (folders, language, font), changes them through the folder choosers, the
// language switch and the font dialog, and writes the preferences file after every click.
#pragma once

#include "GUI_RootPanel.h"

#include <string>

class GUI_GridLayout;

class GUI_PreferencesRootPanel : public GUI_RootPanel {
    Q_OBJECT

public:
    // Component ids; 7 to 9 are not used.
    static const unsigned char COMPO_DICO_PATH_BUT;
    static const unsigned char COMPO_DOCU_PATH_BUT;
    static const unsigned char COMPO_ICON_PATH_BUT;
    static const unsigned char COMPO_FONT_BUT;
    static const unsigned char COMPO_LANG_BUT;
    static const unsigned char COMPO_WORK_PATH_BUT;
    static const unsigned char COMPO_OK;
    static const unsigned char COMPO_DICO_PATH_LE;
    static const unsigned char COMPO_DOCU_PATH_LE;
    static const unsigned char COMPO_ICON_PATH_LE;
    static const unsigned char COMPO_FONT_LE;
    static const unsigned char COMPO_WORK_PATH_LE;

    static GUI_PreferencesRootPanel* New(GUI_ParentWindow& window) {
        return new GUI_PreferencesRootPanel(window);
    }
    /// Null builds the form without a window.
    static GUI_PreferencesRootPanel* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_PreferencesRootPanel(*window)
                                 : new GUI_PreferencesRootPanel();
    }

    /// Writes the current preference values into the fields and the language switch.
    void updateValues() override;
    /// Carries out a click, refreshes the form and writes the preferences file (also after a
    /// cancelled chooser and after Ok); Ok then closes the window.
    void componentClicked(GUI_ActionComponent& compo) override;

    /// The folder as it is stored: readers append file names to it, so it ends with '/'.
    /// The empty text (a cancelled chooser) stays empty.
    static std::string asFolder(const std::string& folder);

    using GUI_RootPanel::setFont;

protected:
    explicit GUI_PreferencesRootPanel(GUI_ParentWindow& window);
    GUI_PreferencesRootPanel();
    ~GUI_PreferencesRootPanel() override = default;

private:
    void initComponents();
    void setDicoPath();
    void setWorkingPath();
    void setIconsPath();
    void setDocuPath();
    /// A non-zero value makes the dictionary French, zero English.
    void setLang(std::string value);
    /// The font dialog, from the main window's font; an accepted font becomes the font
    /// preference and the main window's font at once.
    void setFont();

    /// The folder chooser from folder; the chosen folder replaces it, a cancel keeps it.
    void choosePath(std::string& folder, const std::string& title, const std::string& text);
    /// Places a label, its disabled field and its "..." button in a row of the grid.
    void addValueRow(GUI_GridLayout& grid, int row, const std::string& label, unsigned char field,
                     unsigned char button);
    void showValue(unsigned char field, const std::string& value);
};
