// GUI2D_DrawPanel: the abstract drawing surface of every plot window. It maps a view of the
// model plane onto the graphics area inside four borders, paints grid, axes, scales, frame,
// title and labels around the content of its concrete panel, keeps the history of views
// (zoom, pan, fit, undo, redo), follows the mouse, prints and saves the picture as an image.
//
// Coordinates: data values are those of the curves and of the labels; model coordinates are
// data divided by mXadim and mYadim (only where a factor is positive), and views, the history
// and the pen are held in them; screen coordinates are pixels from the panel's top-left
// corner, y growing downwards.
#pragma once

#include "COM_Array.h"
#include "GEO_Point.h"
#include "GUI2D_Clipping.h"
#include "GUI_FramePanel.h"
#include "MM_Object.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class COM_Color;
class GEO_Box;
class QMouseEvent;
class QPaintDevice;
class QPaintEvent;
class QPainter;

class GUI2D_DrawPanel : public GUI_FramePanel, public virtual MM_Object {
    Q_OBJECT

public:
    // Scale label forms.
    static constexpr unsigned char REAL_SCALE_TYPE = 0;
    static constexpr unsigned char INTEGER_SCALE_TYPE = 1;
    // Pan directions.
    static constexpr unsigned char WEST_DIRECTION = 2;
    static constexpr unsigned char EAST_DIRECTION = 3;
    static constexpr unsigned char NORTH_DIRECTION = 4;
    static constexpr unsigned char SOUTH_DIRECTION = 5;
    // Brush and pen styles.
    static constexpr unsigned char NO_BRUSH = 0;
    static constexpr unsigned char SOLID_LINE = 1;
    /// Smallest width and height of a view in the history, model units.
    static constexpr double MIN_VIEW_EXTENT = 1e-24;
    /// Paint passes of one redraw at most: borders that grow make another pass.
    static constexpr int MAX_PAINT_PASSES = 4;

    // The panel's own links are those of its panel part: child panels and main layout.
    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

    // Content of the concrete panel.
    /// Paints the content inside the graphics area, with the pass's painter set.
    virtual void paintElements() = 0;
    /// Paints texts over the borders, last in the pass.
    virtual void paintElementsInPanels() = 0;
    /// The content's extent in data coordinates.
    virtual void computeBoundingBox(GEO_Box& box) const = 0;

    // Mapping.
    void initComponents();
    void updateGraphicsArea();
    void computeScale();
    void setScaleX(double s);
    void setScaleY(double s);
    void computeUnit();
    /// Model to screen, as real numbers; floor for a whole pixel (GUI2D_Clipping::toPixel).
    double xConvertInGraphics(double x) const {
        return mGraphicsOrigin.x() + mXDirection * mScaleX * (x - mOrigin->getValues()[0]);
    }
    double yConvertInGraphics(double y) const {
        return mGraphicsOrigin.y() + mYDirection * mScaleY * (y - mOrigin->getValues()[1]);
    }
    /// screen receives the two-coordinate screen point of the model point model.
    void pointConvertInGraphics(const GEO_Point& model, GEO_Point& screen) const;
    /// Screen pixel to model coordinates.
    void pointConvert(int x, int y, double& xr, double& yr) const;
    void pointConvert(const QPoint& p, double& xr, double& yr) const;
    void pointConvert(int x, int y, GEO_Point& model) const;
    void pointConvert(const QPoint& p, GEO_Point& model) const;
    /// The closed model window of the view.
    GUI2D_Clipping::Window getModelWindow() const {
        const double xMin = mOrigin->getValues()[0];
        const double yMax = mOrigin->getValues()[1];
        return {xMin, xMin + mWidth, yMax - mHeight, yMax};
    }

    // Drawing primitives; they act only while a paint pass has set mPainter.
    /// Moves the pen to the data point (x, y); draws nothing.
    void moveTo(double x, double y);
    /// Draws the part of the segment from the pen to the data point (x, y) that lies in the
    /// view, and moves the pen there. Consecutive visible segments reach the painter as one
    /// polyline.
    void lineTo(double x, double y) const;
    void setPen(const QColor& c, unsigned char style) const;
    void setBrush(const QColor& c, unsigned char style) const;
    void setPen(const COM_Color& c, unsigned char style) const;
    void setBrush(const COM_Color& c, unsigned char style) const;
    /// text with its baseline starting at (x, y), in color.
    void drawText(int x, int y, const std::string& text, const COM_Color& color) const;
    /// A rectangle filled in color and outlined in lineColor (the outline drawn last).
    void drawColorBox(int x, int y, int width, int height, const COM_Color& color,
                      const COM_Color& lineColor) const;

    void setXScaleType(unsigned char type);
    void setYScaleType(unsigned char type);

    // Settings: plain reads and writes; a caller that changes one repaints itself.
    void setZoomFactor(double f) { mZoomFactor = f; }
    double getZoomFactor() const { return mZoomFactor; }
    void setStatusMessage(const std::string& message) { mStatusMessage = message; }
    void setTitle(const std::string& title);
    std::string getTitle() const;
    void setXLabel(const std::string& label);
    std::string getXLabel() const;
    void setYLabel(const std::string& label);
    std::string getYLabel() const;
    void setNbCharsAfterComa(unsigned n) { mNbCharsAfterComa = n; }
    unsigned getNbCharsAfterComa() const { return mNbCharsAfterComa; }
    void setBorderColor(const QColor& c) { mBorderColor = c; }
    QColor getBorderColor() const { return mBorderColor; }
    void setBorderLineColor(const QColor& c) { mBorderLineColor = c; }
    QColor getBorderLineColor() const { return mBorderLineColor; }
    void setScaleColor(const QColor& c) { mScaleColor = c; }
    QColor getScaleColor() const { return mScaleColor; }
    void setXLabelColor(const QColor& c) { mXLabelColor = c; }
    QColor getXLabelColor() const { return mXLabelColor; }
    void setYLabelColor(const QColor& c) { mYLabelColor = c; }
    QColor getYLabelColor() const { return mYLabelColor; }
    void setTitleColor(const QColor& c) { mTitleColor = c; }
    QColor getTitleColor() const { return mTitleColor; }
    void setGridColor(const QColor& c) { mGridColor = c; }
    QColor getGridColor() const { return mGridColor; }
    void setAxesColor(const QColor& c) { mAxesColor = c; }
    QColor getAxesColor() const { return mAxesColor; }
    void setZoomSelection(bool on) { mZoomSelection = on; }
    bool getZoomSelection() const { return mZoomSelection; }
    void printGrid(bool on) { mGridPrinted = on; }
    bool isGridPrinted() const { return mGridPrinted; }
    void printAxes(bool on) { mAxesPrinted = on; }
    bool isAxesPrinted() const { return mAxesPrinted; }
    void printTitle(bool on) { mTitlePrinted = on; }
    bool isTitlePrinted() const { return mTitlePrinted; }
    void printXLabel(bool on) { mXLabelPrinted = on; }
    bool isXLabelPrinted() const { return mXLabelPrinted; }
    void printYLabel(bool on) { mYLabelPrinted = on; }
    bool isYLabelPrinted() const { return mYLabelPrinted; }
    void printScale(bool on) { mScalePrinted = on; }
    bool isScalePrinted() const { return mScalePrinted; }
    bool isOrthonormee() const { return mOrthonormee; }
    void setPanX(unsigned p) { mPanX = p; }
    unsigned getPanX() const { return mPanX; }
    void setPanY(unsigned p) { mPanY = p; }
    unsigned getPanY() const { return mPanY; }
    void setEastWidth(unsigned w) { mEastSize = w; }
    unsigned getEastWidth() const { return mEastSize; }
    void setNorthWidth(unsigned w) { mNorthSize = w; }
    unsigned getNorthWidth() const { return mNorthSize; }
    unsigned getWestWidth() const { return mWestSize; }
    unsigned getSouthWidth() const { return mSouthSize; }
    void getGraphicsSize(int& width, int& height) const {
        width = mGraphicsWidth;
        height = mGraphicsHeight;
    }

    // Painting.
    /// One paint pass into the off-screen picture, repeated (MAX_PAINT_PASSES at most) while a
    /// border grew. Outside a paint event it then asks for a repaint: only a paint event draws
    /// on the widget.
    void redraw();
    /// The whole picture with p: grid, axes, selection rectangle, content, borders, frame,
    /// title and labels, scales, texts over the borders. Printing and images use it too.
    void drawInPainter(QPainter& p);
    void paintGrid() const;
    void paintAxes() const;
    void paintDraggedRectangle() const;
    void paintBorder() const;
    void paintBorderLine() const;
    void paintLabels();
    void paintScales();
    /// The off-screen picture of the last paint pass.
    const QPixmap& getPicture() const { return mPicture; }

    // View history and interaction.
    /// Makes box the current view, entered right after the current one; the history takes its
    /// own reference (the caller keeps and releases its own).
    void setModelArea(GEO_Box& box);
    /// Dimension factors from the content's extent, then the whole content as a new view.
    void fitToGraphics();
    /// Switches the orthonormal mode and its factors; the history is re-expressed in the new
    /// factors so that the same data region stays in view. Adds no view.
    void setOrthonormee(bool value);
    /// Keeps the whole history (a view undone stays reachable with redo).
    void eraseAllExceptLastDrawingBoxes();
    /// The current view scaled by f about its centre, as a new view.
    void zoom(const double& f);
    /// The view spanned by mStartPoint and mEndPoint, as a new view.
    void zoomSelection();
    /// The current view moved by mPanX or mPanY pixels in direction, as a new view.
    void pan(unsigned char direction);
    void back();
    void next();
    bool isBackValid() const;
    bool isNextValid() const;
    /// Asks for a printer through the framework's dialog seam and prints the picture scaled to
    /// the page; nothing when the dialog is cancelled.
    void print();
    /// Paints the picture on page at the largest scale at which all of it fits (the page's
    /// own proportions may differ from the panel's); false when nothing could be painted.
    bool printOn(QPaintDevice& page);
    /// Writes the picture to fileName in the format its extension chooses (GUI2D_ImageFormat);
    /// true when it was written.
    bool saveAsImage(const std::string& fileName);

    // Members. The plot commands, dialogs and the plot file read and write them directly.
    std::string mStatusMessage;
    double mScaleX;
    double mScaleY;
    std::int32_t mPXadim;
    double mXadim;
    std::int32_t mPYadim;
    double mYadim;
    std::uint32_t mNorthSize;
    std::uint32_t mSouthSize;
    std::uint32_t mWestSize;
    std::uint32_t mEastSize;
    QPoint mGraphicsOrigin;
    std::int32_t mGraphicsWidth;
    std::int32_t mGraphicsHeight;
    bool mOrthonormee;
    std::int32_t mXDirection;
    std::int32_t mYDirection;
    std::uint32_t mGraduationSize;
    std::uint32_t mNbCharsAfterComa;
    double mHeight;
    double mWidth;
    QString mXLabel;
    QString mYLabel;
    QString mTitle;
    double mZoomFactor;
    std::uint32_t mPanX;
    std::uint32_t mPanY;
    bool mAxesPrinted;
    bool mGridPrinted;
    bool mBorderLinePrinted;
    bool mTitlePrinted;
    bool mXLabelPrinted;
    bool mYLabelPrinted;
    bool mScalePrinted;
    QColor mBorderColor;
    QColor mBorderLineColor;
    QColor mScaleColor;
    QColor mXLabelColor;
    QColor mYLabelColor;
    QColor mTitleColor;
    QColor mGridColor;
    QColor mAxesColor;
    QColor mDraggedRectangleColor;
    unsigned char mXScaleType;
    unsigned char mYScaleType;
    bool mDraggedRectangle;
    QPoint mStartPoint;
    QPoint mEndPoint;
    bool mZoomSelection;
    bool mScientificNotation;
    bool mRedraw;
    double mPXFactor;
    double mPYFactor;
    std::int32_t mUPx;
    std::int32_t mUPy;
    std::int32_t mCurrentIndexBox;
    bool mStatusPrinted;
    /// Owned: model point at the top-left corner of the graphics area.
    GEO_Point* mOrigin = nullptr;
    /// Owned: exact screen position of the pen.
    GEO_Point* mCurrentGraphicPoint = nullptr;
    /// Owned: model position of the pen.
    GEO_Point* mCurrentPoint = nullptr;
    /// Owned; holds one reference on each view box.
    COM_Array<GEO_Box>* mDrawingBoxes = nullptr;
    /// The painter of the pass in progress; null outside a pass.
    QPainter* mPainter = nullptr;

protected:
    GUI2D_DrawPanel();
    explicit GUI2D_DrawPanel(GUI_ParentPanel& parent);
    ~GUI2D_DrawPanel() override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    /// The width that the "x10" text of the x factor needs in the east border in this pass (0
    /// without a factor); the legend of a concrete panel takes the larger of both needs.
    std::uint32_t mFactorEastNeed = 0;
    /// Asks for one more paint pass: within a redraw the pass repeats, elsewhere the panel is
    /// scheduled for a repaint.
    void requestRepaint();
    /// Sends the polyline gathered by lineTo to the painter.
    void flushPolyline() const;

    /// A view history taken out of the panel: its boxes (one reference each), its cursor and
    /// the dimension factors in which the boxes are written.
    struct KeptViews {
        COM_Array<GEO_Box>* boxes = nullptr;
        std::int32_t cursor = -1;
        std::int32_t pXadim = 0;
        std::int32_t pYadim = 0;
        double xadim = 1.0;
        double yadim = 1.0;
    };
    /// Takes the history out; the panel goes on with an empty one.
    KeptViews takeViews();
    /// Puts back a history taken by takeViews, dropping the views entered since, and shows the
    /// view at its cursor.
    void putBackViews(const KeptViews& views);

private:
    /// The current view from the history box at index.
    void showBox(long index);
    /// The window's menu panel re-evaluates its commands, when the window has one.
    void refreshMenus();
    /// The window's status bar shows text, when the panel belongs to a window.
    void showStatus(const std::string& text);

    QPixmap mPicture;
    bool mInRedraw = false;
    bool mInPaintEvent = false;
    /// A drag's move painted the picture: the next paint event shows it as is.
    bool mPictureReady = false;
    /// Pixels of the open polyline, in painter order.
    mutable std::vector<QPoint> mPolyline;
};
