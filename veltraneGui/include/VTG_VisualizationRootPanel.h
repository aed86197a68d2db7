// VTG_VisualizationRootPanel: the root panel of the visualisation window: the list of the
// probes of the last run read from "captors.res", the switch that normalises the field curves
// and the button that turns the choices into a plot window.
#pragma once

#include "GUI_RootPanel.h"
#include "VTG_ResultCurves.h"

#include <optional>
#include <string>
#include <vector>

class GUI_ParentPanel;

class VTG_VisualizationRootPanel : public GUI_RootPanel {
public:
    static const std::string CAPTORS_FILE;
    static const std::string E_FILE;
    static const std::string E_EXT;
    static const std::string RHO_FILE;
    static const std::string RHO_EXT;
    static constexpr unsigned char COMPO_VISUALIZE_BUTTON = 4;
    static constexpr unsigned char COMPO_E_NORMALIZATION = 10;

    static VTG_VisualizationRootPanel* New() { return new VTG_VisualizationRootPanel(); }
    static VTG_VisualizationRootPanel* New(GUI_ParentWindow& parent) {
        return new VTG_VisualizationRootPanel(parent);
    }
    static VTG_VisualizationRootPanel* New(GUI_ParentWindow* parent) {
        return parent != nullptr ? new VTG_VisualizationRootPanel(*parent)
                                 : new VTG_VisualizationRootPanel();
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    void updateValues() override;
    void componentClicked(GUI_ActionComponent& compo) override;

    bool isENormalized() const { return mIsENormalized; }
    /// Sets the switch that normalises the field curves, as a click on it does.
    void setENormalized(bool value);
    /// A new plot window, child of this panel's window, with the curves chosen in the captor
    /// list; a message and no window when nothing is chosen; nothing without a main window.
    void visualize();

    /// The message shown for result files read only in part: one line per file with the line
    /// where the reading stopped and why, translated.
    static std::string damageMessage(const std::vector<VTG_ResultCurves::FileDamage>& damages);

protected:
    VTG_VisualizationRootPanel();
    explicit VTG_VisualizationRootPanel(GUI_ParentWindow& parent);
    ~VTG_VisualizationRootPanel() override = default;

    void initComponents();
    /// The captor list, filled from the probe list of the project folder; the caller receives
    /// the creator's reference.
    GUI_ParentPanel* createCaptorsPanel();
    /// The project folder: the saving path of the root window of this panel's window; none
    /// without a root window, and then nothing is read.
    std::optional<std::string> projectFolder() const;

    bool mIsENormalized = false;
};
