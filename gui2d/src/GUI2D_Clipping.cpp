// GUI2D_Clipping: segment against the closed view window, and safe whole pixels.
#include "GUI2D_Clipping.h"

#include <cmath>
#include <initializer_list>

GUI2D_Clipping::Piece GUI2D_Clipping::clipCrossing(const Window& w, double xi, double yi, double xf,
                                                   double yf) {
    Piece piece;
    if (!std::isfinite(xi) || !std::isfinite(yi) || !std::isfinite(xf) || !std::isfinite(yf))
        return piece;
    if (xf < w.xMin || w.xMax < xi || (yi > w.yMax && yf > w.yMax) || (yi < w.yMin && yf < w.yMin))
        return piece; // a segment with a NaN end passes the caller's tests
    piece.startInside = w.contains(xi, yi);
    piece.endInside = w.contains(xf, yf);
    if (piece.startInside && piece.endInside) {
        piece.visible = true;
        piece.t0 = 0.0;
        piece.t1 = 1.0;
        return piece;
    }
    // Crossings with the four edge lines, kept when they fall on the segment (0 < t <= 1) and
    // on the window's closed edge. The visible part of a segment in a convex window is the
    // one interval between the smallest and the largest of them (or the inside end).
    const double dx = xf - xi;
    const double dy = yf - yi;
    bool any = false;
    double tMin = 0.0;
    double tMax = 0.0;
    auto keep = [&](double t) {
        if (!(t > 0.0 && t <= 1.0))
            return;
        if (!any) {
            tMin = tMax = t;
            any = true;
        } else {
            tMin = t < tMin ? t : tMin;
            tMax = t > tMax ? t : tMax;
        }
    };
    if (dx != 0.0) {
        for (double edge : {w.xMin, w.xMax}) {
            const double t = (edge - xi) / dx;
            const double y = yi + t * dy;
            if (w.yMin <= y && y <= w.yMax)
                keep(t);
        }
    }
    if (dy != 0.0) {
        for (double edge : {w.yMin, w.yMax}) {
            const double t = (edge - yi) / dy;
            const double x = xi + t * dx;
            if (w.xMin <= x && x <= w.xMax)
                keep(t);
        }
    }
    if (!any)
        return piece;
    piece.visible = true;
    piece.t0 = piece.startInside ? 0.0 : tMin;
    piece.t1 = piece.endInside ? 1.0 : tMax;
    return piece;
}
