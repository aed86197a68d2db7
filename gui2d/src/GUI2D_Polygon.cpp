// GUI2D_Polygon: polygon link, point snapshot and the sampling of Bezier edges in the view.
#include "GUI2D_Polygon.h"

#include "COM_Array.h"
#include "COM_Real.h"
#include "GEO_BezierPolygon.h"
#include "GEO_Box.h"
#include "GEO_Curve.h"
#include "GEO_Edge.h"
#include "GEO_Point.h"
#include "GEO_Polygon.h"
#include "GEO_Vertex.h"
#include "GUI2D_Plotter.h"
#include "LA_RealVector.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
/// Coordinate i of the vertex's point; a missing point or coordinate counts as 0.
double coordinate(const GEO_Vertex* vertex, int i) {
    if (vertex == nullptr || vertex->getPoint() == nullptr)
        return 0.0;
    return vertex->getPoint()->getValue(static_cast<std::uint32_t>(i));
}
} // namespace

GUI2D_Polygon::GUI2D_Polygon() {
    setType("GUI2D_Polygon");
}

GUI2D_Polygon::~GUI2D_Polygon() {
    resetPolygon();
}

// Links the polygon and copies its points, as they are now, into the curve's x and y vectors.
// Passing the polygon already linked returns early, so its points are not read again; a fresh
// snapshot needs resetPolygon first.
void GUI2D_Polygon::setPolygon(GEO_Polygon& polygon) {
    if (&polygon == mPolygon)
        return;
    // The old link goes first, because resetPolygon works on mPolygon: after the assignment it
    // would give back a reference on the new polygon and leave the old one held.
    resetPolygon();
    mPolygon = &polygon;
    polygon.addReference(this);
    COM_Array<GEO_Point>* points = COM_Array<GEO_Point>::New();
    polygon.getPoints(*points);
    const unsigned long n = points->size();
    LA_RealVector* x = LA_RealVector::New(static_cast<std::uint32_t>(n));
    LA_RealVector* y = LA_RealVector::New(static_cast<std::uint32_t>(n));
    for (unsigned long i = 0; i < n; ++i) {
        const GEO_Point* p = points->get(i);
        (*x)[static_cast<int>(i)] = p->getValue(0);
        (*y)[static_cast<int>(i)] = p->getValue(1);
    }
    setXValues(*x);
    setYValues(*y);
    x->Delete();
    y->Delete();
    points->Delete();
}

// Null drops the link but leaves the x and y values of the last snapshot in place; draw then shows
// nothing, as it tests mPolygon.
void GUI2D_Polygon::setPolygon(GEO_Polygon* polygon) {
    if (polygon == nullptr)
        resetPolygon();
    else
        setPolygon(*polygon);
}

void GUI2D_Polygon::resetPolygon() {
    if (mPolygon == nullptr)
        return;
    // mPolygon is null before subReference runs, so whatever that release sets off finds no link
    // to a polygon that may just have been destroyed.
    GEO_Polygon* old = mPolygon;
    mPolygon = nullptr;
    old->subReference(this);
}

void GUI2D_Polygon::draw(GUI2D_Plotter& plotter) {
    if (mPolygon == nullptr)
        return;
    // The type of the argument picks the overload: Bezier edges are sampled from the live polygon,
    // while other polygons go through the curve's own drawing.
    if (mPolygon->instanceOf("GEO_BezierPolygon"))
        drawPolygon(dynamic_cast<GEO_BezierPolygon&>(*mPolygon), plotter);
    else
        drawPolygon(*mPolygon, plotter);
}

void GUI2D_Polygon::drawPolygon(GEO_Polygon&, GUI2D_Plotter& plotter) {
    GUI2D_Curve::draw(plotter);
}

// Turns a length in pixels into a number of samples, one per whole pixel and at most maxCount:
// with a maximum of 600, 12.7 gives 12 and 900 gives 600. The negated test sends NaN to 0 along
// with negative lengths, and the cap comes before a cast that a huge value would overflow.
unsigned long GUI2D_Polygon::sampleCount(double length, unsigned long maxCount) {
    if (!(length >= 0.0))
        return 0;
    if (length > static_cast<double>(maxCount))
        return maxCount;
    return static_cast<unsigned long>(length);
}

void GUI2D_Polygon::drawPiece(const GEO_Curve& curve, double t1, double t2, unsigned long n,
                              double* x, double* y, GUI2D_Plotter& plotter) {
    curve.computePoints(t1, t2, n, x, y);
    plotter.moveTo(x[0], y[0]);
    for (unsigned long i = 1; i < n; ++i)
        plotter.lineTo(x[i], y[i]);
}

void GUI2D_Polygon::drawPolygon(GEO_BezierPolygon& polygon, GUI2D_Plotter& plotter) {
    if (!mIsShown)
        return;
    if (mColor != nullptr) {
        plotter.setPen(*mColor, GUI2D_DrawPanel::SOLID_LINE);
        plotter.setBrush(*mColor, GUI2D_DrawPanel::NO_BRUSH);
    }
    // A panel that has not been fitted yet has no view to draw in.
    const COM_Array<GEO_Box>* boxes = plotter.mDrawingBoxes;
    const long index = plotter.mCurrentIndexBox;
    if (boxes == nullptr || index < 0 || static_cast<unsigned long>(index) >= boxes->size())
        return;
    const GEO_Box& view = *boxes->get(static_cast<unsigned long>(index));
    // The view is held in model units; the vertices are data. Bringing the view back to data
    // keeps the polygon where its data are, whatever the panel's dimension factors.
    const double xdim = plotter.mXadim > 0.0 ? plotter.mXadim : 1.0;
    // A factor that is zero, negative or NaN counts as 1. With a factor of 1000, a view from 0 to
    // 2 becomes 0 to 2000 in data.
    const double ydim = plotter.mYadim > 0.0 ? plotter.mYadim : 1.0;
    const double xmin = view.getMinPoint().getValue(0) * xdim;
    const double ymin = view.getMinPoint().getValue(1) * ydim;
    const double xmax = view.getMaxPoint().getValue(0) * xdim;
    const double ymax = view.getMaxPoint().getValue(1) * ydim;
    int gw = 0, gh = 0;
    plotter.getGraphicsSize(gw, gh);
    // Comparisons written this way also refuse NaN bounds, and they leave a positive width and
    // height for the divisions below.
    if (gw <= 0 || gh <= 0 || !(xmax > xmin) || !(ymax > ymin))
        return;
    const double fx = gw / (xmax - xmin);
    const double fy = gh / (ymax - ymin);
    // sampleCount never exceeds this cap, so one pair of buffers serves all edges and pieces.
    const unsigned long maxCount = static_cast<unsigned long>(std::max(gw, gh));
    std::vector<double> xs(maxCount + 1), ys(maxCount + 1);
    GEO_Point* normal = GEO_Point::New(1.0, 0.0);
    GEO_Point* low = GEO_Point::New(0.0, 0.0);
    GEO_Point* high = GEO_Point::New(0.0, 0.0);

    const COM_Array<GEO_Edge>& edges = polygon.getEdges();
    for (unsigned long e = 0; e < edges.size(); ++e) {
        const GEO_Edge* edge = edges.get(e);
        const GEO_Curve* curve = edge != nullptr ? edge->getCurve() : nullptr;
        if (curve == nullptr)
            continue;
        const double xa = coordinate(edge->getStartingVertex(), 0);
        const double ya = coordinate(edge->getStartingVertex(), 1);
        const double xb = coordinate(edge->getEndingVertex(), 0);
        const double yb = coordinate(edge->getEndingVertex(), 1);
        const double dx = std::fabs(xb - xa);
        const double dy = std::fabs(yb - ya);
        if ((xa < xmin && xb < xmin) || (xa > xmax && xb > xmax) || (ya < ymin && yb < ymin) ||
            (ya > ymax && yb > ymax))
            continue;
        const bool aInside = xa >= xmin && xa <= xmax && ya >= ymin && ya <= ymax;
        const bool bInside = xb >= xmin && xb <= xmax && yb >= ymin && yb <= ymax;
        if (aInside && bInside) {
            const double length = dy < dx ? dx * fx : dy * fy;
            const unsigned long n = sampleCount(length, maxCount);
            drawPiece(*curve, 0.0, 1.0, n, xs.data(), ys.data(), plotter);
            continue;
        }
        // Cut the edge where it crosses the two sides across its main direction; parameter 0
        // is the start of the spline itself, which a reversed edge runs from its end.
        const bool horizontal = dy < dx;
        const double length = horizontal ? dx * fx : dy * fy;
        const double t0x = coordinate(curve->getStartingVertex(), 0);
        const double t0y = coordinate(curve->getStartingVertex(), 1);
        // Eight places are enough: the start, up to three crossings for each of the two sides, and
        // the end.
        double params[8];
        int count = 0;
        const bool startIn =
            horizontal ? (t0x >= xmin && t0x <= xmax) : (t0y >= ymin && t0y <= ymax);
        if (startIn)
            params[count++] = 0.0;
        if (horizontal) {
            // Normal and point together stand for a line: (1, 0) with (xmin, 0) is x = xmin.
            normal->setLocation(1.0, 0.0);
            low->setLocation(xmin, 0.0);
            high->setLocation(xmax, 0.0);
        } else {
            normal->setLocation(0.0, 1.0);
            low->setLocation(0.0, ymin);
            high->setLocation(0.0, ymax);
        }
        for (const GEO_Point* side : {low, high}) {
            double crossings[3];
            unsigned long found = 0;
            curve->intersect(*normal, *side, crossings, found);
            for (unsigned long k = 0; k < found && k < 3; ++k)
                params[count++] = crossings[k];
        }
        params[count++] = 1.0;
        // On a spline running from right to left the crossing with xmax has the smaller parameter,
        // although low is tried first. Once sorted, two neighbours bound one piece and t2 - t1 is
        // not negative.
        COM_Real::shellSort(params, count);
        for (int k = 0; k + 1 < count; ++k) {
            const double t1 = params[k];
            const double t2 = params[k + 1];
            // A piece gets samples in proportion to its share of the parameter range: from 0.25 to
            // 0.75 of an edge 800 pixels long, that is 400.
            const unsigned long n = sampleCount((t2 - t1) * length, maxCount);
            drawPiece(*curve, t1, t2, n, xs.data(), ys.data(), plotter);
        }
    }
    normal->Delete();
    low->Delete();
    high->Delete();
}
