// GUI2D_Window: the default answer of a window without a draw panel.
#include "GUI2D_Window.h"

#include <iostream>

GUI2D_DrawPanel* GUI2D_Window::getDrawPanel() const {
    std::cout << "GUI2D_Window::getDrawPanel();" << std::endl;
    return nullptr;
}
