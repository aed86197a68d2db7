// GUI_WindowPlacement: where a top-level window goes on the screen: inside the screen's
// available area, and beside the window that opened it without covering its siblings.
// Pure rectangle arithmetic apart from the screen look-up, so that it is tested by tables.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

class GUI_WindowPlacement {
public:
    /// The shift between two windows opened beside the same window: the height of a title
    /// bar, so that each caption stays readable.
    static constexpr int CASCADE_STEP = 30;

    /// frame (a window with its decorations) moved, and shrunk first when larger, so that it
    /// lies within area.
    static QRect keepInside(const QRect& frame, const QRect& area);
    /// The top-left corner of a frame of that size, at wanted or cascaded from it by
    /// CASCADE_STEP down and right, that lies within area and is no corner in taken. When
    /// every cascaded place is taken, the frame kept inside area at wanted.
    static QPoint cascade(const QPoint& wanted, const QSize& frame, const QRect& area,
                          const std::vector<QPoint>& taken);
    /// The top-left corner of a frame of that size, within area, that covers the least of the
    /// frames in open (the smallest share of any one of them, then the least area of all):
    /// at wanted when that is free, else beside or below one of the windows there or in a
    /// corner of the area. Among places that cover as much, one whose corner is no corner in
    /// open, then one clear of opener (the window that opens the frame), then the nearest to
    /// wanted.
    static QPoint leastCovering(const QPoint& wanted, const QSize& frame, const QRect& area,
                                const std::vector<QRect>& open, const QRect& opener);

    /// The available area (without task bars) of the screen that shows the widget, else of
    /// the primary screen; an empty rectangle without a screen.
    static QRect availableArea(const QWidget& widget);
    /// The decorations around the widget's window: those its window system reports, and at
    /// least a title bar and thin borders before it has been shown.
    static QMargins frameMargins(const QWidget& widget);
    /// Moves, and shrinks when it is larger, the top-level widget so that it lies with its
    /// decorations within the available area.
    static void keepOnScreen(QWidget& widget);
    /// Shrinks the top-level widget, at its place, so that it ends within the available area
    /// (not below its minimum size); nothing when its corner is off the area.
    static void shrinkOnScreen(QWidget& widget);
    /// The widget's frame (the window with its decorations) if it were moved to position (a
    /// window's position is that of its frame).
    static QRect frameAt(const QWidget& widget, const QPoint& position);
};
