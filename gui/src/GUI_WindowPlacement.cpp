// GUI_WindowPlacement: the rectangle rules of window placement and the screen look-up.
#include "GUI_WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {
// A window that has never been shown knows no decorations yet: count a title bar and borders.
const QMargins ASSUMED_DECORATIONS(4, 30, 4, 4);

int keepRange(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}
} // namespace

QRect GUI_WindowPlacement::keepInside(const QRect& frame, const QRect& area) {
    if (area.isEmpty())
        return frame;
    const int width = std::min(frame.width(), area.width());
    const int height = std::min(frame.height(), area.height());
    return QRect(keepRange(frame.x(), width, area.x(), area.width()),
                 keepRange(frame.y(), height, area.y(), area.height()), width, height);
}

QPoint GUI_WindowPlacement::cascade(const QPoint& wanted, const QSize& frame, const QRect& area,
                                    const std::vector<QPoint>& taken) {
    const QPoint first = keepInside(QRect(wanted, frame), area).topLeft();
    QPoint place = first;
    // Down the screen, then again from its top: as many places as fit in the area.
    const int tries = area.isEmpty() ? 1 : 1 + std::max(area.height() / CASCADE_STEP, 1);
    for (int k = 0; k < tries; ++k) {
        if (std::find(taken.begin(), taken.end(), place) == taken.end())
            return place;
        QPoint next = place + QPoint(CASCADE_STEP, CASCADE_STEP);
        const QRect kept = keepInside(QRect(next, frame), area);
        // At the bottom of the area the cascade starts again at its top.
        if (kept.y() != next.y())
            next = QPoint(next.x(), area.y());
        place = keepInside(QRect(next, frame), area).topLeft();
    }
    return first;
}

namespace {
long long areaOf(const QRect& r) {
    return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

/// How much of the frames in open frame covers: the largest share of one of them, in
/// thousandths, then the area of all of them.
std::pair<long long, long long> covered(const QRect& frame, const std::vector<QRect>& open) {
    long long most = 0;
    long long all = 0;
    for (const QRect& other : open) {
        const long long both = areaOf(frame.intersected(other));
        if (both > 0)
            most = std::max(most, (1000 * both + areaOf(other) - 1) / areaOf(other));
        all += both;
    }
    return {most, all};
}
} // namespace

QPoint GUI_WindowPlacement::leastCovering(const QPoint& wanted, const QSize& frame,
                                          const QRect& area, const std::vector<QRect>& open,
                                          const QRect& opener) {
    const QPoint first = keepInside(QRect(wanted, frame), area).topLeft();
    // The places worth trying: the one wanted, then against each edge of the windows there
    // (right of, below, left of, above), and the corners of the area.
    std::vector<QPoint> tries = {first};
    std::vector<QRect> edges = open;
    edges.push_back(opener);
    for (const QRect& r : edges) {
        tries.emplace_back(r.right() + 1, r.top());
        tries.emplace_back(r.right() + 1, first.y());
        tries.emplace_back(r.left(), r.bottom() + 1);
        tries.emplace_back(first.x(), r.bottom() + 1);
        tries.emplace_back(r.left() - frame.width(), r.top());
        tries.emplace_back(r.left(), r.top() - frame.height());
    }
    if (!area.isEmpty()) {
        tries.push_back(area.topLeft());
        tries.emplace_back(area.right() + 1 - frame.width(), area.top());
        tries.emplace_back(area.left(), area.bottom() + 1 - frame.height());
        tries.emplace_back(area.right() + 1 - frame.width(), area.bottom() + 1 - frame.height());
    }
    // The earlier try wins a tie.
    auto rank = [&](const QPoint& place) {
        const QRect placed(place, frame);
        const bool sharesCorner = std::any_of(
            open.begin(), open.end(), [&](const QRect& other) { return other.topLeft() == place; });
        return std::tuple(covered(placed, open), sharesCorner ? 1 : 0,
                          placed.intersects(opener) ? 1 : 0, (place - first).manhattanLength());
    };
    QPoint best = first;
    auto bestRank = rank(first);
    for (const QPoint& tried : tries) {
        const QPoint place = keepInside(QRect(tried, frame), area).topLeft();
        if (const auto placeRank = rank(place); placeRank < bestRank) {
            best = place;
            bestRank = placeRank;
        }
    }
    return best;
}

QRect GUI_WindowPlacement::availableArea(const QWidget& widget) {
    QScreen* screen = widget.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins GUI_WindowPlacement::frameMargins(const QWidget& widget) {
    QMargins margins = ASSUMED_DECORATIONS;
    if (const QWindow* window = widget.windowHandle()) {
        const QMargins reported = window->frameMargins();
        margins = QMargins(std::max(margins.left(), reported.left()),
                           std::max(margins.top(), reported.top()),
                           std::max(margins.right(), reported.right()),
                           std::max(margins.bottom(), reported.bottom()));
    }
    return margins;
}

QRect GUI_WindowPlacement::frameAt(const QWidget& widget, const QPoint& position) {
    // A window's position is that of its frame.
    return QRect(position, widget.size().grownBy(frameMargins(widget)));
}

void GUI_WindowPlacement::keepOnScreen(QWidget& widget) {
    const QRect area = availableArea(widget);
    if (area.isEmpty())
        return;
    // A window never sized takes its contents' size when shown: take it now to place it.
    if (!widget.testAttribute(Qt::WA_Resized))
        widget.adjustSize();
    const QMargins margins = frameMargins(widget);
    const QRect frame = frameAt(widget, widget.pos());
    const QRect kept = keepInside(frame, area);
    if (kept.size() != frame.size())
        widget.resize(kept.size().shrunkBy(margins));
    if (kept.topLeft() != frame.topLeft())
        widget.move(kept.topLeft());
}

void GUI_WindowPlacement::shrinkOnScreen(QWidget& widget) {
    const QRect area = availableArea(widget);
    if (area.isEmpty())
        return;
    const QMargins margins = frameMargins(widget);
    const QRect frame = frameAt(widget, widget.pos());
    if (!area.contains(frame.topLeft()))
        return;
    const QSize room(area.right() + 1 - frame.x(), area.bottom() + 1 - frame.y());
    // The least size of the window's layout holds once the window is shown, though it has not
    // been worked out yet before that.
    if (frame.width() > room.width() || frame.height() > room.height())
        widget.resize(
            frame.size().boundedTo(room).shrunkBy(margins).expandedTo(widget.minimumSizeHint()));
}
