// GUI2D_DrawPanel: construction, mapping between model and screen, the clipped drawing
// primitives, the paint pass and its layers, the view history, the mouse, printing and images.
#include "GUI2D_DrawPanel.h"

#include "COM_Color.h"
#include "GEO_Box.h"
#include "GEO_Point.h"
#include "GUI2D_Graduation.h"
#include "GUI2D_ImageFormat.h"
#include "GUI2D_PlotText.h"
#include "GUI2D_StatusText.h"
#include "GUI_MenuPanel.h"
#include "GUI_ParentWindow.h"
#include "GUI_RootPanel.h"
#include "MM_Class.h"

#include <QDialog>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>

#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

// Shows a two-dimensional plot in a widget, painted off-screen and then copied to the screen. The
// visible model window is its top left corner in mOrigin with mWidth and mHeight;
// updateGraphicsArea derives the pixel area from the borders, and computeScale derives the scales
// that the conversions and the drawing primitives use. A redraw may take several passes, because
// labels and scales enlarge the borders while they are painted. The views are kept in
// mDrawingBoxes with mCurrentIndexBox as cursor, and zooming, panning and mouse selection add
// views there. mPainter is set just for the length of drawInPainter, which screen, printer and
// image output share.
GUI2D_DrawPanel::GUI2D_DrawPanel() {
    setType("GUI2D_DrawPanel");
    initComponents();
}

GUI2D_DrawPanel::GUI2D_DrawPanel(GUI_ParentPanel& parent) : GUI_FramePanel(parent) {
    setType("GUI2D_DrawPanel");
    initComponents();
}

// Releases the four objects that initComponents created. mPainter is not released here, since
// drawInPainter borrows it from its caller.
GUI2D_DrawPanel::~GUI2D_DrawPanel() {
    mOrigin->Delete();
    mDrawingBoxes->Delete();
    mCurrentPoint->Delete();
    mCurrentGraphicPoint->Delete();
}

// ---------------------------------------------------------------------------------------
// Plot file: the panel's 43 fields, named as the members they store.

namespace {
// Pairs a field name in the plot file with a pointer to the member, so that one table drives both
// saving and loading. A changed name no longer finds the field in files already written.
template <class T> struct StoredMember {
    const char* name;
    T GUI2D_DrawPanel::*member;
};
using P = GUI2D_DrawPanel;

constexpr StoredMember<bool> FLAGS[] = {{"mOrthonormee", &P::mOrthonormee},
                                        {"mTitlePrinted", &P::mTitlePrinted},
                                        {"mXLabelPrinted", &P::mXLabelPrinted},
                                        {"mYLabelPrinted", &P::mYLabelPrinted},
                                        {"mAxesPrinted", &P::mAxesPrinted},
                                        {"mGridPrinted", &P::mGridPrinted},
                                        {"mBorderLinePrinted", &P::mBorderLinePrinted},
                                        {"mScalePrinted", &P::mScalePrinted},
                                        {"mDraggedRectangle", &P::mDraggedRectangle},
                                        {"mZoomSelection", &P::mZoomSelection},
                                        {"mScientificNotation", &P::mScientificNotation},
                                        {"mStatusPrinted", &P::mStatusPrinted}};
// mCurrentIndexBox is read as it stands with the other integers; loadFromMetaClass can check it
// against the history after the boxes themselves are loaded.
constexpr StoredMember<std::int32_t> INTEGERS[] = {{"mXDirection", &P::mXDirection},
                                                   {"mYDirection", &P::mYDirection},
                                                   {"mPXadim", &P::mPXadim},
                                                   {"mPYadim", &P::mPYadim},
                                                   {"mCurrentIndexBox", &P::mCurrentIndexBox}};
// The four border sizes have no row in these tables: painting grows them again from the texts and
// the font in use.
constexpr StoredMember<std::uint32_t> COUNTS[] = {{"mGraduationSize", &P::mGraduationSize},
                                                  {"mNbCharsAfterComa", &P::mNbCharsAfterComa},
                                                  {"mPanX", &P::mPanX},
                                                  {"mPanY", &P::mPanY}};
// Scale types are bytes, written as decimal integers.
constexpr StoredMember<unsigned char> BYTES[] = {{"mXScaleType", &P::mXScaleType},
                                                 {"mYScaleType", &P::mYScaleType}};
// The factors mXadim and mYadim are stored beside their exponents mPXadim and mPYadim. Loading
// does not derive one from the other, so code that changes an exponent has to change its factor
// too.
constexpr StoredMember<double> REALS[] = {{"mZoomFactor", &P::mZoomFactor},
                                          {"mPXFactor", &P::mPXFactor},
                                          {"mPYFactor", &P::mPYFactor},
                                          {"mXadim", &P::mXadim},
                                          {"mYadim", &P::mYadim}};
constexpr StoredMember<QString> LABELS[] = {
    {"mXLabel", &P::mXLabel}, {"mYLabel", &P::mYLabel}, {"mTitle", &P::mTitle}};
// Colours go through colorText and readColor instead of the generic templates, because the file
// holds them as text.
constexpr StoredMember<QColor> COLORS[] = {{"mBorderColor", &P::mBorderColor},
                                           {"mBorderLineColor", &P::mBorderLineColor},
                                           {"mScaleColor", &P::mScaleColor},
                                           {"mXLabelColor", &P::mXLabelColor},
                                           {"mYLabelColor", &P::mYLabelColor},
                                           {"mTitleColor", &P::mTitleColor},
                                           {"mAxesColor", &P::mAxesColor},
                                           {"mGridColor", &P::mGridColor},
                                           {"mDraggedRectangleColor", &P::mDraggedRectangleColor}};

// The array size is deduced from the table, so a new row is enough to have a member saved, and
// also loaded when its table goes through loadMembers.
template <class T, std::size_t N>
void saveMembers(MM_Class& mclass, const P& panel, const StoredMember<T> (&members)[N]) {
    for (const StoredMember<T>& m : members)
        mclass.addAttributeToMetaFields(m.name, panel.*m.member);
}

// Passes the address of the member itself, so a value that is read lands directly in the panel,
// without going through a setter and its checks.
template <class T, std::size_t N>
void loadMembers(const MM_Class& mclass, P& panel, const StoredMember<T> (&members)[N]) {
    for (const StoredMember<T>& m : members)
        mclass.getAttributeFromMetaFields(m.name, &(panel.*m.member));
}

// QColor::name gives the form #rrggbb, so pure red becomes #ff0000. The alpha part is not written,
// and a translucent colour comes back opaque.
std::string colorText(const QColor& color) {
    return color.name().toStdString();
}

/// The field's first value in text; false, leaving text as it was, when the field is missing
/// (with the meta-model's line) or has no value.
bool readText(const MM_Class& mclass, const std::string& name, std::string& text) {
    // The field is looked up separately because the caller needs to know whether there was a
    // value; text alone cannot tell a missing value from one that equals its previous content.
    const MM_Field* field = mclass.getFromMetaFields(name);
    const bool present = field != nullptr && field->getCardinality() > 0;
    // Prints the missing field's line, and leaves text as it was without a value.
    mclass.getAttributeFromMetaFields(name, &text);
    return present;
}

/// A colour is replaced only by a text that is not empty.
void readColor(const MM_Class& mclass, const std::string& name, QColor& color) {
    // Starts empty, so a field without a value fails the test below and the colour keeps its
    // present value.
    std::string text;
    if (readText(mclass, name, text) && !text.empty())
        color = QColor(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}
} // namespace

// Writes the tables first, then what needs a conversion of its own: bytes, labels, colours, the
// background and the view history. The order of the tables here is the order in which the fields
// are added.
void GUI2D_DrawPanel::saveToMetaClass(MM_Class& mclass) const {
    saveMembers(mclass, *this, FLAGS);
    saveMembers(mclass, *this, INTEGERS);
    saveMembers(mclass, *this, COUNTS);
    saveMembers(mclass, *this, REALS);
    // Widened to an integer so that the value is written as a number and not as a character.
    for (const StoredMember<unsigned char>& m : BYTES)
        mclass.addAttributeToMetaFields(m.name, static_cast<std::int32_t>(this->*m.member));
    for (const StoredMember<QString>& m : LABELS)
        mclass.addAttributeToMetaFields(m.name, GUI2D_PlotText::labelToFile(this->*m.member));
    for (const StoredMember<QColor>& m : COLORS)
        mclass.addAttributeToMetaFields(m.name, colorText(this->*m.member));
    // The background has no member of its own: it lives in the widget's palette, where
    // initComponents and loadFromMetaClass set it.
    mclass.addAttributeToMetaFields("BackgroundColor",
                                    colorText(palette().color(backgroundRole())));
    mclass.addAttributeToMetaFields("mStatusMessage", mStatusMessage);
    mclass.addAssociationToMetaFields("mDrawingBoxes", *mDrawingBoxes);
}

// Reads the simple fields, then the history, then repairs the cursor, and only then shows a view.
// The cursor check needs the number of loaded boxes, and showBox needs a valid index.
void GUI2D_DrawPanel::loadFromMetaClass(const MM_Class& mclass) {
    loadMembers(mclass, *this, FLAGS);
    loadMembers(mclass, *this, INTEGERS);
    loadMembers(mclass, *this, COUNTS);
    loadMembers(mclass, *this, REALS);
    loadMembers(mclass, *this, BYTES);
    for (const StoredMember<QString>& m : LABELS) {
        std::string text;
        if (readText(mclass, m.name, text))
            this->*m.member = GUI2D_PlotText::labelFromFile(text);
    }
    for (const StoredMember<QColor>& m : COLORS)
        readColor(mclass, m.name, this->*m.member);
    // Starts from the present colour, so when the file gives none the comparison below finds no
    // difference and the palette is left alone.
    QColor background = palette().color(backgroundRole());
    readColor(mclass, "BackgroundColor", background);
    if (background != palette().color(backgroundRole())) {
        QPalette colours = palette();
        // Both roles are set because backgroundRole need not be Window: redraw fills the picture
        // from backgroundRole, while the toolkit may use Window.
        colours.setColor(QPalette::Window, background);
        colours.setColor(backgroundRole(), background);
        setPalette(colours);
    }
    mclass.getAttributeFromMetaFields("mStatusMessage", &mStatusMessage);
    mclass.getAssociationFromMetaFields("mDrawingBoxes", *mDrawingBoxes);
    // A cursor beyond the restored history (a hand-edited file) would make the views added
    // next land outside it: it is brought back onto the history, -1 when that is empty.
    const long last = static_cast<long>(mDrawingBoxes->size()) - 1;
    // With three boxes last is 2, so a stored 7 becomes 2 and a stored -5 becomes -1. With no
    // boxes both bounds are -1. The lower bound goes through std::min so that it cannot exceed the
    // upper one, which std::clamp requires.
    mCurrentIndexBox = static_cast<std::int32_t>(
        std::clamp(static_cast<long>(mCurrentIndexBox), std::min(-1L, last), last));
    // With cursor -1 there is no stored view to show, so the present window stays and no picture
    // is painted here.
    if (mCurrentIndexBox >= 0) {
        showBox(mCurrentIndexBox);
        redraw();
    }
}

// Sets the defaults, creates the owned objects and ends with updateGraphicsArea. That call comes
// last because computeScale reads the model extents and mOrthonormee set above it.
void GUI2D_DrawPanel::initComponents() {
    mStatusMessage = "Current Point";
    mScaleX = 1.0;
    mScaleY = 1.0;
    mPXadim = 0;
    mXadim = 1.0;
    mPYadim = 0;
    mYadim = 1.0;
    // The north, south and west borders start at zero and are widened by paintLabels and
    // paintScales once the font is known, which is why a first redraw usually needs more than one
    // pass.
    mNorthSize = 0;
    mSouthSize = 0;
    mWestSize = 0;
    mEastSize = 10;
    mGraphicsOrigin = QPoint(0, 0);
    mGraphicsWidth = 0;
    mGraphicsHeight = 0;
    mOrthonormee = false;
    mXDirection = 1;
    // Screen y grows downwards while model y grows upwards, hence the opposite sign to
    // mXDirection; pointConvert multiplies the pixel distance by it.
    mYDirection = -1;
    mGraduationSize = 5;
    mNbCharsAfterComa = 6;
    mHeight = 1.0;
    mWidth = 1.0;
    mXLabel = "XLabel";
    mYLabel = "YLabel";
    mTitle = "Title";
    mZoomFactor = 1.2;
    mPanX = 10;
    mPanY = 10;
    mAxesPrinted = true;
    mGridPrinted = true;
    mBorderLinePrinted = true;
    mTitlePrinted = true;
    mXLabelPrinted = true;
    mYLabelPrinted = true;
    mScalePrinted = true;
    mBorderColor = Qt::white;
    mBorderLineColor = Qt::black;
    mScaleColor = Qt::blue;
    mXLabelColor = Qt::red;
    mYLabelColor = Qt::red;
    mTitleColor = Qt::red;
    mGridColor = Qt::black;
    mAxesColor = Qt::black;
    mDraggedRectangleColor = Qt::red;
    mXScaleType = REAL_SCALE_TYPE;
    mYScaleType = REAL_SCALE_TYPE;
    mDraggedRectangle = false;
    mStartPoint = QPoint(0, 0);
    mEndPoint = QPoint(0, 0);
    mZoomSelection = true;
    mScientificNotation = true;
    mRedraw = false;
    // A factor of 0 means that paintScales writes no "x10" mark for that axis.
    mPXFactor = 0.0;
    mPYFactor = 0.0;
    mUPx = 0;
    mUPy = 0;
    // No view yet. setModelArea inserts at the cursor plus one, so the first view lands at index
    // 0.
    mCurrentIndexBox = -1;
    mStatusPrinted = true;

    // Owned links; a second call starts them afresh.
    if (mOrigin != nullptr)
        mOrigin->Delete();
    // The top left corner of the window, that is its smallest x and largest y. With the width and
    // height of 1 set above, the panel starts on the unit square.
    mOrigin = GEO_Point::New(0.0, 1.0);
    if (mCurrentPoint != nullptr)
        mCurrentPoint->Delete();
    mCurrentPoint = GEO_Point::New(0.0, 0.0);
    if (mCurrentGraphicPoint != nullptr)
        mCurrentGraphicPoint->Delete();
    mCurrentGraphicPoint = GEO_Point::New(0.0, 0.0);
    if (mDrawingBoxes != nullptr)
        mDrawingBoxes->Delete();
    mDrawingBoxes = COM_Array<GEO_Box>::New(true);
    mPainter = nullptr;

    // The whole picture is painted off-screen and copied: the toolkit never erases first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseMoveListener(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(backgroundRole(), Qt::white);
    setPalette(colours);
    updateGraphicsArea();
}

// ---------------------------------------------------------------------------------------
// Mapping.

void GUI2D_DrawPanel::updateGraphicsArea() {
    // The border sizes are unsigned 32-bit values; the limit of 2^30 keeps them within int before
    // the cast.
    mGraphicsOrigin = QPoint(static_cast<int>(std::min<std::uint32_t>(mWestSize, 1u << 30)),
                             static_cast<int>(std::min<std::uint32_t>(mNorthSize, 1u << 30)));
    // The subtraction is done in 64 signed bits, since unsigned arithmetic would wrap when the
    // borders exceed the widget. A width of 800 with borders of 60 and 10 leaves 730; a negative
    // rest becomes 0 below.
    const long long w = static_cast<long long>(width()) - mWestSize - mEastSize;
    const long long h = static_cast<long long>(height()) - mNorthSize - mSouthSize;
    mGraphicsWidth = static_cast<std::int32_t>(std::max(0LL, w));
    mGraphicsHeight = static_cast<std::int32_t>(std::max(0LL, h));
    computeScale();
}

// Computes pixels per model unit. In the orthonormal mode the smaller scale serves both axes and
// the other extent is stretched to fill the area. An area of 400 by 200 with a window of 10 by 10
// gives 40 and 20: the scale becomes 20 and mWidth becomes 20. mOrigin stays put, so the extra
// space appears on the right or below.
void GUI2D_DrawPanel::computeScale() {
    // A zero extent would divide by zero in the next lines.
    if (mHeight == 0.0)
        mHeight = 1.0;
    if (mWidth == 0.0)
        mWidth = 1.0;
    const double sx = mGraphicsWidth / mWidth;
    const double sy = mGraphicsHeight / mHeight;
    if (!mOrthonormee) {
        setScaleX(sx);
        setScaleY(sy);
    } else {
        double s;
        if (sy > sx) {
            s = sx;
            // An empty graphics area gives a scale of 0; the extent is then kept instead of
            // becoming infinite, so the view recovers when the widget gets a size.
            if (sx != 0.0)
                mHeight = mGraphicsHeight / sx;
        } else {
            s = sy;
            if (sy != 0.0)
                mWidth = mGraphicsWidth / sy;
        }
        setScaleX(s);
        setScaleY(s);
    }
    // Called last, because the graduation step depends on the extents and the orthonormal branch
    // may just have changed one of them.
    computeUnit();
}

// In the orthonormal mode the two scales are tied, so setting one overwrites the other and the
// last call wins. computeScale passes the same value to both setters for that reason.
void GUI2D_DrawPanel::setScaleX(double s) {
    mScaleX = s;
    if (mOrthonormee)
        mScaleY = s;
}

void GUI2D_DrawPanel::setScaleY(double s) {
    mScaleY = s;
    if (mOrthonormee)
        mScaleX = s;
}

// The exponents computed here are shared by paintGrid, paintAxes and paintScales, which keeps grid
// lines, ticks and labels at the same values.
void GUI2D_DrawPanel::computeUnit() {
    mUPx = GUI2D_Graduation::unitExponent(mWidth);
    mUPy = GUI2D_Graduation::unitExponent(mHeight);
}

// Takes model coordinates, that is data already divided by mXadim and mYadim as moveTo does; no
// factor is applied here.
void GUI2D_DrawPanel::pointConvertInGraphics(const GEO_Point& model, GEO_Point& screen) const {
    screen.setLocation(xConvertInGraphics(model.getValue(0)),
                       yConvertInGraphics(model.getValue(1)));
}

void GUI2D_DrawPanel::pointConvert(int x, int y, double& xr, double& yr) const {
    // The pixel difference times the direction is an integer product, then a real quotient.
    const long long dx = (static_cast<long long>(x) - mGraphicsOrigin.x()) * mXDirection;
    // With direction -1, a scale of 100 and an origin y of 1, a pixel 50 below the top of the area
    // gives -50, then -0.5 + 1 = 0.5.
    const long long dy = (static_cast<long long>(y) - mGraphicsOrigin.y()) * mYDirection;
    // The result is in model units. A caller that wants data values multiplies by mXadim and
    // mYadim, as mouseMoveEvent does for the status text.
    xr = static_cast<double>(dx) / mScaleX + mOrigin->getValue(0);
    yr = static_cast<double>(dy) / mScaleY + mOrigin->getValue(1);
}

void GUI2D_DrawPanel::pointConvert(const QPoint& p, double& xr, double& yr) const {
    pointConvert(p.x(), p.y(), xr, yr);
}

void GUI2D_DrawPanel::pointConvert(int x, int y, GEO_Point& model) const {
    double xr = 0.0;
    double yr = 0.0;
    pointConvert(x, y, xr, yr);
    model.setLocation(xr, yr);
}

void GUI2D_DrawPanel::pointConvert(const QPoint& p, GEO_Point& model) const {
    pointConvert(p.x(), p.y(), model);
}

// ---------------------------------------------------------------------------------------
// Drawing primitives.

void GUI2D_DrawPanel::moveTo(double x, double y) {
    // Callers pass data values, which are divided by the axis factor: 2500 with a factor of 1000
    // becomes 2.5. A factor that is zero or negative is ignored.
    const double xm = mXadim > 0.0 ? x / mXadim : x;
    const double ym = mYadim > 0.0 ? y / mYadim : y;
    // The model position serves the clipping in lineTo and the screen position gives the exact
    // pixel of the start. mPolyline is left alone: the next visible piece detects the jump by
    // comparing pixels.
    double* point = mCurrentPoint->getValues();
    point[0] = xm;
    point[1] = ym;
    double* screen = mCurrentGraphicPoint->getValues();
    screen[0] = xConvertInGraphics(xm);
    screen[1] = yConvertInGraphics(ym);
}

// Draws from the current point to the given one and moves the current point there. The visible
// piece is not painted at once but appended to mPolyline, so a curve of many short segments
// reaches the painter as one polyline.
void GUI2D_DrawPanel::lineTo(double x, double y) const {
    const double xf = mXadim > 0.0 ? x / mXadim : x;
    const double yf = mYadim > 0.0 ? y / mYadim : y;
    double* point = mCurrentPoint->getValues();
    double* screen = mCurrentGraphicPoint->getValues();
    // The old position is copied out first, since the stored point is overwritten a few lines
    // below.
    double ax = point[0], ay = point[1];
    double sax = screen[0], say = screen[1];
    double bx = xf, by = yf;
    double sbx = xConvertInGraphics(xf), sby = yConvertInGraphics(yf);
    point[0] = bx;
    point[1] = by;
    screen[0] = sbx;
    screen[1] = sby;
    // Without a painter the current point has still moved, so the sequence of calls keeps its
    // meaning.
    if (mPainter == nullptr)
        return;

    // The ends are put in order of increasing x, together with their pixels, so a segment with two
    // different x values is clipped by the same computation whichever way it is drawn. The result
    // is turned round again afterwards to keep the drawing direction.
    const bool swapped = bx < ax;
    if (swapped) {
        std::swap(ax, bx);
        std::swap(ay, by);
        std::swap(sax, sbx);
        std::swap(say, sby);
    }
    const GUI2D_Clipping::Piece piece = GUI2D_Clipping::clip(getModelWindow(), ax, ay, bx, by);
    // An invisible segment adds nothing and leaves the pending polyline as it is. If the curve
    // comes back elsewhere, the comparison with the last pixel starts a new polyline.
    if (!piece.visible)
        return;
    // Ends inside the view keep their own pixel; crossings are converted from their model
    // point, so a far end (clamped to the pixel limit) never bends the visible part.
    auto pixelAt = [&](double t, bool isEnd, double sx, double sy) {
        if (isEnd)
            return QPoint(GUI2D_Clipping::toPixel(sx), GUI2D_Clipping::toPixel(sy));
        // The parameter t runs from 0 at a to 1 at b: with ax 0, bx 10 and t 0.25 the crossing is
        // at x 2.5.
        return QPoint(GUI2D_Clipping::toPixel(xConvertInGraphics(ax + t * (bx - ax))),
                      GUI2D_Clipping::toPixel(yConvertInGraphics(ay + t * (by - ay))));
    };
    QPoint from = pixelAt(piece.t0, piece.startInside, sax, say);
    QPoint to = pixelAt(piece.t1, piece.endInside, sbx, sby);
    if (swapped)
        std::swap(from, to);
    // A piece that starts at another pixel than the last one is not connected to it. The pending
    // line is drawn and a new one begun, otherwise a stray line would join the two.
    if (mPolyline.empty() || mPolyline.back() != from) {
        flushPolyline();
        mPolyline.push_back(from);
    }
    // A point on the same pixel as the last is dropped, which shortens dense curves. The exception
    // for size 1 gives a segment inside a single pixel its second point, so it is still drawn as a
    // line.
    if (to != mPolyline.back() || mPolyline.size() == 1)
        mPolyline.push_back(to);
}

// Paints the pending points with the pen the painter has now. Code that changes the pen or paints
// something else therefore has to call this first. The points are dropped even without a painter,
// so they cannot leak into a later picture.
void GUI2D_DrawPanel::flushPolyline() const {
    if (mPainter != nullptr && !mPolyline.empty()) {
        if (mPolyline.size() == 1)
            mPainter->drawPoint(mPolyline.front());
        else
            mPainter->drawPolyline(mPolyline.data(), static_cast<int>(mPolyline.size()));
    }
    mPolyline.clear();
}

// Styles other than SOLID_LINE are ignored and keep the previous pen.
void GUI2D_DrawPanel::setPen(const QColor& c, unsigned char style) const {
    if (style != SOLID_LINE || mPainter == nullptr)
        return;
    // The points collected so far belong to the old colour and must be painted before the pen
    // changes.
    flushPolyline();
    QPen pen(c);
    // Width 0 is a cosmetic pen in Qt: one device pixel wide whatever the transformation, so
    // printOn's scaling does not thicken it.
    pen.setWidth(0);
    pen.setStyle(Qt::SolidLine);
    mPainter->setPen(pen);
}

// Accepts NO_BRUSH alone, so shapes drawn after it are not filled; other styles leave the brush
// unchanged.
void GUI2D_DrawPanel::setBrush(const QColor& c, unsigned char style) const {
    if (style != NO_BRUSH || mPainter == nullptr)
        return;
    flushPolyline();
    mPainter->setBrush(QBrush(c, Qt::NoBrush));
}

void GUI2D_DrawPanel::setPen(const COM_Color& c, unsigned char style) const {
    setPen(QColor(c.getRed(), c.getGreen(), c.getBlue()), style);
}

void GUI2D_DrawPanel::setBrush(const COM_Color& c, unsigned char style) const {
    setBrush(QColor(c.getRed(), c.getGreen(), c.getBlue()), style);
}

// The position is in widget pixels and y is the baseline of the text. The pen keeps the text
// colour afterwards, so a caller that goes on with lines has to set its own pen again.
void GUI2D_DrawPanel::drawText(int x, int y, const std::string& text,
                               const COM_Color& color) const {
    if (mPainter == nullptr)
        return;
    setPen(color, SOLID_LINE);
    setBrush(color, NO_BRUSH);
    mPainter->drawText(x, y, toQString(text));
}

void GUI2D_DrawPanel::drawColorBox(int x, int y, int width, int height, const COM_Color& color,
                                   const COM_Color& lineColor) const {
    if (mPainter == nullptr)
        return;
    // The pen is changed directly below, without setPen, so pending lines are painted here. They
    // also have to lie under the box and not over it.
    flushPolyline();
    // Fill first, outline last, so that the outline shows.
    const QColor fill(color.getRed(), color.getGreen(), color.getBlue());
    mPainter->fillRect(x, y, width, height, fill);
    QPen pen(QColor(lineColor.getRed(), lineColor.getGreen(), lineColor.getBlue()));
    pen.setWidth(0);
    mPainter->setPen(pen);
    mPainter->setBrush(Qt::NoBrush);
    mPainter->drawRect(x, y, width, height);
}

// Values other than INTEGER_SCALE_TYPE become REAL_SCALE_TYPE. Loading writes the byte without
// passing here, but paintScales makes the same distinction, so an unknown stored value is also
// treated as real.
void GUI2D_DrawPanel::setXScaleType(unsigned char type) {
    mXScaleType = type == INTEGER_SCALE_TYPE ? INTEGER_SCALE_TYPE : REAL_SCALE_TYPE;
}

void GUI2D_DrawPanel::setYScaleType(unsigned char type) {
    mYScaleType = type == INTEGER_SCALE_TYPE ? INTEGER_SCALE_TYPE : REAL_SCALE_TYPE;
}

// Stores the text without asking for a repaint; the caller does that when the change should show
// at once. paintLabels widens the north border if the title needs it.
void GUI2D_DrawPanel::setTitle(const std::string& title) {
    mTitle = toQString(title);
}

std::string GUI2D_DrawPanel::getTitle() const {
    return toTString(mTitle);
}

void GUI2D_DrawPanel::setXLabel(const std::string& label) {
    mXLabel = toQString(label);
}

std::string GUI2D_DrawPanel::getXLabel() const {
    return toTString(mXLabel);
}

void GUI2D_DrawPanel::setYLabel(const std::string& label) {
    mYLabel = toQString(label);
}

std::string GUI2D_DrawPanel::getYLabel() const {
    return toTString(mYLabel);
}

// ---------------------------------------------------------------------------------------
// Painting.

void GUI2D_DrawPanel::paintEvent(QPaintEvent*) {
    // Tells redraw that a paint event is running. Without it redraw would call update at its end,
    // and each paint event would cause the next.
    mInPaintEvent = true;
    // A kept picture is used only if it still fits. Its size is compared in widget pixels, so a
    // picture of 1600 by 1200 at ratio 2 matches a widget of 800 by 600.
    if (!mPictureReady || mPicture.deviceIndependentSize().toSize() != size()) {
        updateGraphicsArea();
        redraw();
    }
    // The kept picture counts for one event; the next one paints again unless mouseMoveEvent sets
    // the flag anew.
    mPictureReady = false;
    mInPaintEvent = false;
    // No picture could be made, for example while the widget is empty, so there is nothing to
    // copy.
    if (mPicture.isNull())
        return;
    QPainter screen(this);
    // Source mode replaces the widget's pixels instead of blending with them, which suits a widget
    // that promises to paint its whole surface.
    screen.setCompositionMode(QPainter::CompositionMode_Source);
    screen.drawPixmap(0, 0, mPicture);
}

// During a redraw the flag asks the running loop for another pass; outside one, a paint event is
// scheduled, which several requests may share.
void GUI2D_DrawPanel::requestRepaint() {
    mRedraw = true;
    if (!mInRedraw)
        update();
}

void GUI2D_DrawPanel::redraw() {
    // A call from within a paint layer must not start a second painter. It becomes a request for
    // another pass of the loop already running.
    if (mInRedraw) {
        mRedraw = true;
        return;
    }
    mInRedraw = true;
    bool painted = false;
    // Borders only grow during a pass, bounded by the texts; the bound on the passes keeps
    // decorations that compete for one border from repainting for ever.
    for (int pass = 0; pass < MAX_PAINT_PASSES; ++pass) {
        // In device pixels on a high-density screen; painted in the panel's own pixels.
        const qreal ratio = devicePixelRatioF();
        // A widget of 800 by 600 at ratio 2 gets 1600 by 1200 pixels; setDevicePixelRatio below
        // lets the painting code keep counting in 800 by 600.
        QPixmap picture(size() * ratio);
        // A pixmap of size zero is null and cannot be painted on; mPicture then keeps its previous
        // content.
        if (picture.isNull())
            break;
        picture.setDevicePixelRatio(ratio);
        picture.fill(palette().color(backgroundRole()));
        QPainter painter;
        if (!painter.begin(&picture))
            break;
        painter.setFont(font());
        // Cleared before the layers run, so that after the pass it tells whether this very pass
        // asked for another.
        mRedraw = false;
        drawInPainter(painter);
        // The painter is ended before the pixmap is shared with mPicture, since Qt does not expect
        // a pixmap to be shared while it is being painted.
        painter.end();
        mPicture = picture;
        painted = true;
        if (!mRedraw)
            break;
        mRedraw = false;
        // The enlarged borders leave a smaller graphics area, and the scales must follow before
        // the next pass. With a text height of 16, the title alone raises an empty north border to
        // 24 and so causes a second pass.
        updateGraphicsArea();
    }
    mRedraw = false;
    mInRedraw = false;
    // Only a paint event may draw on the widget: it is asked for. It paints the picture again,
    // since a command may change the plot before it comes, except after a drag's move.
    if (painted && !mInPaintEvent)
        update();
}

// Paints the layers in a fixed order. Curves may spill over the graphics area, so the border bands
// come after them and cover the excess; labels and scales are then written on the bands, and the
// elements of paintElementsInPanels go on top. The painter must already be active and carry the
// panel's font; it stays the caller's.
void GUI2D_DrawPanel::drawInPainter(QPainter& p) {
    mPainter = &p;
    mPolyline.clear();
    // Reset on every pass, so that the width needed by an X factor does not outlive the factor
    // when paintScales no longer draws it.
    mFactorEastNeed = 0;
    if (mGridPrinted)
        paintGrid();
    if (mAxesPrinted)
        paintAxes();
    if (mDraggedRectangle)
        paintDraggedRectangle();
    paintElements();
    // The last curve is still pending here. Flushing it after paintBorder would draw it over the
    // bands and in the wrong colour.
    flushPolyline();
    paintBorder();
    if (mBorderLinePrinted)
        paintBorderLine();
    paintLabels();
    if (mScalePrinted)
        paintScales();
    paintElementsInPanels();
    flushPolyline();
    // From here on the primitives called from outside a paint pass see no painter and draw
    // nothing.
    mPainter = nullptr;
}

namespace {
/// The pixel edges of the graphics area, from the view's model window.
struct Edges {
    // The order matters: edgesOf fills the fields by position, and the callers unpack them by
    // position too.
    int left, right, top, bottom;
};
// The top edge comes from yMax and the bottom from yMin, because y is inverted on the screen.
Edges edgesOf(const GUI2D_DrawPanel& panel, const GUI2D_Clipping::Window& w) {
    return {GUI2D_Clipping::toPixel(panel.xConvertInGraphics(w.xMin)),
            GUI2D_Clipping::toPixel(panel.xConvertInGraphics(w.xMax)),
            GUI2D_Clipping::toPixel(panel.yConvertInGraphics(w.yMax)),
            GUI2D_Clipping::toPixel(panel.yConvertInGraphics(w.yMin))};
}

QPen cosmeticPen(const QColor& colour, Qt::PenStyle style) {
    QPen pen(colour);
    pen.setWidth(0);
    pen.setStyle(style);
    return pen;
}
} // namespace

// Draws a dotted line across the window at each graduation value. It is an early layer, so the
// axes and curves painted later stay on top.
void GUI2D_DrawPanel::paintGrid() const {
    if (mPainter == nullptr)
        return;
    const GUI2D_Clipping::Window w = getModelWindow();
    const auto [left, right, top, bottom] = edgesOf(*this, w);
    mPainter->setPen(cosmeticPen(mGridColor, Qt::DotLine));
    for (double v : GUI2D_Graduation::values(w.xMin, w.xMax, mUPx)) {
        const int ix = GUI2D_Clipping::toPixel(xConvertInGraphics(v));
        mPainter->drawLine(ix, bottom, ix, top);
    }
    for (double v : GUI2D_Graduation::values(w.yMin, w.yMax, mUPy)) {
        const int iy = GUI2D_Clipping::toPixel(yConvertInGraphics(v));
        mPainter->drawLine(left, iy, right, iy);
    }
}

void GUI2D_DrawPanel::paintAxes() const {
    if (mPainter == nullptr)
        return;
    const GUI2D_Clipping::Window w = getModelWindow();
    const auto [left, right, top, bottom] = edgesOf(*this, w);
    const int x0 = GUI2D_Clipping::toPixel(xConvertInGraphics(0.0));
    const int y0 = GUI2D_Clipping::toPixel(yConvertInGraphics(0.0));
    // The size may come straight from a plot file, so it is limited before it is cast to int and
    // added to pixel positions.
    const int g = static_cast<int>(std::min<std::uint32_t>(mGraduationSize, 1u << 20));
    mPainter->setPen(cosmeticPen(mAxesColor, Qt::SolidLine));
    const long long gx = mGraphicsOrigin.x();
    const long long gy = mGraphicsOrigin.y();
    // The axis is drawn only if zero falls in the graphics area. With an origin of 60 and a width
    // of 730, x0 may run from 60 to 789; the sum is computed in 64 bits.
    if (gx <= x0 && x0 < gx + mGraphicsWidth)
        mPainter->drawLine(x0, bottom, x0, top);
    if (gy <= y0 && y0 < gy + mGraphicsHeight)
        mPainter->drawLine(left, y0, right, y0);
    // Ticks stand on the axis line even where it is not drawn; the borders cover those that
    // fall outside the graphics area.
    for (double v : GUI2D_Graduation::values(w.xMin, w.xMax, mUPx)) {
        const int ix = GUI2D_Clipping::toPixel(xConvertInGraphics(v));
        mPainter->drawLine(ix, y0 - g, ix, y0 + g);
    }
    for (double v : GUI2D_Graduation::values(w.yMin, w.yMax, mUPy)) {
        const int iy = GUI2D_Clipping::toPixel(yConvertInGraphics(v));
        mPainter->drawLine(x0 - g, iy, x0 + g, iy);
    }
}

void GUI2D_DrawPanel::paintDraggedRectangle() const {
    if (mPainter == nullptr)
        return;
    mPainter->setPen(cosmeticPen(mDraggedRectangleColor, Qt::SolidLine));
    mPainter->setBrush(Qt::NoBrush);
    // A drag can go in any direction, so the corner is the minimum of both points. From (100, 80)
    // to (40, 120) the rectangle starts at (40, 80) and measures 60 by 40.
    const int x = std::min(mStartPoint.x(), mEndPoint.x());
    const int y = std::min(mStartPoint.y(), mEndPoint.y());
    mPainter->drawRect(x, y, std::abs(mEndPoint.x() - mStartPoint.x()),
                       std::abs(mEndPoint.y() - mStartPoint.y()));
}

void GUI2D_DrawPanel::paintBorder() const {
    if (mPainter == nullptr)
        return;
    // These are widget pixels even when printing or saving an image, since printOn scales the
    // painter and not the coordinates.
    const int w = width();
    const int h = height();
    auto clampSize = [](std::uint32_t s) {
        return static_cast<int>(std::min<std::uint32_t>(s, 1u << 30));
    };
    const int north = clampSize(mNorthSize);
    const int south = clampSize(mSouthSize);
    const int west = clampSize(mWestSize);
    const int east = clampSize(mEastSize);
    mPainter->setPen(cosmeticPen(mBorderColor, Qt::SolidLine));
    mPainter->setBrush(QBrush(mBorderColor, Qt::SolidPattern));
    // Filled bands of exactly the border sizes: a drawn outline would reach one pixel into
    // the graphics area.
    mPainter->fillRect(0, 0, w, north, mBorderColor);
    // The bands use the border sizes held at this point; what paintLabels and paintScales add
    // later in the pass is covered by the next one.
    mPainter->fillRect(0, h - south, w, south, mBorderColor);
    mPainter->fillRect(0, 0, west, h, mBorderColor);
    mPainter->fillRect(w - east, 0, east, h, mBorderColor);
}

// Has to come after paintBorder. With an origin x of 60 and a width of 730 the right line falls on
// column 790, which is the first column of the east band and would be hidden by its fill.
void GUI2D_DrawPanel::paintBorderLine() const {
    if (mPainter == nullptr)
        return;
    mPainter->setPen(cosmeticPen(mBorderLineColor, Qt::SolidLine));
    mPainter->setBrush(Qt::NoBrush);
    mPainter->drawRect(mGraphicsOrigin.x(), mGraphicsOrigin.y(), mGraphicsWidth, mGraphicsHeight);
}

void GUI2D_DrawPanel::paintLabels() {
    if (mPainter == nullptr)
        return;
    const QFontMetrics metrics(mPainter->font());
    const int strH = metrics.height();
    const int w = width();
    const int h = height();
    mPainter->setPen(cosmeticPen(mTitleColor, Qt::SolidLine));
    mPainter->setBrush(Qt::NoBrush);
    if (mTitlePrinted && !mTitle.isEmpty()) {
        const int tw = metrics.horizontalAdvance(mTitle);
        // The y given to drawText is the baseline, so a value of one line height puts the title on
        // the first line of the panel.
        mPainter->drawText((w - tw) / 2, strH, mTitle);
        // One and a half lines for the title: 24 pixels for a height of 16. The border is only
        // raised, never lowered, here; another text that needs more room keeps it, and the passes
        // can settle.
        const std::uint32_t need = static_cast<std::uint32_t>(strH + strH / 2);
        if (mNorthSize < need) {
            mNorthSize = need;
            mRedraw = true;
        }
    }
    if (mXLabelPrinted && !mXLabel.isEmpty()) {
        mPainter->setPen(cosmeticPen(mXLabelColor, Qt::SolidLine));
        const int tw = metrics.horizontalAdvance(mXLabel);
        // One line above the lower edge of the panel: 24 + 512 + 64 - 16 gives 584 in a panel 600
        // high. The sum is done in 64 bits because the border sizes are unsigned and unbounded.
        const long long baseline =
            static_cast<long long>(mNorthSize) + mGraphicsHeight + mSouthSize - strH;
        mPainter->drawText((w - tw) / 2, static_cast<int>(std::min<long long>(baseline, 1 << 30)),
                           mXLabel);
        // Four lines, since the scale values written by paintScales share this border and stand on
        // its first line, just under the graphics area.
        const std::uint32_t need = static_cast<std::uint32_t>(4 * strH);
        if (mSouthSize < need) {
            mSouthSize = need;
            mRedraw = true;
        }
    }
    if (mYLabelPrinted && !mYLabel.isEmpty()) {
        mPainter->setPen(cosmeticPen(mYLabelColor, Qt::SolidLine));
        const int tw = metrics.horizontalAdvance(mYLabel);
        // Turned to read upwards, centred on the left border's first line and on the height.
        mPainter->save();
        // The origin moves to the middle of the label first and the rotation follows, so the
        // rectangle below can be centred on (0, 0). The restore afterwards is needed, as later
        // layers count in unrotated pixels.
        mPainter->translate(strH, h / 2);
        mPainter->rotate(270.0);
        // The rectangle is one pixel wider than the text on each side, so that rounding does not
        // cut its ends.
        mPainter->drawText(QRect(-tw / 2 - 1, -strH / 2, tw + 2, strH), Qt::AlignCenter, mYLabel);
        mPainter->restore();
        const std::uint32_t need = static_cast<std::uint32_t>(3 * strH);
        if (mWestSize < need) {
            mWestSize = need;
            mRedraw = true;
        }
    }
}

void GUI2D_DrawPanel::paintScales() {
    if (mPainter == nullptr)
        return;
    const QFontMetrics metrics(mPainter->font());
    const int strH = metrics.height();
    const int sw = metrics.horizontalAdvance(QStringLiteral("-"));
    const int w = width();
    const int g = static_cast<int>(std::min<std::uint32_t>(mGraduationSize, 1u << 20));
    const GUI2D_Clipping::Window win = getModelWindow();
    const auto [left, right, top, bottom] = edgesOf(*this, win);
    const long long north = mNorthSize;
    const long long graphicsBottom = north + mGraphicsHeight;
    auto toInt = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
    };
    mPainter->setPen(cosmeticPen(mScaleColor, Qt::SolidLine));
    mPainter->setBrush(Qt::NoBrush);

    // X scale: labels left to right, each at least the width of "-" after the previous one.
    long long limit = mWestSize;
    // The values come in model units and the label shows data, so each is multiplied by mXadim
    // before it is formatted: 2.5 with a factor of 1000 reads as 2500.
    for (double v : GUI2D_Graduation::values(win.xMin, win.xMax, mUPx)) {
        const int ix = GUI2D_Clipping::toPixel(xConvertInGraphics(v));
        // Skips a label that would touch the previous one or start before the graphics area; its
        // ticks are left out with it.
        if (ix < limit)
            continue;
        const QString text = toQString(GUI2D_Graduation::label(
            v * mXadim, mXScaleType == INTEGER_SCALE_TYPE, mNbCharsAfterComa));
        const int tw = metrics.horizontalAdvance(text);
        // A label that would pass the right edge of the panel ends the loop, as the labels are
        // placed from left to right.
        if (static_cast<long long>(ix) + tw > w)
            break;
        mPainter->drawText(ix, toInt(graphicsBottom + strH), text);
        mPainter->drawLine(ix, bottom, ix, bottom - g);
        mPainter->drawLine(ix, top, ix, top + g);
        // A label at 100 that is 30 wide, with a "-" of 6, lets the next one start at 136 or
        // later.
        limit = static_cast<long long>(ix) + tw + sw;
    }

    // Y scale: a label closer than half a line to the top or bottom edge is left out.
    for (double v : GUI2D_Graduation::values(win.yMin, win.yMax, mUPy)) {
        const int iy = GUI2D_Clipping::toPixel(yConvertInGraphics(v));
        // With a top of 24, a bottom of 536 and a line height of 16, labels are drawn for iy from
        // 33 to 527. This keeps them clear of the corners, where the X labels and the factor marks
        // stand.
        if (!(north + strH / 2 < iy && iy < graphicsBottom - strH / 2))
            continue;
        const QString text = toQString(GUI2D_Graduation::label(
            v * mYadim, mYScaleType == INTEGER_SCALE_TYPE, mNbCharsAfterComa));
        const int tw = metrics.horizontalAdvance(text);
        // Starts two lines from the left edge, because the turned Y label occupies the start of
        // this border.
        mPainter->drawText(2 * strH, iy + strH / 3, text);
        mPainter->drawLine(left, iy, left + g, iy);
        mPainter->drawLine(right, iy, right - g, iy);
        // The widest label decides the border: with a height of 16, a text of 40 and a "-" of 6
        // the need is 32 + 40 + 6 = 78.
        const std::uint32_t need = static_cast<std::uint32_t>(2 * strH + tw + sw);
        if (mWestSize < need) {
            mWestSize = need;
            mRedraw = true;
        }
    }

    const QString times = QStringLiteral("x10");
    const int timesWidth = metrics.horizontalAdvance(times);
    if (mPXFactor != 0.0) {
        const QString exponent = toQString(GUI2D_Graduation::truncatedInteger(mPXFactor));
        // The X factor is written in the east border, just right of the graphics area. Its
        // exponent is set higher than the "x10": 6 pixels higher for a line height of 16.
        const long long x = static_cast<long long>(mWestSize) + mGraphicsWidth;
        mPainter->drawText(toInt(x), toInt(graphicsBottom + strH / 4), times);
        mPainter->drawText(toInt(x + timesWidth), toInt(graphicsBottom - strH / 8), exponent);
        mFactorEastNeed =
            static_cast<std::uint32_t>(timesWidth + metrics.horizontalAdvance(exponent));
        if (mEastSize < mFactorEastNeed) {
            mEastSize = mFactorEastNeed;
            mRedraw = true;
        }
    }
    if (mPYFactor != 0.0) {
        const QString exponent = toQString(GUI2D_Graduation::truncatedInteger(mPYFactor));
        // The Y factor stands above the graphics area at the left, in the north border, with its
        // exponent raised by half a line. Its width counts towards the west border.
        mPainter->drawText(2 * strH, toInt(north - strH / 4), times);
        mPainter->drawText(2 * strH + timesWidth, toInt(north - 3 * strH / 4), exponent);
        const std::uint32_t need =
            static_cast<std::uint32_t>(2 * strH + timesWidth + metrics.horizontalAdvance(exponent));
        if (mWestSize < need) {
            mWestSize = need;
            mRedraw = true;
        }
    }
}

// ---------------------------------------------------------------------------------------
// View history.

void GUI2D_DrawPanel::showBox(long index) {
    // The index is not checked here, so callers make sure that it lies within the history. The box
    // is only read: an extent that computeScale stretches for equal scales is not written back to
    // it.
    const GEO_Box& box = (*mDrawingBoxes)[static_cast<unsigned long>(index)];
    mHeight = box.getHeight();
    mWidth = box.getWidth();
    mOrigin->setLocation(box.getMinPoint().getValue(0), box.getMaxPoint().getValue(1));
    computeScale();
}

// Makes the box the current view and enters it in the history just after the cursor. It updates
// the scales but does not repaint, which is left to the caller. The box may be changed, as a too
// small one is widened.
void GUI2D_DrawPanel::setModelArea(GEO_Box& box) {
    mHeight = box.getHeight();
    mWidth = box.getWidth();
    mOrigin->setLocation(box.getMinPoint().getValue(0), box.getMaxPoint().getValue(1));
    // A cursor outside the history (a hand-edited plot file) enters the view at its end.
    long index = static_cast<long>(mCurrentIndexBox) + 1;
    const long size = static_cast<long>(mDrawingBoxes->size());
    // With three views and the cursor on 0, the new view goes to index 1 and the old views 1 and 2
    // move to 2 and 3. Later views are kept and not cut off.
    index = std::clamp(index, 0L, size);
    mCurrentIndexBox = static_cast<std::int32_t>(index);
    mDrawingBoxes->insert(static_cast<unsigned long>(index), box);
    // A vanishing extent would give a scale without useful limit. Each extent below
    // MIN_VIEW_EXTENT is widened about the centre of the box, and one that is already large enough
    // keeps its size.
    if (mHeight < MIN_VIEW_EXTENT || mWidth < MIN_VIEW_EXTENT) {
        const double cx = (box.getMinPoint().getValue(0) + box.getMaxPoint().getValue(0)) / 2;
        const double cy = (box.getMinPoint().getValue(1) + box.getMaxPoint().getValue(1)) / 2;
        const double w = std::max(mWidth, MIN_VIEW_EXTENT);
        const double h = std::max(mHeight, MIN_VIEW_EXTENT);
        GEO_Point* low = GEO_Point::New(cx - w / 2, cy - h / 2);
        GEO_Point* high = GEO_Point::New(cx + w / 2, cy + h / 2);
        box.setTo(*low, *high);
        low->Delete();
        high->Delete();
        mOrigin->setLocation(cx - w / 2, cy + h / 2);
        mWidth = w;
        mHeight = h;
    }
    computeScale();
}

// Takes the bounding box of the data, derives a power of ten for each axis, expresses the box in
// those units and makes it a new view. An exponent of 3 gives a factor of 1000. The caller
// repaints.
void GUI2D_DrawPanel::fitToGraphics() {
    GEO_Box* box = GEO_Box::New();
    computeBoundingBox(*box);
    // A bound that is not finite gives its extent no factor, as an empty one.
    mPXadim = GUI2D_Graduation::dimensionExponent(box->getWidth());
    mPYadim = GUI2D_Graduation::dimensionExponent(box->getHeight());
    // Equal scales show equal lengths only if both axes are divided by the same factor, so the
    // larger exponent serves both.
    if (mOrthonormee)
        mPXadim = mPYadim = std::max(mPXadim, mPYadim);
    mXadim = GUI2D_Graduation::powerOfTen(mPXadim);
    mYadim = GUI2D_Graduation::powerOfTen(mPYadim);
    box->adimensionize(mXadim, mYadim);
    setModelArea(*box);
    box->Delete();
}

// Switches equal scales on or off and chooses the factors anew. No view is added to the history:
// the stored ones are converted in place.
void GUI2D_DrawPanel::setOrthonormee(bool value) {
    // The old factors are needed below, after the members have been overwritten, to convert the
    // stored views.
    const double oldX = mXadim;
    const double oldY = mYadim;
    mOrthonormee = value;
    computeScale();
    if (value) {
        // Both axes must share one factor from now on; without the mode each gets its own again,
        // from the extent of the data.
        mPXadim = mPYadim = std::max(mPXadim, mPYadim);
    } else {
        GEO_Box* box = GEO_Box::New();
        computeBoundingBox(*box);
        mPXadim = GUI2D_Graduation::dimensionExponent(box->getWidth());
        mPYadim = GUI2D_Graduation::dimensionExponent(box->getHeight());
        box->Delete();
    }
    mXadim = GUI2D_Graduation::powerOfTen(mPXadim);
    mYadim = GUI2D_Graduation::powerOfTen(mPYadim);
    // Model = data / factor: every view is re-expressed in the new factors, so that the data
    // region in view stays the same.
    const double fx = oldX / mXadim;
    // Going from a factor of 1 to 1000 gives 0.001, so a corner at 2500 becomes 2.5 and still
    // stands for the same data.
    const double fy = oldY / mYadim;
    if (fx != 1.0 || fy != 1.0) {
        for (unsigned long i = 0; i < mDrawingBoxes->size(); ++i) {
            GEO_Box* box = mDrawingBoxes->get(i);
            if (box == nullptr)
                continue;
            // Both corners are multiplied in place. Converting just one would change the region
            // that the view covers.
            for (GEO_Point* corner : {&box->getMinPoint(), &box->getMaxPoint()}) {
                double* c = corner->getValues();
                c[0] *= fx;
                c[1] *= fy;
            }
        }
        if (mCurrentIndexBox >= 0 &&
            static_cast<unsigned long>(mCurrentIndexBox) < mDrawingBoxes->size()) {
            showBox(mCurrentIndexBox);
        } else {
            // Without a current box the window exists only in these members, so they are converted
            // directly. With one, showBox has already read the converted corners, and doing both
            // would apply the factor twice.
            mOrigin->getValues()[0] *= fx;
            mOrigin->getValues()[1] *= fy;
            mWidth *= fx;
            mHeight *= fy;
            computeScale();
        }
    }
}

void GUI2D_DrawPanel::eraseAllExceptLastDrawingBoxes() {}

// Builds the zoomed view from the current box and adds it, so the former view remains in the
// history for back. Without a current view nothing happens. Repainting is left to the caller.
void GUI2D_DrawPanel::zoom(const double& f) {
    if (mCurrentIndexBox < 0 ||
        static_cast<unsigned long>(mCurrentIndexBox) >= mDrawingBoxes->size())
        return;
    GEO_Box* box = GEO_Box::New((*mDrawingBoxes)[static_cast<unsigned long>(mCurrentIndexBox)]);
    box->zoom(f);
    setModelArea(*box);
    box->Delete();
}

// Turns the dragged pixel rectangle into a new view. It has to run while the scales are still
// those of the picture on which the user dragged, because pointConvert uses them.
void GUI2D_DrawPanel::zoomSelection() {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    pointConvert(mStartPoint, x1, y1);
    pointConvert(mEndPoint, x2, y2);
    // The corners are sorted after the conversion: the drag may go either way, and a pixel lower
    // on the screen has a smaller model y.
    GEO_Point* low = GEO_Point::New(std::min(x1, x2), std::min(y1, y2));
    GEO_Point* high = GEO_Point::New(std::max(x1, x2), std::max(y1, y2));
    GEO_Box* box = GEO_Box::New(*low, *high);
    low->Delete();
    high->Delete();
    setModelArea(*box);
    box->Delete();
    refreshMenus();
}

// Adds a shifted copy of the current view to the history, so each pan can be undone with back. An
// unknown direction adds an unshifted view. The menus are refreshed, but repainting is left to the
// caller.
void GUI2D_DrawPanel::pan(unsigned char direction) {
    if (mCurrentIndexBox < 0 ||
        static_cast<unsigned long>(mCurrentIndexBox) >= mDrawingBoxes->size())
        return;
    // A step of mPanX or mPanY pixels at the current scale; none on an empty graphics area,
    // whose scale of 0 would move the view to infinity.
    auto step = [](std::uint32_t pixels, double scale) {
        // Ten pixels at a scale of 40 pixels per unit are 0.25 units, so the step on the screen
        // stays the same at each zoom level.
        return scale > 0.0 && std::isfinite(scale) ? pixels / scale : 0.0;
    };
    double dx = 0.0;
    double dy = 0.0;
    switch (direction) {
    case WEST_DIRECTION:
        dx = -step(mPanX, mScaleX);
        break;
    case EAST_DIRECTION:
        dx = step(mPanX, mScaleX);
        break;
    case NORTH_DIRECTION:
        dy = step(mPanY, mScaleY);
        break;
    case SOUTH_DIRECTION:
        dy = -step(mPanY, mScaleY);
        break;
    default:
        break;
    }
    GEO_Box* box = GEO_Box::New((*mDrawingBoxes)[static_cast<unsigned long>(mCurrentIndexBox)]);
    GEO_Point* shift = GEO_Point::New(dx, dy);
    box->translate(*shift);
    shift->Delete();
    setModelArea(*box);
    box->Delete();
    refreshMenus();
}

// Hands the history over to the caller and leaves an empty one in its place. The factors go along
// because the boxes are expressed in them. The caller owns the boxes until it passes them to
// putBackViews.
GUI2D_DrawPanel::KeptViews GUI2D_DrawPanel::takeViews() {
    KeptViews views{mDrawingBoxes, mCurrentIndexBox, mPXadim, mPYadim, mXadim, mYadim};
    mDrawingBoxes = COM_Array<GEO_Box>::New(true);
    mCurrentIndexBox = -1;
    return views;
}

void GUI2D_DrawPanel::putBackViews(const KeptViews& views) {
    // The history in use since takeViews is given up here, and the panel owns the kept one again.
    // The same KeptViews must therefore not be put back twice.
    mDrawingBoxes->Delete();
    mDrawingBoxes = views.boxes;
    mCurrentIndexBox = views.cursor;
    mPXadim = views.pXadim;
    mPYadim = views.pYadim;
    mXadim = views.xadim;
    mYadim = views.yadim;
    if (mCurrentIndexBox >= 0 &&
        static_cast<unsigned long>(mCurrentIndexBox) < mDrawingBoxes->size())
        showBox(mCurrentIndexBox);
    else
        computeScale();
    // Painted when next shown: a window being loaded is not on screen yet, and its curves may
    // hold many points.
    mPictureReady = false;
    update();
}

void GUI2D_DrawPanel::back() {
    // An empty history has no view to go back to: the cursor stays at -1.
    if (mDrawingBoxes->size() == 0)
        return;
    // At the first view the cursor goes from 0 to -1 and is set back to 0, without a repaint since
    // nothing changed.
    --mCurrentIndexBox;
    if (mCurrentIndexBox < 0) {
        mCurrentIndexBox = 0;
        return;
    }
    showBox(mCurrentIndexBox);
    redraw();
    refreshMenus();
}

void GUI2D_DrawPanel::next() {
    // The size is made signed before 1 is subtracted, so an empty history gives -1 instead of a
    // huge number. The cursor then goes from -1 to 0, exceeds last and returns to -1.
    const long last = static_cast<long>(mDrawingBoxes->size()) - 1;
    ++mCurrentIndexBox;
    if (mCurrentIndexBox > last) {
        mCurrentIndexBox = static_cast<std::int32_t>(last);
        return;
    }
    if (mCurrentIndexBox < 0)
        return;
    showBox(mCurrentIndexBox);
    redraw();
    refreshMenus();
}

// Index 0 is the start of the history, and -1 means that it has no current view; neither has a
// predecessor.
bool GUI2D_DrawPanel::isBackValid() const {
    return mCurrentIndexBox > 0;
}

// The comparison is signed, so an empty history with cursor -1 gives -1 < -1, which is false.
bool GUI2D_DrawPanel::isNextValid() const {
    return static_cast<long>(mCurrentIndexBox) < static_cast<long>(mDrawingBoxes->size()) - 1;
}

// ---------------------------------------------------------------------------------------
// Interaction.

void GUI2D_DrawPanel::refreshMenus() {
    // The panel may have no root, window or menu, for instance before it is placed in a window, so
    // each step is checked before the next.
    GUI_RootPanel* root = getRoot();
    GUI_ParentWindow* window = root != nullptr ? root->getWindow() : nullptr;
    if (window != nullptr && window->getMenu() != nullptr)
        window->getMenu()->updateStateMenus();
}

void GUI2D_DrawPanel::showStatus(const std::string& text) {
    GUI_RootPanel* root = getRoot();
    GUI_ParentWindow* window = root != nullptr ? root->getWindow() : nullptr;
    if (window != nullptr)
        window->setStatusMessage(text);
}

void GUI2D_DrawPanel::mousePressEvent(QMouseEvent* e) {
    mDraggedRectangle = true;
    // Both corners start at the same point, so a repaint before the first move shows no rectangle
    // left from an earlier drag.
    mStartPoint = mEndPoint = e->position().toPoint();
}

void GUI2D_DrawPanel::mouseMoveEvent(QMouseEvent* e) {
    const QPoint position = e->position().toPoint();
    if (mDraggedRectangle) {
        mEndPoint = position;
        // Painted at once, outside a paint event, so that the rectangle follows the mouse; redraw
        // then asks for the event that copies the picture.
        redraw();
        // The next paint event shows this picture as it is: a drag repaints on every move.
        mPictureReady = true;
    }
    if (mStatusPrinted) {
        double xr = 0.0;
        double yr = 0.0;
        // The conversion uses the current scales and works outside the graphics area too, so the
        // position is tested in pixels before it is reported.
        pointConvert(position, xr, yr);
        if (GUI2D_StatusText::isInside(position.x(), position.y(), mGraphicsOrigin.x(),
                                       mGraphicsOrigin.y(), mGraphicsWidth, mGraphicsHeight))
            showStatus(GUI2D_StatusText::pointText(translate(mStatusMessage), xr * mXadim,
                                                   yr * mYadim, mNbCharsAfterComa));
        else
            showStatus(GUI2D_StatusText::outsideText());
    }
}

void GUI2D_DrawPanel::mouseReleaseEvent(QMouseEvent* e) {
    mEndPoint = e->position().toPoint();
    // A release without a press recorded by this panel must not zoom on old corners.
    if (!mDraggedRectangle)
        return;
    // Cleared before the redraw below, so the rectangle is gone from the final picture.
    mDraggedRectangle = false;
    if (mZoomSelection)
        zoomSelection();
    refreshMenus();
    redraw();
}

void GUI2D_DrawPanel::print() {
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    printOn(printer);
}

// Paints the plot on another device, such as a printer page, in a single pass. The borders are
// thus the ones reached by earlier painting. It returns false if the panel is empty or the device
// cannot be painted on.
bool GUI2D_DrawPanel::printOn(QPaintDevice& page) {
    // The width and height are divisors for the scale below.
    if (width() <= 0 || height() <= 0)
        return false;
    QPainter painter;
    if (!painter.begin(&page))
        return false;
    // The painter would otherwise start with the device's own font, and the texts would no longer
    // match the borders measured with the panel's font.
    painter.setFont(font());
    const double sx = static_cast<double>(page.width()) / width();
    const double sy = static_cast<double>(page.height()) / height();
    // The smaller ratio fits the whole panel without distortion. A panel of 800 by 600 on a page
    // of 1200 by 1600 gives 1.5 and about 2.67, so 1.5 is used and the rest of the page stays
    // empty below.
    const double s = std::min(sx, sy);
    painter.scale(s, s);
    updateGraphicsArea();
    drawInPainter(painter);
    painter.end();
    return true;
}

// Paints a separate picture and leaves mPicture untouched. The result tells whether the file was
// written; an empty panel, whose pixmap is null, gives false before a file is touched.
bool GUI2D_DrawPanel::saveAsImage(const std::string& fileName) {
    const std::string format = GUI2D_ImageFormat::choose(fileName);
    // Made without the screen's pixel ratio, so the image has the panel's own size on a
    // high-density screen as well.
    QPixmap picture(size());
    if (picture.isNull())
        return false;
    picture.fill(palette().color(backgroundRole()));
    QPainter painter;
    if (!painter.begin(&picture))
        return false;
    painter.setFont(font());
    updateGraphicsArea();
    drawInPainter(painter);
    painter.end();
    return GUI2D_ImageFormat::write(picture.toImage(), fileName, format);
}
