// The framework tests' fixture and dialog answerers.
#include "GuiTest.h"

#include "GUI_Action.h"
#include "GUI_Application.h"
#include "GUI_Component.h"
#include "GUI_Object.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>

#include <memory>

namespace {
char programName[] = "gui_tests";
char* arguments[] = {programName, nullptr};

// The process-wide dictionary exists before any test counts its objects, as it does before
// main in the program.
class DictionaryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GUI_Object::getDictionary(); }
};
[[maybe_unused]] auto* const environment =
    ::testing::AddGlobalTestEnvironment(new DictionaryEnvironment);
} // namespace

void GuiTest::SetUp() {
    mSettings.take();
    app = GUI_Application::New(1, arguments);
}

void GuiTest::TearDown() {
    GUI_Object::setDialogAnswerer(nullptr);
    GUI_Object::releasePending();
    if (app != nullptr) {
        app->Delete();
        app = nullptr;
    }
    mSettings.restore();
    LeakCheckedTest::TearDown();
}

void GuiTest::answerDialogs(std::function<void(QDialog&)> answer) {
    GUI_Object::setDialogAnswerer([this, answer](QDialog& dialog) {
        ++dialogsShown;
        answer(dialog);
    });
}

void GuiTest::answerDialogsInTurn(std::vector<std::function<void(QDialog&)>> answers) {
    auto queue = std::make_shared<std::vector<std::function<void(QDialog&)>>>(std::move(answers));
    GUI_Object::setDialogAnswerer([this, queue](QDialog& dialog) {
        const std::size_t index = static_cast<std::size_t>(dialogsShown++);
        if (index < queue->size())
            (*queue)[index](dialog);
        else
            dialog.reject();
    });
}

std::function<void(QDialog&)> GuiTest::clickButton(const QString& text) {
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

std::function<void(QDialog&)> GuiTest::pressKey(int key) {
    return [key](QDialog& dialog) {
        dialog.show();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &press);
    };
}

std::function<void(QDialog&)> GuiTest::closeBox() {
    return [](QDialog& dialog) {
        dialog.show();
        dialog.close();
    };
}

std::function<void(QDialog&)> GuiTest::chooseFile(const QString& name) {
    return [name](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        files->selectFile(name);
        static_cast<QDialog&>(*files).accept();
    };
}

std::function<void(QDialog&)> GuiTest::reject() {
    return [](QDialog& dialog) { dialog.reject(); };
}
