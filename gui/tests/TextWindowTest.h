// Fixture of the text editor's tests: English texts, the data root's icons, a main window as
// the text windows' parent, and a dialog answerer that fails the test on any dialog not
// expected.
#pragma once

#include "GuiTest.h"

#include "GUI_Action.h"
#include "GUI_Application.h"
#include "GUI_RootWindow.h"
#include "GUI_TextEdit.h"
#include "GUI_TextWindow.h"
#include "TempDir.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <string>

class TextWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        GUI_Object::setLang(0);
        const std::string root = GUI_Application::TRANSLATOR_PATH;
        GUI_Action::ICONS_PATH = root.substr(0, root.rfind("linguist/")) + "icons/";
        main = GUI_RootWindow::New();
        main->setSavingFile(""); // no project: closing asks nothing
        answerDialogs([](QDialog& dialog) {
            ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
            dialog.reject();
        });
    }
    void TearDown() override {
        main->Delete();
        GuiTest::TearDown();
    }

    /// A text window of main (which keeps it), saving in the test's folder.
    GUI_TextWindow* open(bool isEditable, bool isLoadFileShown,
                         const std::string& name = "Project Description") {
        GUI_TextWindow* window =
            GUI_TextWindow::New(*main, false, name, isEditable, isLoadFileShown);
        window->Delete();
        return window;
    }
    static GUI_TextEdit& edit(GUI_TextWindow& window) { return *window.getTextEdit(); }

    /// Accepts the print dialog with its printer writing a PDF file (done rather than accept,
    /// which would set the printer from the dialog's own fields).
    static std::function<void(QDialog&)> printToPdf(const std::string& fileName) {
        return [fileName](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            ASSERT_NE(print, nullptr);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(QString::fromStdString(fileName));
            dialog.done(QDialog::Accepted);
        };
    }
    GUI_RootWindow* main = nullptr;
    TempDir dir;
};
