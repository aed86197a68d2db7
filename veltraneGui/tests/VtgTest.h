// Fixture of the application's tests: the program's application object (with its main window)
// for each test, the class-wide settings put back afterwards, the dialog seam answered, and
// standard output captured where a test reads the traces.
#pragma once

#include "DialogAnswers.h"
#include "GuiSettings.h"
#include "LeakCheckedTest.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class VTG_Application;
class VTG_MainWindow;
class QDialog;

class VtgTest : public LeakCheckedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Builds the test's application with these arguments (the program name first); SetUp
    /// builds one without arguments unless a test asks for its own.
    void startApplication(const std::vector<std::string>& arguments = {});
    void stopApplication();
    VTG_MainWindow* mainWindow() const;

    VTG_Application* app = nullptr;

    /// Every dialog is handed to answer instead of the user; each one shown is counted.
    void answerDialogs(std::function<void(QDialog&)> answer);
    int dialogsShown = 0;
    static constexpr auto clickButton = DialogAnswers::clickButton;

    /// The data root that the build lays out.
    static std::string dataRoot();

private:
    GuiSettings mSettings;
    std::vector<std::string> mArguments;
    std::vector<char*> mArgv;
};
