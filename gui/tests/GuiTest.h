// Fixture of the framework's tests: an application object for each test, the class-wide
// settings (paths, language, dictionary, font) put back afterwards, and answerers for the
// modal-dialog seam so that no test waits for a click.
#pragma once

#include "DialogAnswers.h"
#include "GuiSettings.h"
#include "LeakCheckedTest.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class GUI_Application;
class QDialog;

class GuiTest : public LeakCheckedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The test's application; null once a test has let it free itself (run).
    GUI_Application* app = nullptr;

    /// Every dialog the code under test opens is handed to answer instead of the user.
    void answerDialogs(std::function<void(QDialog&)> answer);
    /// Answers each dialog in turn with the next answerer of the list; dialogs beyond the list
    /// are rejected. Counts the dialogs in dialogsShown.
    void answerDialogsInTurn(std::vector<std::function<void(QDialog&)>> answers);
    int dialogsShown = 0;

    // Answerers.
    static constexpr auto clickButton = DialogAnswers::clickButton;
    static constexpr auto pressKey = DialogAnswers::pressKey;
    static constexpr auto closeBox = DialogAnswers::closeBox;
    static constexpr auto chooseFile = DialogAnswers::chooseFile;
    static constexpr auto reject = DialogAnswers::reject;

private:
    GuiSettings mSettings;
};
