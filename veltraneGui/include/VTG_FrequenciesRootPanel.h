// VTG_FrequenciesRootPanel: the root panel of the frequencies window: the level-count spin box,
// the Bloch-equation list (its first child panel) and the generation row (method, mean shift,
// standard deviation, Generate), which applies from two equations on.
#pragma once

#include "COM_Array.h"
#include "GUI_RootPanel.h"

class VT_Bloch;

class VTG_FrequenciesRootPanel : public GUI_RootPanel {
public:
    static constexpr unsigned char COMPO_SB_ELN = 0;
    static constexpr unsigned char COMPO_CB_STAT = 1;
    static constexpr unsigned char COMPO_LE_MEAN = 2;
    static constexpr unsigned char COMPO_LE_TYPE = 3;
    static constexpr unsigned char COMPO_PB_GENERATE = 4;

    static VTG_FrequenciesRootPanel* New(GUI_ParentWindow& parent,
                                         const COM_Array<VT_Bloch>* blochs) {
        return new VTG_FrequenciesRootPanel(parent, blochs);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// The level count and the problem's distribution settings into the widgets, the
    /// generation row enabled from two equations on, then the list.
    void updateValues() override;
    /// Writes the reported value into the model (level count, distribution settings) or
    /// generates the frequencies, then refreshes.
    void componentClicked(GUI_ActionComponent& component) override;

protected:
    VTG_FrequenciesRootPanel(GUI_ParentWindow& parent, const COM_Array<VT_Bloch>* blochs);
    ~VTG_FrequenciesRootPanel() override = default;

    void initComponents(const COM_Array<VT_Bloch>* blochs);

private:
    /// True while the panel writes the model into its widgets: the spin box then reports the
    /// count it was just given, which must not be taken as the user's choice (a count above
    /// the box's range would shrink every matrix).
    bool mShowing = false;
};
