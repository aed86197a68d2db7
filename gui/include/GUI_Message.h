// GUI_Message: the modal message boxes of the program: information, About, and warnings whose
// two or three buttons the caller names. Texts arrive already translated.
#pragma once

#include "GUI_Object.h"

#include <string>

class GUI_ParentWindow;

class GUI_Message : public GUI_Object {
public:
    static GUI_Message* New() { return new GUI_Message(); }

    /// Information box with one OK button; messageType is the box's object name, not shown.
    static int printMessage(const std::string& messageType, const std::string& message);
    static int printInformation(const std::string& messageType, const std::string& message);
    /// As printMessage, with the warning icon: an operation that failed, message saying why.
    static int printFailure(const std::string& messageType, const std::string& message);
    /// As printMessage, as a child of parent (may be null), title being the object name.
    static int printAbout(GUI_ParentWindow* parent, const std::string& title,
                          const std::string& text);
    /// The index of the pressed button: 0, 1 or 2. button0 is the default button (Return);
    /// Escape or closing the box gives 2.
    static int printWarning(GUI_ParentWindow* parent, const std::string& title,
                            const std::string& text, const std::string& button0Text,
                            const std::string& button1Text, const std::string& button2Text);
    /// 0 or 1; Escape or closing the box gives 1.
    static int printWarning(GUI_ParentWindow* parent, const std::string& title,
                            const std::string& text, const std::string& button0Text,
                            const std::string& button1Text);
    /// Warning box with one OK button telling that fileName could not be saved and why; reason
    /// arrives translated (GUI_File::failureReason).
    static int printSaveFailure(GUI_ParentWindow* parent, const std::string& fileName,
                                const std::string& reason);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

protected:
    GUI_Message() { setType("GUI_Message"); }
    ~GUI_Message() override = default;
};
