// The application tests' fixture.
#include "VtgTest.h"

#include "DialogAnswers.h"
#include "DictionaryEnvironment.h"
#include "GUI_Object.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"

#include <QDialog>

namespace {
// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] auto* const environment =
    ::testing::AddGlobalTestEnvironment(new DictionaryEnvironment);
} // namespace

std::string VtgTest::dataRoot() {
    return VELTRANE_TEST_DATA_ROOT;
}

void VtgTest::SetUp() {
    mSettings.take();
}

void VtgTest::startApplication(const std::vector<std::string>& arguments) {
    // The old application goes first, while the strings its argv points into are still intact.
    stopApplication();
    mArguments = {"veltraneGui_tests"};
    mArguments.insert(mArguments.end(), arguments.begin(), arguments.end());
    mArgv.clear();
    // Iterating by reference matters: the pointers must lead into mArguments itself, which
    // therefore stays unchanged while the application lives.
    for (std::string& argument : mArguments)
        mArgv.push_back(argument.data());
    // The terminator is not counted: two arguments give a count of 3 and four entries in mArgv.
    mArgv.push_back(nullptr);
    app = VTG_Application::New(int(mArguments.size()), mArgv.data());
}

void VtgTest::stopApplication() {
    GUI_Object::setDialogAnswerer(nullptr);
    GUI_Object::releasePending();
    if (app != nullptr) {
        app->Delete();
        app = nullptr;
    }
}

VTG_MainWindow* VtgTest::mainWindow() const {
    return app != nullptr ? dynamic_cast<VTG_MainWindow*>(app->getMainWindow()) : nullptr;
}

void VtgTest::TearDown() {
    // The application is deleted before the settings are restored, so changes made during its
    // destruction are undone too.
    stopApplication();
    mSettings.restore();
    LeakCheckedTest::TearDown();
}

void VtgTest::answerDialogs(std::function<void(QDialog&)> answer) {
    DialogAnswers::answerEach(dialogsShown, std::move(answer));
}
