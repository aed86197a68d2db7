// VTG_CommandWindow: what the main menu's window commands share: each keeps at most one window,
// found again by its id among the main window's children, and opens new ones directly below
// the main window at the left edge of the screen.
#pragma once

class GUI_ChildWindow;
class GUI_ParentWindow;

class VTG_CommandWindow {
public:
    /// The child of parent registered under id; null for 0, for a closed window, or without a
    /// parent.
    static GUI_ChildWindow* find(const GUI_ParentWindow* parent, unsigned long id);
    /// Moves window to x = 0 and y = one past the bottom edge of parent's geometry.
    static void placeBelow(const GUI_ParentWindow& parent, GUI_ChildWindow& window);
};
