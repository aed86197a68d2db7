// GUI2D_ToolsPanel: the form of the Log/FFT dialog: logarithm and FFT switches for each axis,
// the sampling periods that scale the frequency axis, the power of two of the values the FFT
// takes, and Visualize, which opens the transformed plot. It edits the plotter of the plot
// window its window belongs to; without one it stays empty and inert.
#pragma once

#include "GUI_RootPanel.h"

class GUI2D_Plotter;

class GUI2D_ToolsPanel : public GUI_RootPanel {
    Q_OBJECT

public:
    static constexpr unsigned char COMPO_LOGX = 0;
    static constexpr unsigned char COMPO_LOGY = 1;
    static constexpr unsigned char COMPO_FFTX = 2;
    static constexpr unsigned char COMPO_FFTY = 3;
    static constexpr unsigned char COMPO_FFTX_PERIOD = 4;
    static constexpr unsigned char COMPO_FFTY_PERIOD = 5;
    static constexpr unsigned char COMPO_FFT2P = 6;
    static constexpr unsigned char COMPO_LABEL_FFT = 7;
    static constexpr unsigned char COMPO_OK = 8;
    static constexpr unsigned char COMPO_CANCEL = 9;

    static GUI2D_ToolsPanel* New() { return new GUI2D_ToolsPanel(); }
    static GUI2D_ToolsPanel* New(GUI_ParentWindow& window) { return new GUI2D_ToolsPanel(window); }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_RootPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GUI_RootPanel::resetInverseAgregatedObjects(); }
    void updateValues() override;
    void componentClicked(GUI_ActionComponent& component) override;

    /// The plotter of the plot window that holds this dialog, or null.
    GUI2D_Plotter* getPlotter() const;

    bool mIsLogX = false;
    bool mIsLogY = false;
    bool mIsFFTX = false;
    bool mIsFFTY = false;
    /// The FFT takes the last 2^mP values of each curve; the spin box shows it.
    unsigned long mP = 0;
    /// Sampling periods (absolute mean steps of the plot), scaling the frequency axes.
    double mPeriodX = 1.0;
    double mPeriodY = 1.0;

protected:
    GUI2D_ToolsPanel();
    explicit GUI2D_ToolsPanel(GUI_ParentWindow& window);
    ~GUI2D_ToolsPanel() override = default;

    void initComponents();

private:
    void writeFftLabel(const GUI2D_Plotter& plotter);
};
