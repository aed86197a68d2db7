// GUI2D_ActionTarget: what the plot commands share: the draw panel that a command acts on,
// found through its window, and the name under which Save As Image writes the picture.
#pragma once

#include <string>

class GUI2D_DrawPanel;
class GUI_ParentWindow;

class GUI2D_ActionTarget {
public:
    /// The draw panel of window, taken as a plot window; null when window is null, is not a
    /// plot window (with commandName's line on standard output) or has no draw panel.
    static GUI2D_DrawPanel* drawPanel(GUI_ParentWindow* window, const std::string& commandName);
    /// The name an image is written under, filter being the chooser's filter in use. A name
    /// whose extension names an image format (or with the bitmap filter, any name): as it is
    /// when it names a JPEG or GIF image, else with ".bmp" appended when it contains ".bmp"
    /// nowhere. Any other name with the JPEG or GIF filter: with ".jpg" or ".gif" appended,
    /// which gives the picture that format.
    static std::string imageFileName(const std::string& file, const std::string& filter = "");
};
