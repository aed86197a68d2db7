// GUI2D_Curve: one named, coloured polyline of a plotter: its own copies of the x and y
// values, a shown flag, and the statistics of each axis (extrema, largest absolute value,
// smallest, largest and mean step) computed once per change of values.
#pragma once

#include "GUI2D_AxisStatistics.h"
#include "MM_Object.h"

#include <string>

class COM_Color;
class GUI2D_Plotter;
class LA_RealVector;
class MM_Package;

class GUI2D_Curve : public virtual MM_Object {
public:
    static GUI2D_Curve* New() { return new GUI2D_Curve(); }

    // A curve holds no back-link.
    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;
    /// Paints the curve with the plotter's clipped lines; nothing when it is hidden.
    virtual void draw(GUI2D_Plotter& plotter);

    void setName(const std::string& name) { mName = name; }
    std::string getName() const { return mName; }
    void setShown(bool shown) { mIsShown = shown; }
    bool isShown() const { return mIsShown; }
    /// The curve takes a counted reference on color (the colour may be shared).
    void setColor(COM_Color& color);
    void setColor(COM_Color* color);
    COM_Color* getColor() const { return mColor; }
    /// Drops the curve's reference on its colour.
    void resetColor();

    /// A copy of x replaces the x values; the x statistics are recomputed.
    void setXValues(const LA_RealVector& x);
    void setYValues(const LA_RealVector& y);
    /// x itself (counted) becomes the x values, shared with its other holders; the curve
    /// divides a copy of its own. The x statistics are recomputed.
    void shareXValues(LA_RealVector& x);
    void shareYValues(LA_RealVector& y);
    /// The values of other (counted, shared) become this curve's, with their statistics as
    /// other holds them: nothing is gone over again.
    void shareValues(const GUI2D_Curve& other);
    /// Divides the x values and statistics by d; nothing for d = 0. A negative d keeps the
    /// minimum below the maximum.
    void divideXValues(double d);
    void divideYValues(double d);

    LA_RealVector* getX() const { return mX; }
    LA_RealVector* getY() const { return mY; }
    double getXMin() const { return mXMin; }
    double getXMax() const { return mXMax; }
    double getYMin() const { return mYMin; }
    double getYMax() const { return mYMax; }
    double getAbsXMax() const { return mAbsXMax; }
    double getAbsYMax() const { return mAbsYMax; }
    double getMinDeltaX() const { return mMinDeltaX; }
    double getMinDeltaY() const { return mMinDeltaY; }
    double getMaxDeltaX() const { return mMaxDeltaX; }
    double getMaxDeltaY() const { return mMaxDeltaY; }
    double getMeanDeltaX() const { return mMeanDeltaX; }
    double getMeanDeltaY() const { return mMeanDeltaY; }
    /// The smaller of the two value counts; 0 while either is missing.
    unsigned long getPointsNumber() const;

    /// The values that the curves of the document read into package would hold once made:
    /// each stored vector once, and once more for each scale that curves read it at (curves
    /// reading it at one scale share that copy); stored, when given, receives the values of
    /// the stored vectors alone. Counted from the classes, before any object is made.
    static double countLoadedValues(const MM_Package& package, double* stored = nullptr);
    /// Most values the curves of a plot file may hold per value it stores. A window's file
    /// names each vector at one scale, which makes two: a file whose curves read its vectors
    /// at many scales would fill the memory and the next save from a small file.
    static constexpr double MAX_LOADED_PER_STORED_VALUE = 4.0;
    /// The most values a plot file may give its curves: an eighth of the smallest of the
    /// physical memory and the process's address-space and data limits, in doubles; or the
    /// limit set by setLoadedValuesLimit.
    static double getLoadedValuesLimit();
    /// A fixed limit in place of the machine's; 0 returns to the machine's.
    static void setLoadedValuesLimit(double values) { mLoadedValuesLimit = values; }

    /// The fixed limit of setLoadedValuesLimit, or 0.
    static double mLoadedValuesLimit;

    std::string mName;
    bool mIsShown;
    /// The values, counted: curves loaded from one stored vector at one scale share one
    /// object (written once on save); a curve that changes shared values takes its own copy.
    LA_RealVector* mX = nullptr;
    LA_RealVector* mY = nullptr;
    double mAbsXMax;
    double mAbsYMax;
    double mXMax;
    double mYMax;
    double mXMin;
    double mYMin;
    double mMinDeltaX;
    double mMinDeltaY;
    double mMaxDeltaX;
    double mMaxDeltaY;
    double mMeanDeltaX;
    double mMeanDeltaY;
    /// Counted reference held with the curve as referrer.
    COM_Color* mColor = nullptr;

protected:
    GUI2D_Curve();
    ~GUI2D_Curve() override;

private:
    GUI2D_AxisStatistics statistics(bool isX) const;
    void setStatistics(bool isX, const GUI2D_AxisStatistics& s);
    void setValues(const LA_RealVector& values, bool isX);
    /// values (one reference, taken over) replace the x or y values; statistics recomputed.
    void holdValues(LA_RealVector* values, bool isX);
    void divideValues(LA_RealVector* values, double d, bool isX);
};
