// The framework tests' fixture and dialog answerers.
#include "GuiTest.h"

#include "DialogAnswers.h"
#include "DictionaryEnvironment.h"
#include "GUI_Application.h"
#include "GUI_Object.h"

namespace {
// Static storage, since QApplication needs its arguments to stay valid for as long as it lives.
char programName[] = "gui_tests";
char* arguments[] = {programName, nullptr};

[[maybe_unused]] auto* const environment =
    ::testing::AddGlobalTestEnvironment(new DictionaryEnvironment);
} // namespace

void GuiTest::SetUp() {
    // Taken before the application exists, so that settings changed while creating it are put back
    // too.
    mSettings.take();
    app = GUI_Application::New(1, arguments);
}

void GuiTest::TearDown() {
    GUI_Object::setDialogAnswerer(nullptr);
    // Pending releases run while the application still exists; the settings return only after it
    // is gone.
    GUI_Object::releasePending();
    if (app != nullptr) {
        app->Delete();
        app = nullptr;
    }
    mSettings.restore();
    LeakCheckedTest::TearDown();
}

void GuiTest::answerDialogs(std::function<void(QDialog&)> answer) {
    DialogAnswers::answerEach(dialogsShown, std::move(answer));
}

void GuiTest::answerDialogsInTurn(std::vector<std::function<void(QDialog&)>> answers) {
    DialogAnswers::answerInTurn(dialogsShown, std::move(answers));
}
