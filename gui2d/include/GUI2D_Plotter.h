// GUI2D_Plotter: the concrete draw panel of a plot window. It owns the curves, keeps their
// combined bounds and step statistics, paints them, and paints two optional decorations over
// the borders: the sub-titles (curve names under the title) and the legend (curve names in
// columns in the east border).
#pragma once

#include "GUI2D_DrawPanel.h"

#include <string>
#include <vector>

class COM_Color;
class GUI2D_Curve;
class GUI2D_PlotterWindow;
class GEO_Polygon;
class LA_RealVector;

class GUI2D_Plotter : public GUI2D_DrawPanel {
    Q_OBJECT

public:
    /// Most curves a plot file gives a plot window: far more than a legend can name, and few
    /// enough that a window of them loads and paints in seconds. The rest are left out.
    static constexpr unsigned long MAX_CURVES = 100000;

    static GUI2D_Plotter* New() { return new GUI2D_Plotter(); }
    static GUI2D_Plotter* New(GUI_ParentPanel& parent) { return new GUI2D_Plotter(parent); }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI2D_DrawPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI2D_DrawPanel::resetInverseAgregatedObjects();
    }
    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;
    void paintElements() override;
    void paintElementsInPanels() override;
    /// (mXMin, mYMin) to (mXMax, mYMax): -1..1 while no curve was added.
    void computeBoundingBox(GEO_Box& box) const override;

    /// Appends a curve holding copies of x and y and a reference on color, combines its
    /// statistics and fits the view (one new view in the history).
    void addPlot(const LA_RealVector& x, const LA_RealVector& y, const std::string& name,
                 bool isShown, COM_Color& color);
    /// The same with a polygon curve whose values are the polygon's points.
    void addPlot(GEO_Polygon& polygon, const std::string& name, bool isShown, COM_Color& color);
    int getPlotsNumber() const;
    /// Opens a new plot window, child of this plotter's window, over it and of its size,
    /// holding every curve (hidden ones too, shown there) with its logarithms and spectra as
    /// asked: the FFT on the last 2^n values, the frequency axis of a one-axis spectrum scaled
    /// by the other axis's sampling period. Returns the new window (held by its parent), or
    /// null when the plotter lies in no window.
    GUI2D_PlotterWindow* transform(bool isLogXTransform, bool isLogYTransform, bool isFFTXTransform,
                                   bool isFFTYTransform, int n, double periodXFFTValue,
                                   double periodYFFTValue);
    /// The curve list itself; the plotter holds a reference on each curve.
    COM_Array<GUI2D_Curve>* getCurves() const { return mCurves; }
    /// Divides the y values of every curve whose name contains search (case-sensitive; empty
    /// matches all) by value, then recomputes the bounds when one matched.
    void curvesYNormalization(std::string search, double value);
    /// Bounds and statistics again from all curves, then a fit; nothing without curves.
    void computeBounds();

    void showLegends(bool on) { mLegendsPrinted = on; }
    void showSubTitles(bool on) { mSubTitlesPrinted = on; }
    bool isLegendsPrinted() const { return mLegendsPrinted; }
    bool isSubTitlesPrinted() const { return mSubTitlesPrinted; }

    unsigned long getMinPointsNumber() const { return mMinPointsNumber; }
    unsigned long getMaxPointsNumber() const { return mMaxPointsNumber; }
    double getMinDeltaX() const { return mMinDeltaX; }
    double getMinDeltaY() const { return mMinDeltaY; }
    double getMaxDeltaX() const { return mMaxDeltaX; }
    double getMaxDeltaY() const { return mMaxDeltaY; }
    double getMeanDeltaX() const { return mMeanDeltaX; }
    double getMeanDeltaY() const { return mMeanDeltaY; }

    double mXMin = -1.0;
    double mXMax = 1.0;
    double mYMin = -1.0;
    double mYMax = 1.0;
    double mMinDeltaX = 0.0;
    double mMinDeltaY = 0.0;
    double mMaxDeltaX = 0.0;
    double mMaxDeltaY = 0.0;
    double mMeanDeltaX = 0.0;
    double mMeanDeltaY = 0.0;
    bool mBoundsComputed = false;
    bool mLegendsPrinted = true;
    bool mSubTitlesPrinted = false;
    unsigned long mMinPointsNumber = 0;
    unsigned long mMaxPointsNumber = 0;
    /// Owned; holds one reference on each curve, in the order added.
    COM_Array<GUI2D_Curve>* mCurves = nullptr;

protected:
    GUI2D_Plotter();
    explicit GUI2D_Plotter(GUI_ParentPanel& parent);
    ~GUI2D_Plotter() override;

    /// Statistics of curve taken as they are (the first curve).
    void takeBounds(const GUI2D_Curve& curve);
    /// Statistics of curve combined into the plotter's; k curves counted with it.
    void combineBounds(const GUI2D_Curve& curve, unsigned long k);
    /// Appends curve (counted), shown or not, and widens the bounds to it.
    void addCurve(GUI2D_Curve& curve, bool isShown);
    /// Fits the view to the bounds.
    void fitView();

private:
    void initState();
    void paintSubTitles();
    void paintLegend();
    /// The shown curves in list order, each once: the ones that the legend and the sub-titles
    /// name.
    std::vector<GUI2D_Curve*> shownCurves() const;
};
