// GUI2D_PlotterWindow: the child window that shows curves: a root panel holding one plotter,
// the plot menus and tool bar, and the plot file that the project saves and reopens.
#pragma once

#include "GUI2D_Window.h"
#include "GUI_ChildWindow.h"

#include <string>

class COM_Color;
class GEO_Polygon;
class GUI2D_Plotter;
class LA_RealVector;

class GUI2D_PlotterWindow : public GUI_ChildWindow, public GUI2D_Window {
    Q_OBJECT

public:
    /// A window registered among parent's children, captioned name; not shown yet.
    static GUI2D_PlotterWindow* New(GUI_ParentWindow& parent, const std::string& name,
                                    bool isExternalWindow) {
        return new GUI2D_PlotterWindow(parent, name, isExternalWindow);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override;

    GUI2D_DrawPanel* getDrawPanel() const override;
    /// The draw panel when it is a plotter; otherwise null.
    GUI2D_Plotter* getPlotter() const;

    /// A shown curve of copies of x and y, named name, coloured as color with alpha 255; the
    /// view is refitted. Nothing without a plotter.
    void addPlot(const LA_RealVector& x, const LA_RealVector& y, const std::string& name,
                 const COM_Color& color);
    /// The same with a polygon curve whose values are the polygon's points.
    void addPlot(GEO_Polygon& polygon, const std::string& name, const COM_Color& color);
    /// The plotter's curves; 0 without a plotter.
    int getPlotsNumber() const;
    void curvesYNormalization(const std::string& search, double value);

    using GUI_ChildWindow::load;
    using GUI_ChildWindow::save;
    /// Writes the plot file mSavingPath + mSavingFile (joined as they stand).
    void save() const override;
    /// Fills the plotter from the plot file mSavingPath + mSavingFile. A file that is missing,
    /// refused, does not read whole, holds another document or declares more curve values than
    /// GUI2D_Curve::getLoadedValuesLimit leaves the plotter as it was and the load refused;
    /// of a file listing more than GUI2D_Plotter::MAX_CURVES curves the first ones are loaded.
    /// Either is said on standard output and in getLoadReport. The menus are refreshed in
    /// every case.
    void load() override;

protected:
    GUI2D_PlotterWindow(GUI_ParentWindow& parent, const std::string& name, bool isExternalWindow);
    ~GUI2D_PlotterWindow() override = default;
};
