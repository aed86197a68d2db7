// GUI2D_ActionTarget: the plot commands' way to their draw panel.
#include "GUI2D_ActionTarget.h"

#include "GUI2D_ImageFormat.h"
#include "GUI2D_Window.h"
#include "GUI_ParentWindow.h"

#include <iostream>

// Finds the draw panel behind a command's window and completes image file names. A null window
// gives null silently, while a window of another type gives null and a console line naming the
// command, so callers test the result.
GUI2D_DrawPanel* GUI2D_ActionTarget::drawPanel(GUI_ParentWindow* window,
                                               const std::string& commandName) {
    if (window == nullptr)
        return nullptr;
    const auto* plotWindow = dynamic_cast<const GUI2D_Window*>(window);
    if (plotWindow == nullptr) {
        std::cout << commandName
                  << "::toDo() Error when casting from  GUI_ParentWindow to GUI2D_Window \n"
                  << std::flush;
        return nullptr;
    }
    return plotWindow->getDrawPanel();
}

std::string GUI2D_ActionTarget::imageFileName(const std::string& file, const std::string& filter) {
    const std::string chosen = GUI2D_ImageFormat::ofFilter(filter);
    if (!GUI2D_ImageFormat::isNamed(file) && chosen != "BMP")
        return file + "." + GUI2D_ImageFormat::extension(chosen);
    if (GUI2D_ImageFormat::choose(file) != "BMP")
        return file;
    // When choose() gives BMP, "plot" becomes "plot.bmp" and "plot.bmp" stays as it is.
    return file.find(".bmp") == std::string::npos ? file + ".bmp" : file;
}
