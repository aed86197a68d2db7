// GUI2D_ActionSaveAsImage: label and work of the command.
#include "GUI2D_ActionSaveAsImage.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"
#include "GUI_File.h"
#include "GUI_Message.h"
#include "GUI_ParentWindow.h"

#include <cerrno>

GUI2D_ActionSaveAsImage::GUI2D_ActionSaveAsImage() {
    initComponents();
}

GUI2D_ActionSaveAsImage::GUI2D_ActionSaveAsImage(GUI_ParentWindow* window) : GUI_Action(window) {
    initComponents();
}

void GUI2D_ActionSaveAsImage::initComponents() {
    setType("GUI2D_ActionSaveAsImage");
    setLabel(translate("Save As Image"));
}

void GUI2D_ActionSaveAsImage::toDo() {
    GUI_ParentWindow* window = getWindow();
    const std::string title = translate("Save As Image");
    // The formats the draw panel writes, told apart by the name's extension.
    const std::string file = GUI_File::selectSavingFile(
        window, window != nullptr ? window->getSavingPath() : std::string(),
        "BMP (*.bmp);;JPEG (*.jpg *.jpeg);;GIF (*.gif)", title + "...", title,
        GUI2D_ActionTarget::imageFileName);
    if (!file.empty()) {
        if (GUI2D_DrawPanel* panel =
                GUI2D_ActionTarget::drawPanel(window, "GUI2D_ActionSaveAsImage")) {
            const std::string image = GUI2D_ActionTarget::imageFileName(file);
            errno = 0;
            if (!panel->saveAsImage(image))
                GUI_Message::printSaveFailure(window, image, GUI_File::failureReason(errno));
        }
    }
    GUI_Action::toDo();
}
