// GUI_WheelFocus: the rule of the value boxes (spin boxes and choice lists, in panels and in
// table cells): the mouse wheel changes a box only while the box has the keyboard focus. Over
// any other box the wheel scrolls the page or window under the pointer, as it does over a
// label, so that scrolling a form never edits what passes under the pointer.
#pragma once

class QWidget;

class GUI_WheelFocus {
public:
    /// Gives box the rule: a click or the Tab key gives it the keyboard focus, the wheel does
    /// not, and a wheel event that reaches it without the focus goes on to the widgets around
    /// it.
    static void apply(QWidget& box);

    GUI_WheelFocus() = delete;
};
