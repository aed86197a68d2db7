// GUI2D_Clipping: the pure part of the draw panel's clipped segment: which part of a model
// segment lies in the closed view window, and the conversion of a screen coordinate to a
// whole pixel within a range that every integer type and the painter can hold.
#pragma once

#include <cmath>

class GUI2D_Clipping {
public:
    /// Screen coordinates are clamped to +-2^24 pixels before they become integers: views down
    /// to 1e-24 wide put far points at 1e27 pixels and more.
    static constexpr double PIXEL_LIMIT = 16777216.0;

    /// floor(screen), clamped to [-PIXEL_LIMIT, PIXEL_LIMIT]; 0 for NaN.
    static int toPixel(double screen) {
        if (!(screen >= -PIXEL_LIMIT)) // also NaN
            return std::isnan(screen) ? 0 : static_cast<int>(-PIXEL_LIMIT);
        if (screen >= PIXEL_LIMIT)
            return static_cast<int>(PIXEL_LIMIT);
        // floor without a library call: truncation, one less for negative fractions.
        const int truncated = static_cast<int>(screen);
        return truncated > screen ? truncated - 1 : truncated;
    }

    /// The closed model window [xMin, xMax] x [yMin, yMax].
    struct Window {
        double xMin, xMax, yMin, yMax;
        bool contains(double x, double y) const {
            return xMin <= x && x <= xMax && yMin <= y && y <= yMax;
        }
    };

    /// The visible part of P(t) = start + t (end - start), t in [t0, t1] within [0, 1].
    /// startInside and endInside tell that t0 = 0, resp. t1 = 1, are the segment's own ends
    /// (lying in the window) rather than crossings with its edges.
    struct Piece {
        bool visible = false;
        double t0 = 0.0;
        double t1 = 0.0;
        bool startInside = false;
        bool endInside = false;
    };

    /// The segment from (xi, yi) to (xf, yf), taken with xi <= xf (the caller orders the ends).
    /// Rejected without computing crossings when it lies wholly left, right, above or below the
    /// window; invisible when a coordinate is not finite. A segment that only touches the
    /// window gives a piece of one point.
    static Piece clip(const Window& w, double xi, double yi, double xf, double yf) {
        // Inline: a curve's segments are mostly wholly inside or wholly outside the view.
        Piece piece;
        if (xf < w.xMin || w.xMax < xi || (yi > w.yMax && yf > w.yMax) ||
            (yi < w.yMin && yf < w.yMin))
            return piece;
        if (w.contains(xi, yi) && w.contains(xf, yf)) {
            piece.visible = piece.startInside = piece.endInside = true;
            piece.t1 = 1.0;
            return piece;
        }
        return clipCrossing(w, xi, yi, xf, yf);
    }

private:
    /// The segments that cross an edge of the window, or are not finite.
    static Piece clipCrossing(const Window& w, double xi, double yi, double xf, double yf);
};
