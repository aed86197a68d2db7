// GUI2D_ActionSaveAsImage: label and work of the command.
#include "GUI2D_ActionSaveAsImage.h"

#include "GUI2D_ActionTarget.h"
#include "GUI2D_DrawPanel.h"
#include "GUI2D_ImageFormat.h"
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
    // The formats the draw panel writes, told apart by the name's extension, which the chosen
    // filter gives to a name without one.
    const std::string file = GUI_File::selectSavingFile(
        window, window != nullptr ? window->getSavingPath() : std::string(),
        GUI2D_ImageFormat::filters(), title + "...", title,
        [](const std::string& name, const std::string& filter) {
            return GUI2D_ActionTarget::imageFileName(name, filter);
        });
    if (!file.empty()) {
        if (GUI2D_DrawPanel* panel =
                GUI2D_ActionTarget::drawPanel(window, "GUI2D_ActionSaveAsImage")) {
            // The chooser gives the name completed.
            const std::string& image = file;
            errno = 0;
            if (!panel->saveAsImage(image))
                GUI_Message::printSaveFailure(window, image, GUI_File::failureReason(errno));
        }
    }
    GUI_Action::toDo();
}
