// GUI_Message: message boxes, each run through the framework's modal-dialog seam.
#include "GUI_Message.h"

#include "GUI_ParentWindow.h"

#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {
// Shows a box with a single OK button and returns the result of execDialog. Like the other boxes
// here it lives on the stack, so it is gone once the call returns.
int information(QWidget* parent, const std::string& objectName, const std::string& message,
                bool ownFont, QMessageBox::Icon icon = QMessageBox::Information) {
    // The title stays empty: the first string of the callers, message type or title, becomes only
    // the object name.
    QMessageBox box(icon, QString(), GUI_Object::toQString(message), QMessageBox::Ok, parent);
    box.setObjectName(GUI_Object::toQString(objectName));
    if (ownFont)
        GUI_Object::applyFont(box);
    else
        GUI_Object::applyDefaultFont(box);
    return GUI_Object::execDialog(box);
}

// Buttons keep the order given (one role for all, so the platform does not reorder them); the
// first is the default button, the last answers Escape and a close of the box.
int warning(const std::string& title, const std::string& text,
            const std::vector<std::string>& buttonTexts) {
    QMessageBox box(QMessageBox::Warning, GUI_Object::toQString(title),
                    GUI_Object::toQString(text));
    GUI_Object::applyDefaultFont(box);
    // The box owns the buttons; these pointers serve to find the position of the clicked one.
    std::vector<QPushButton*> buttons;
    for (const std::string& buttonText : buttonTexts)
        buttons.push_back(
            box.addButton(GUI_Object::toQString(buttonText), QMessageBox::ActionRole));
    // front and back need at least one text; the callers pass two or three.
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
    // With custom buttons the result of the dialog does not tell which one was pressed, so
    // clickedButton is asked instead.
    GUI_Object::execDialog(box);
    const QAbstractButton* clicked = box.clickedButton();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == clicked)
            return static_cast<int>(i);
    // No matching button counts as the last one, the same answer as Escape: with three buttons, 2.
    return static_cast<int>(buttons.size()) - 1;
}
} // namespace

int GUI_Message::printMessage(const std::string& messageType, const std::string& message) {
    return information(nullptr, messageType, message, true);
}

int GUI_Message::printInformation(const std::string& messageType, const std::string& message) {
    return printMessage(messageType, message);
}

// Differs from printMessage only in the warning icon.
int GUI_Message::printFailure(const std::string& messageType, const std::string& message) {
    return information(nullptr, messageType, message, true, QMessageBox::Warning);
}

int GUI_Message::printAbout(GUI_ParentWindow* parent, const std::string& title,
                            const std::string& text) {
    return information(parent, title, text, false);
}

// Returns 0, 1 or 2 in the order of the texts. Escape gives 2, so the last text has to suit a user
// who makes no choice.
int GUI_Message::printWarning(GUI_ParentWindow*, const std::string& title, const std::string& text,
                              const std::string& button0Text, const std::string& button1Text,
                              const std::string& button2Text) {
    return warning(title, text, {button0Text, button1Text, button2Text});
}

int GUI_Message::printWarning(GUI_ParentWindow*, const std::string& title, const std::string& text,
                              const std::string& button0Text, const std::string& button1Text) {
    return warning(title, text, {button0Text, button1Text});
}

// The full stop is added here, so the reason comes without one: "a.vtp" and "disk full" give,
// untranslated, "The file a.vtp could not be saved:" and, on the next line, "disk full."
int GUI_Message::printSaveFailure(GUI_ParentWindow* parent, const std::string& fileName,
                                  const std::string& reason) {
    QMessageBox box(QMessageBox::Warning, toQString(translate("Save Failure")),
                    toQString(translate("The file") + " " + fileName + " " +
                              translate("could not be saved") + ":\n" + reason + "."),
                    QMessageBox::Ok, parent);
    box.setObjectName("saveFailure");
    applyDefaultFont(box);
    return execDialog(box);
}
