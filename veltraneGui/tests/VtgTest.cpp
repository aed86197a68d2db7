// The application tests' fixture.
#include "VtgTest.h"

#include "GUI_Object.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"

#include <QAbstractButton>
#include <QDialog>

namespace {
// The process-wide dictionary exists before any test counts its objects, as it does before
// main in the program.
class DictionaryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GUI_Object::getDictionary(); }
};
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
    stopApplication();
    mArguments = {"veltraneGui_tests"};
    mArguments.insert(mArguments.end(), arguments.begin(), arguments.end());
    mArgv.clear();
    for (std::string& argument : mArguments)
        mArgv.push_back(argument.data());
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
    stopApplication();
    mSettings.restore();
    LeakCheckedTest::TearDown();
}

void VtgTest::answerDialogs(std::function<void(QDialog&)> answer) {
    GUI_Object::setDialogAnswerer([this, answer](QDialog& dialog) {
        ++dialogsShown;
        answer(dialog);
    });
}

std::function<void(QDialog&)> VtgTest::clickButton(const QString& text) {
    return [text](QDialog& dialog) {
        dialog.show();
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->text() == text) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    };
}
