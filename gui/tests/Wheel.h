// Rolling the mouse wheel as a user does: the window system hands the event to the window under
// the pointer, which gives it to the widget there; a widget that does not take it passes it on
// to the widgets around it, up to a page that scrolls. (An event sent straight to a widget is
// not passed on, nor does it move the keyboard focus as the wheel may.)
#pragma once

#include <QApplication>
#include <QPoint>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

namespace Wheel {
/// One notch of a common mouse wheel, in eighths of a degree.
constexpr int NOTCH = 120;

/// Rolls the wheel by notches (positive: away from the user, up the page) with the pointer
/// over the centre of widget, which must be in a window on the screen.
inline void roll(QWidget& widget, int notches) {
    QWidget* top = widget.window();
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr) << "the widget's window is not on the screen";
    const QPoint centre = widget.rect().center();
    QWheelEvent event(QPointF(widget.mapTo(top, centre)), QPointF(widget.mapToGlobal(centre)),
                      QPoint(), QPoint(0, NOTCH * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // As the window system's events are: the toolkit passes on and focuses only those.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(window, &event);
}
} // namespace Wheel
