// GUI2D_Plotter: curves, their combined statistics, their painting and the sub-titles and
// legend painted over the borders.
#include "GUI2D_Plotter.h"

#include "COM_Color.h"
#include "GEO_Box.h"
#include "GEO_Point.h"
#include "GUI2D_Curve.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI2D_Polygon.h"
#include "GUI2D_Transform.h"
#include "GUI_RootPanel.h"
#include "LA_RealVector.h"
#include "MM_Class.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

GUI2D_Plotter::GUI2D_Plotter() {
    setType("GUI2D_Plotter");
    initState();
}

GUI2D_Plotter::GUI2D_Plotter(GUI_ParentPanel& parent) : GUI2D_DrawPanel(parent) {
    setType("GUI2D_Plotter");
    initState();
}

GUI2D_Plotter::~GUI2D_Plotter() {
    mCurves->Delete();
}

void GUI2D_Plotter::initState() {
    mCurves = COM_Array<GUI2D_Curve>::New(true);
}

namespace {
template <class T> struct StoredMember {
    const char* name;
    T GUI2D_Plotter::*member;
};
// The plot statistics, restored and then recomputed by re-adding the curves.
constexpr StoredMember<double> STATISTICS[] = {{"mXMin", &GUI2D_Plotter::mXMin},
                                               {"mXMax", &GUI2D_Plotter::mXMax},
                                               {"mYMin", &GUI2D_Plotter::mYMin},
                                               {"mYMax", &GUI2D_Plotter::mYMax},
                                               {"mMinDeltaX", &GUI2D_Plotter::mMinDeltaX},
                                               {"mMinDeltaY", &GUI2D_Plotter::mMinDeltaY},
                                               {"mMaxDeltaX", &GUI2D_Plotter::mMaxDeltaX},
                                               {"mMaxDeltaY", &GUI2D_Plotter::mMaxDeltaY},
                                               {"mMeanDeltaX", &GUI2D_Plotter::mMeanDeltaX},
                                               {"mMeanDeltaY", &GUI2D_Plotter::mMeanDeltaY}};
constexpr StoredMember<bool> FLAGS[] = {{"mLegendsPrinted", &GUI2D_Plotter::mLegendsPrinted},
                                        {"mSubTitlesPrinted", &GUI2D_Plotter::mSubTitlesPrinted}};
} // namespace

void GUI2D_Plotter::saveToMetaClass(MM_Class& mclass) const {
    for (const StoredMember<double>& m : STATISTICS)
        mclass.addAttributeToMetaFields(m.name, this->*m.member);
    for (const StoredMember<bool>& m : FLAGS)
        mclass.addAttributeToMetaFields(m.name, this->*m.member);
    mclass.addAssociationToMetaFields("mCurves", *mCurves);
    GUI2D_DrawPanel::saveToMetaClass(mclass);
}

void GUI2D_Plotter::loadFromMetaClass(const MM_Class& mclass) {
    GUI2D_DrawPanel::loadFromMetaClass(mclass);
    for (const StoredMember<double>& m : STATISTICS)
        mclass.getAttributeFromMetaFields(m.name, &(this->*m.member));
    for (const StoredMember<bool>& m : FLAGS)
        mclass.getAttributeFromMetaFields(m.name, &(this->*m.member));

    // The document's curves are rebuilt by the loading factory (which keeps them until it is
    // released); the plotter holds new curves made from them, each added as any new curve.
    // The new curves share the values of the loaded ones, so that a vector stored once for
    // many curves stays one vector in memory.
    mCurves->setSize(0);
    COM_Array<GUI2D_Curve>* stored = COM_Array<GUI2D_Curve>::New(true);
    mclass.getAssociationFromMetaFields("mCurves", *stored, MAX_CURVES);
    // Each re-added curve fits the view and enters the fit in the history. A document that
    // restored a view keeps it: the fits go to a history of their own, dropped once the
    // curves are in, and the document's history, cursor and scaling come back.
    const bool keepView = mCurrentIndexBox >= 0 && stored->size() > 0;
    const KeptViews restored = keepView ? takeViews() : KeptViews{};
    // A curve that the document lists more than once is one curve listed more than once here
    // too: written once by the next save, and fitted once, since listing it again changes no
    // bound.
    std::unordered_map<const GUI2D_Curve*, GUI2D_Curve*> made;
    for (unsigned long i = 0; i < stored->size(); ++i) {
        const GUI2D_Curve& loaded = (*stored)[i];
        if (const auto again = made.find(&loaded); again != made.end()) {
            mCurves->add(again->second);
            combineBounds(*again->second, mCurves->size());
            continue;
        }
        COM_Color* color = loaded.getColor() != nullptr ? COM_Color::New(*loaded.getColor())
                                                        : COM_Color::New(0, 0, 0);
        GUI2D_Curve* curve = GUI2D_Curve::New();
        curve->shareValues(loaded);
        curve->setColor(*color);
        curve->setName(loaded.getName());
        addCurve(*curve, loaded.isShown());
        made.emplace(&loaded, curve);
        curve->Delete();
        color->Delete();
    }
    stored->Delete();
    if (keepView)
        putBackViews(restored);
}

void GUI2D_Plotter::computeBoundingBox(GEO_Box& box) const {
    box.getMinPoint().setLocation(mXMin, mYMin);
    box.getMaxPoint().setLocation(mXMax, mYMax);
}

void GUI2D_Plotter::takeBounds(const GUI2D_Curve& curve) {
    mXMin = curve.getXMin();
    mXMax = curve.getXMax();
    mYMin = curve.getYMin();
    mYMax = curve.getYMax();
    mMinDeltaX = curve.getMinDeltaX();
    mMinDeltaY = curve.getMinDeltaY();
    mMaxDeltaX = curve.getMaxDeltaX();
    mMaxDeltaY = curve.getMaxDeltaY();
    mMeanDeltaX = curve.getMeanDeltaX();
    mMeanDeltaY = curve.getMeanDeltaY();
    mMinPointsNumber = mMaxPointsNumber = curve.getPointsNumber();
}

void GUI2D_Plotter::combineBounds(const GUI2D_Curve& curve, unsigned long k) {
    mXMin = std::min(mXMin, curve.getXMin());
    mYMin = std::min(mYMin, curve.getYMin());
    mXMax = std::max(mXMax, curve.getXMax());
    mYMax = std::max(mYMax, curve.getYMax());
    mMinPointsNumber = std::min(mMinPointsNumber, curve.getPointsNumber());
    mMaxPointsNumber = std::max(mMaxPointsNumber, curve.getPointsNumber());
    // The running average of the curves' mean steps.
    const double n = static_cast<double>(k);
    mMeanDeltaX = ((n - 1) * mMeanDeltaX + curve.getMeanDeltaX()) / n;
    mMeanDeltaY = ((n - 1) * mMeanDeltaY + curve.getMeanDeltaY()) / n;
    mMinDeltaX = std::min(mMinDeltaX, curve.getMinDeltaX());
    mMinDeltaY = std::min(mMinDeltaY, curve.getMinDeltaY());
    mMaxDeltaX = std::max(mMaxDeltaX, curve.getMaxDeltaX());
    mMaxDeltaY = std::max(mMaxDeltaY, curve.getMaxDeltaY());
}

void GUI2D_Plotter::fitView() {
    fitToGraphics();
    eraseAllExceptLastDrawingBoxes();
}

void GUI2D_Plotter::addPlot(const LA_RealVector& x, const LA_RealVector& y, const std::string& name,
                            bool isShown, COM_Color& color) {
    GUI2D_Curve* curve = GUI2D_Curve::New();
    curve->setXValues(x);
    curve->setYValues(y);
    curve->setColor(color);
    curve->setName(name);
    addCurve(*curve, isShown);
    curve->Delete();
}

void GUI2D_Plotter::addCurve(GUI2D_Curve& curve, bool isShown) {
    mCurves->add(curve);
    curve.setShown(isShown);
    if (!mBoundsComputed) {
        takeBounds(curve);
        mBoundsComputed = true;
    } else {
        combineBounds(curve, mCurves->size());
    }
    fitView();
}

int GUI2D_Plotter::getPlotsNumber() const {
    return static_cast<int>(mCurves->size());
}

void GUI2D_Plotter::computeBounds() {
    if (mCurves->size() == 0)
        return;
    takeBounds((*mCurves)[0]);
    for (unsigned long i = 1; i < mCurves->size(); ++i)
        combineBounds((*mCurves)[i], i + 1);
    fitView();
}

void GUI2D_Plotter::curvesYNormalization(std::string search, double value) {
    bool matched = false;
    // A curve that a plot file listed more than once is divided once.
    std::set<const GUI2D_Curve*> divided;
    for (unsigned long i = 0; i < mCurves->size(); ++i) {
        GUI2D_Curve& curve = (*mCurves)[i];
        if (curve.getName().find(search) != std::string::npos && divided.insert(&curve).second) {
            curve.divideYValues(value);
            matched = true;
        }
    }
    if (matched)
        computeBounds();
}

void GUI2D_Plotter::paintElements() {
    // Curves that hold the same values draw the same line, so only the last of them shows: the
    // others are passed over. A plot file may name one vector for thousands of curves, and
    // painting must cost what the distinct lines cost.
    const unsigned long n = mCurves->size();
    std::vector<bool> covered(n, false);
    std::set<std::pair<const LA_RealVector*, const LA_RealVector*>> drawn;
    for (unsigned long i = n; i-- > 0;) {
        const GUI2D_Curve* curve = mCurves->get(i);
        // Only plain curves draw their values as one line; a polygon curve draws its own way.
        if (curve == nullptr || !curve->isShown() || typeid(*curve) != typeid(GUI2D_Curve) ||
            curve->getX() == nullptr || curve->getY() == nullptr)
            continue;
        covered[i] = !drawn.emplace(curve->getX(), curve->getY()).second;
    }
    for (unsigned long i = 0; i < n; ++i)
        if (GUI2D_Curve* curve = mCurves->get(i); curve != nullptr && !covered[i])
            curve->draw(*this);
}

void GUI2D_Plotter::paintElementsInPanels() {
    if (mCurves->size() == 0 || mPainter == nullptr)
        return;
    if (mSubTitlesPrinted)
        paintSubTitles();
    if (mLegendsPrinted)
        paintLegend();
}

namespace {
COM_Color* colourOf(const QColor& c) {
    return COM_Color::New(c.red(), c.green(), c.blue());
}
} // namespace

std::vector<GUI2D_Curve*> GUI2D_Plotter::shownCurves() const {
    // A curve that a plot file listed more than once is named once.
    std::vector<GUI2D_Curve*> shown;
    std::set<const GUI2D_Curve*> named;
    for (unsigned long i = 0; i < mCurves->size(); ++i)
        if (GUI2D_Curve* curve = mCurves->get(i);
            curve != nullptr && curve->isShown() && named.insert(curve).second)
            shown.push_back(curve);
    return shown;
}

void GUI2D_Plotter::paintSubTitles() {
    const QFontMetrics metrics(mPainter->font());
    const int h = metrics.height();
    const int w = width();
    auto widthOf = [&](const std::string& s) { return metrics.horizontalAdvance(toQString(s)); };
    COM_Color* title = colourOf(mTitleColor);
    setPen(*title, SOLID_LINE);
    setBrush(*title, NO_BRUSH);

    const std::vector<GUI2D_Curve*> shown = shownCurves();
    long long total = widthOf("( ") + widthOf(")");
    for (GUI2D_Curve* curve : shown)
        total += widthOf(curve->getName() + " ");

    long long x = std::max(0LL, (w - total) / 2);
    int y = 2 * h;
    drawText(static_cast<int>(x), y, "( ", *title);
    x += widthOf("( ");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        COM_Color* colour = shown[i]->getColor();
        drawText(static_cast<int>(x), y, shown[i]->getName(), colour != nullptr ? *colour : *title);
        x += widthOf(shown[i]->getName() + " ");
        if (i + 1 < shown.size() && x + widthOf(shown[i + 1]->getName() + " ") > w) {
            y += h;
            x = 0;
        }
    }
    setPen(*title, SOLID_LINE);
    setBrush(*title, NO_BRUSH);
    drawText(static_cast<int>(x), y, ")", *title);
    title->Delete();

    const std::uint32_t north = static_cast<std::uint32_t>(y + h / 2);
    if (north != mNorthSize) {
        mNorthSize = north;
        updateGraphicsArea();
        requestRepaint();
    }
}

void GUI2D_Plotter::paintLegend() {
    const QFontMetrics metrics(mPainter->font());
    const int h = metrics.height();
    const int w = width();
    const int panelHeight = height();
    const int blank = metrics.horizontalAdvance(QStringLiteral(" "));
    const std::vector<GUI2D_Curve*> shown = shownCurves();
    int widest = 0;
    for (GUI2D_Curve* curve : shown)
        widest = std::max(widest, metrics.horizontalAdvance(toQString(curve->getName())));
    const long long column = static_cast<long long>(widest) + blank;

    long long x = static_cast<long long>(w) - mEastSize + blank;
    int y = h;
    long long newColumns = 0;
    for (GUI2D_Curve* curve : shown) {
        if (COM_Color* colour = curve->getColor())
            drawText(static_cast<int>(std::clamp(x, -(1LL << 30), 1LL << 30)), y, curve->getName(),
                     *colour);
        y += h;
        if (y > panelHeight - h) {
            y = h;
            x += column;
            ++newColumns;
        }
    }
    // The "x10" factor of the x scale stands in the same border: the larger need wins, so
    // that legend and factor never undo each other's width.
    const long long legendNeed = column * (1 + newColumns);
    const std::uint32_t east = static_cast<std::uint32_t>(
        std::clamp<long long>(std::max<long long>(legendNeed, mFactorEastNeed), 0, 1LL << 30));
    if (east != mEastSize) {
        mEastSize = east;
        updateGraphicsArea();
        requestRepaint();
    }
}

void GUI2D_Plotter::addPlot(GEO_Polygon& polygon, const std::string& name, bool isShown,
                            COM_Color& color) {
    GUI2D_Polygon* curve = GUI2D_Polygon::New();
    curve->setPolygon(polygon);
    curve->setColor(color);
    curve->setName(name);
    mCurves->add(curve);
    curve->setShown(isShown);
    curve->Delete();
    if (!mBoundsComputed) {
        takeBounds(*curve);
        mBoundsComputed = true;
    } else {
        combineBounds(*curve, mCurves->size());
    }
    fitView();
}

GUI2D_PlotterWindow* GUI2D_Plotter::transform(bool isLogXTransform, bool isLogYTransform,
                                              bool isFFTXTransform, bool isFFTYTransform, int n,
                                              double periodXFFTValue, double periodYFFTValue) {
    GUI_RootPanel* root = getRoot();
    GUI_ParentWindow* current = root != nullptr ? root->getWindow() : nullptr;
    if (current == nullptr)
        return nullptr;
    const std::string text = GUI2D_Transform::titleText(isLogXTransform, isLogYTransform,
                                                        isFFTXTransform, isFFTYTransform);
    GUI2D_PlotterWindow* window =
        GUI2D_PlotterWindow::New(*current, translate("Veltrane Tools") + " - " + text, false);
    if (GUI2D_DrawPanel* panel = window->getDrawPanel()) {
        panel->setXLabel(GUI2D_Transform::axisLabel(isLogXTransform, isFFTXTransform, getXLabel()));
        panel->setYLabel(GUI2D_Transform::axisLabel(isLogYTransform, isFFTYTransform, getYLabel()));
        panel->setTitle(getTitle() + text);
    }
    const unsigned long p = n > 0 ? static_cast<unsigned long>(n) : 0;
    LA_RealVector* xs = LA_RealVector::New(0);
    LA_RealVector* ys = LA_RealVector::New(0);
    LA_RealVector* empty = LA_RealVector::New(0);
    for (unsigned long i = 0; i < mCurves->size(); ++i) {
        const GUI2D_Curve& curve = (*mCurves)[i];
        GUI2D_Transform::transformCurve(
            curve.getX() != nullptr ? *curve.getX() : *empty,
            curve.getY() != nullptr ? *curve.getY() : *empty, isLogXTransform, isLogYTransform,
            isFFTXTransform, isFFTYTransform, p, periodXFFTValue, periodYFFTValue, *xs, *ys);
        COM_Color* black = COM_Color::New(0, 0, 0);
        window->addPlot(*xs, *ys, curve.getName(),
                        curve.getColor() != nullptr ? *curve.getColor() : *black);
        black->Delete();
    }
    window->show();
    window->move(current->pos());
    window->setSize(current->width(), current->height());
    xs->Delete();
    ys->Delete();
    empty->Delete();
    // The current window holds the new one among its children.
    window->Delete();
    return window;
}
