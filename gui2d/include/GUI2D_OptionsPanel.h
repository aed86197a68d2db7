// GUI2D_OptionsPanel: the form of the options dialog. Its widgets mirror the display settings
// of the draw panel of the plot window its window belongs to; each change a widget reports is
// written into the draw panel at once and the plot repainted.
#pragma once

#include "GUI_RootPanel.h"

#include <string>

class GUI2D_DrawPanel;
class QColor;

class GUI2D_OptionsPanel : public GUI_RootPanel {
    Q_OBJECT

public:
    static constexpr unsigned char COMPO_SB_PANX = 0;
    static constexpr unsigned char COMPO_SB_PANY = 1;
    static constexpr unsigned char COMPO_SB_DIGIT = 2;
    static constexpr unsigned char COMPO_LE_ZOOM = 3;
    static constexpr unsigned char COMPO_LE_TITLE = 4;
    static constexpr unsigned char COMPO_LE_XLABEL = 5;
    static constexpr unsigned char COMPO_LE_YLABEL = 6;
    static constexpr unsigned char COMPO_BUTTON_SCALE = 7;
    static constexpr unsigned char COMPO_BUTTON_XLABEL = 8;
    static constexpr unsigned char COMPO_BUTTON_YLABEL = 9;
    static constexpr unsigned char COMPO_BUTTON_TITLE = 10;
    static constexpr unsigned char COMPO_BUTTON_BACKGROUND = 11;
    static constexpr unsigned char COMPO_BUTTON_AXE = 12;
    static constexpr unsigned char COMPO_BUTTON_GRID = 13;
    static constexpr unsigned char COMPO_BUTTON_BORDER = 14;
    static constexpr unsigned char COMPO_BUTTON_BORDER_LINE = 15;
    static constexpr unsigned char COMPO_RB_ORTHO = 16;
    static constexpr unsigned char COMPO_RB_SCALE = 17;
    static constexpr unsigned char COMPO_RB_TITLE = 18;
    static constexpr unsigned char COMPO_RB_XLABEL = 19;
    static constexpr unsigned char COMPO_RB_YLABEL = 20;

    static GUI2D_OptionsPanel* New() { return new GUI2D_OptionsPanel(); }
    static GUI2D_OptionsPanel* New(GUI_ParentWindow& window) {
        return new GUI2D_OptionsPanel(window);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_RootPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_RootPanel::resetInverseAgregatedObjects(); }
    /// Shows the draw panel's settings; the spin boxes write back what their range keeps.
    void updateValues() override;
    void componentClicked(GUI_ActionComponent& component) override;

    /// The draw panel of the plot window that holds this dialog, or null.
    GUI2D_DrawPanel* getDrawPanel() const;
    /// The colour member that a colour button edits; null for the background and other ids.
    static QColor* colorMember(GUI2D_DrawPanel& panel, unsigned char id);

protected:
    GUI2D_OptionsPanel();
    explicit GUI2D_OptionsPanel(GUI_ParentWindow& window);
    ~GUI2D_OptionsPanel() override = default;

    void initComponents();

private:
    void show(unsigned char id, const std::string& value);
};
