// VTG_CommandWindow: finding and placing a command's window.
#include "VTG_CommandWindow.h"

#include "GUI_ChildWindow.h"

// Looks up a child window by id, where 0 means no window, and places a window under its parent.
GUI_ChildWindow* VTG_CommandWindow::find(const GUI_ParentWindow* parent, unsigned long id) {
    return parent != nullptr && id != 0 ? parent->getChild(id) : nullptr;
}

void VTG_CommandWindow::placeBelow(const GUI_ParentWindow& parent, GUI_ChildWindow& window) {
    // In Qt, bottom() is the last row inside the rectangle, hence the 1.
    window.move(0, parent.geometry().bottom() + 1);
}
