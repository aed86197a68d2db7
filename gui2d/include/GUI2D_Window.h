// GUI2D_Window: what the plot commands and dialogs ask of any window: its draw panel. A window
// that draws implements it; the default answers null with a line on standard output.
#pragma once

#include "GUI_Object.h"

class GUI2D_DrawPanel;

class GUI2D_Window : public virtual GUI_Object {
public:
    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// The window's draw panel, or null (not owned by the caller).
    virtual GUI2D_DrawPanel* getDrawPanel() const;

protected:
    GUI2D_Window() { setType("GUI2D_Window"); }
    ~GUI2D_Window() override = default;
};
