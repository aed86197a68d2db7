// Tests of the text commands run from the text window's menus as the user runs them: the
// format toggles, the file commands' questions and choosers answered through the dialog seam,
// printing, Quit, and commands placed in a window of another kind.
#include "CommandTestWindows.h"
#include "TextWindowTest.h"

#include "GUI_ActionTextBold.h"
#include "GUI_ActionTextSave.h"
#include "GUI_RootMenu.h"
#include "GUI_TextMenu.h"
#include "PdfPages.h"
#include "StdoutCapture.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTextCursor>

namespace {
using Answer = std::function<void(QDialog&)>;

// Fixture that opens a text window targeted on current.txt in the temporary folder and finds the
// commands in the window's own menus. Tests thus run the very actions the window built, with their
// real state, instead of making new ones.
class TextCommands : public TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        window = open(true, true);
        window->setSavingPath(dir.path() + "/");
        window->setSavingFile("current.txt");
    }
    /// The command of that type in the window's menus.
    GUI_Action* command(const std::string& type) const {
        GUI_MenuPanel* panel = window->getMenu();
        // Searches menu by menu and returns the first action of the type, so a type is expected to
        // stand for one command. A failed search is recorded under the type's name.
        for (unsigned long m = 0; m < panel->getMenus()->size(); ++m)
            for (unsigned long a = 0; a < panel->getMenu(int(m))->getActions()->size(); ++a)
                if (GUI_Action* action = panel->getMenu(int(m))->getAction(int(a));
                    action->instanceOf(type))
                    return action;
        ADD_FAILURE() << "no " << type;
        return nullptr;
    }
    void trigger(const std::string& type) { command(type)->trigger(); }
    // A cursor's charFormat() describes the character before its position. In "wordB", position 4
    // therefore gives the format of "d" and position 5 that of "B".
    QTextCharFormat formatAt(int position) const {
        QTextCursor cursor(window->getTextEdit()->document());
        cursor.setPosition(position);
        return cursor.charFormat();
    }
    void selectAll() { window->getTextEdit()->selectAll(); }

    static Answer question(const std::string& title, const std::string& text, QString button) {
        // The strings are copied into the answer, as it runs only once the command has opened its
        // dialog.
        return [=](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle().toStdString(), title);
            EXPECT_EQ(box->text().toStdString(), text);
            clickButton(button)(dialog);
        };
    }
    /// Checks the chooser (its folder, filter, caption and mode), then picks name in it or
    /// cancels for an empty name.
    static Answer chooser(const std::string& folder, const std::string& filter,
                          const std::string& caption, bool saving, const std::string& name) {
        return [=](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->directory().absolutePath().toStdString() + "/", folder);
            EXPECT_EQ(files->nameFilters(), QStringList{QString::fromStdString(filter)});
            EXPECT_EQ(files->windowTitle().toStdString(), caption);
            // Saving accepts a name that does not exist yet, while loading demands an existing
            // file.
            EXPECT_EQ(files->fileMode(), saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            if (name.empty())
                files->reject();
            else
                chooseFile(QString::fromStdString(name))(dialog);
        };
    }
    std::string text() const { return window->getTextEdit()->toPlainText().toStdString(); }
    // The window stores its text as HTML, so the file is parsed and only its plain text compared:
    // "<p>other</p>" reads as "other". This keeps the tests independent of the markup that the
    // editor writes.
    std::string fileText(const std::string& name) const {
        QTextDocument document;
        document.setHtml(QString::fromStdString(TempDir::read(dir.file(name))));
        return document.toPlainText().toStdString();
    }

    GUI_TextWindow* window = nullptr;
};

TEST_F(TextCommands, FormatTogglesApplyTheirOnStateAndNeverInvert) {
    window->getTextEdit()->setPlainText("word");
    const struct {
        const char* type;
        // Tells whether a format has the property, so one loop can check all three toggles.
        std::function<bool(const QTextCharFormat&)> on;
    } cases[] = {
        {"GUI_ActionTextBold",
         [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
        {"GUI_ActionTextItalic", [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"GUI_ActionTextUnderline", [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        GUI_Action* toggle = command(c.type);
        selectAll();
        // trigger() first flips the checked state, then runs the command, which applies that state
        // to the selection.
        toggle->trigger();
        EXPECT_TRUE(toggle->isChecked());
        EXPECT_TRUE(c.on(formatAt(2)));
        // Run again without a change of state: the format stays.
        toggle->toDo();
        EXPECT_TRUE(c.on(formatAt(2)));
        toggle->trigger();
        EXPECT_FALSE(toggle->isChecked());
        EXPECT_FALSE(c.on(formatAt(2)));
        toggle->toDo();
        EXPECT_FALSE(c.on(formatAt(2)));
    }
    // With nothing selected the format goes to the text typed next.
    QTextCursor end(window->getTextEdit()->document());
    // Puts the caret behind "word" with nothing selected, so the toggle can only affect what is
    // inserted next.
    end.movePosition(QTextCursor::End);
    window->getTextEdit()->setTextCursor(end);
    trigger("GUI_ActionTextBold");
    window->getTextEdit()->insertPlainText("B");
    EXPECT_EQ(formatAt(5).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(4).fontWeight(), QFont::Bold);
    // Turned off again before the caret moves; otherwise the last check would find the command
    // checked for the wrong reason.
    trigger("GUI_ActionTextBold");
    // Moving into bold text does not turn the command on.
    QTextCursor inBold(window->getTextEdit()->document());
    // Position 5 lies just behind the bold "B", where typed text would be bold.
    inBold.setPosition(5);
    window->getTextEdit()->setTextCursor(inBold);
    EXPECT_FALSE(command("GUI_ActionTextBold")->isChecked());
}

TEST_F(TextCommands, AlignmentAndEditCommandsActOnTheEdit) {
    GUI_TextEdit& edit = *window->getTextEdit();
    edit.setPlainText("line");
    trigger("GUI_ActionTextCenterAlign");
    EXPECT_EQ(edit.alignment(), Qt::AlignCenter);
    trigger("GUI_ActionTextRightAlign");
    EXPECT_EQ(edit.alignment(), Qt::AlignRight);
    trigger("GUI_ActionTextLeftAlign");
    EXPECT_EQ(edit.alignment(), Qt::AlignLeft);
    edit.selectAll();
    trigger("GUI_ActionTextCopy");
    // Copy ran before Cut with the same selection, so the clipboard holds "line" after both.
    // Pasting twice shows that a paste does not use it up.
    trigger("GUI_ActionTextCut");
    EXPECT_EQ(text(), "");
    trigger("GUI_ActionTextPaste");
    trigger("GUI_ActionTextPaste");
    EXPECT_EQ(text(), "lineline");
    trigger("GUI_ActionTextUndo");
    // Undo takes back only the second paste, so each paste is a step of its own.
    EXPECT_EQ(text(), "line");
    trigger("GUI_ActionTextRedo");
    EXPECT_EQ(text(), "lineline");
}

const char* const NEW_QUESTION = "Do you want to save before creating a new text ?";
const char* const LOAD_QUESTION = "Do you want to save before Loading a Text File ?";

TEST_F(TextCommands, NewTextAsksThenRetargetsOnTheChosenFile) {
    const std::string path = dir.path() + "/";
    window->getTextEdit()->setPlainText("draft");

    // Yes, then cancelled: the text went to the current file, nothing else changed.
    answerDialogsInTurn({question("New Text", NEW_QUESTION, "Yes"),
                         chooser(path, "Text File (*.txt)", "File Name of the Text", true, "")});
    trigger("GUI_ActionTextNew");
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_EQ(fileText("current.txt"), "draft");
    EXPECT_EQ(window->getSavingFile(), "current.txt");
    EXPECT_EQ(text(), "draft");

    // No, an existing file chosen: the chooser asks before the window is re-targeted on it,
    // and the file is written only by the next Save.
    TempDir::write(dir.file("other.txt"), "<p>other</p>");
    // The counter runs on over the whole test, so it is reset before each part that checks it.
    dialogsShown = 0;
    answerDialogsInTurn(
        {question("New Text", NEW_QUESTION, "No"),
         chooser(path, "Text File (*.txt)", "File Name of the Text", true, dir.file("other.txt")),
         question("The file already exits.", "Do you want to erase it ?", "Yes")});
    trigger("GUI_ActionTextNew");
    EXPECT_EQ(dialogsShown, 3);
    EXPECT_EQ(window->getSavingFile(), "other.txt");
    EXPECT_EQ(text(), "draft");
    // Choosing the file only changes the window's target: other.txt still has its old content
    // although the user agreed to erase it. The Save that follows replaces it.
    EXPECT_EQ(fileText("other.txt"), "other");
    trigger("GUI_ActionTextSave");
    EXPECT_EQ(fileText("other.txt"), "draft");

    // "No" to the overwrite question keeps the window's file.
    TempDir::write(dir.file("third.txt"), "<p>third</p>");
    dialogsShown = 0;
    answerDialogsInTurn(
        {question("New Text", NEW_QUESTION, "No"),
         chooser(path, "Text File (*.txt)", "File Name of the Text", true, dir.file("third.txt")),
         question("The file already exits.", "Do you want to erase it ?", "No")});
    trigger("GUI_ActionTextNew");
    EXPECT_EQ(dialogsShown, 3);
    // The target stays the one set by the previous part, not the file whose overwriting was
    // refused.
    EXPECT_EQ(window->getSavingFile(), "other.txt");
}

TEST_F(TextCommands, LoadTextAsksThenReadsTheChosenFile) {
    const std::string path = dir.path() + "/";
    // Written as HTML because the window reads its files in that form.
    TempDir::write(dir.file("a.txt"), "<p>content of a</p>");
    TempDir::write(dir.file("b.txt"), "<p>content of b</p>");
    window->getTextEdit()->setPlainText("unsaved");

    answerDialogsInTurn(
        {question("Load Text File", LOAD_QUESTION, "No"),
         chooser(path, "Text File (*.txt)", "Load a Nex Text File", false, dir.file("a.txt"))});
    trigger("GUI_ActionTextLoad");
    EXPECT_EQ(text(), "content of a");
    EXPECT_EQ(window->getSavingFile(), "a.txt");
    // The answer was No, so the unsaved text must not have reached the old file.
    EXPECT_TRUE(TempDir::read(dir.file("current.txt")).empty());

    // Yes saves the text to the old file before the new one is read.
    window->getTextEdit()->setPlainText("edited a");
    dialogsShown = 0;
    answerDialogsInTurn(
        {question("Load Text File", LOAD_QUESTION, "Yes"),
         chooser(path, "Text File (*.txt)", "Load a Nex Text File", false, dir.file("b.txt"))});
    trigger("GUI_ActionTextLoad");
    // The target was a.txt after the first load, so Yes writes the edit there. Reading b.txt first
    // would have saved the wrong text.
    EXPECT_EQ(fileText("a.txt"), "edited a");
    EXPECT_EQ(text(), "content of b");
    EXPECT_EQ(window->getSavingFile(), "b.txt");
}

TEST_F(TextCommands, SaveAsWritesTheChosenFileUnlessRefused) {
    const std::string path = dir.path() + "/";
    window->getTextEdit()->setPlainText("text");
    answerDialogsInTurn({chooser(path, "(*.txt)", "Save As", true, dir.file("new.txt"))});
    trigger("GUI_ActionTextSaveAs");
    EXPECT_EQ(fileText("new.txt"), "text");
    EXPECT_EQ(window->getSavingFile(), "new.txt");
    window->getTextEdit()->setPlainText("later");
    // A later Save goes to the new name without a dialog, which shows that Save As also moved the
    // window's target.
    trigger("GUI_ActionTextSave");
    EXPECT_EQ(fileText("new.txt"), "later");

    TempDir::write(dir.file("kept.txt"), "<p>kept</p>");
    dialogsShown = 0;
    answerDialogsInTurn({chooser(path, "(*.txt)", "Save As", true, dir.file("kept.txt")),
                         question("The file already exits.", "Do you want to erase it ?", "No")});
    trigger("GUI_ActionTextSaveAs");
    // Refusing the overwrite leaves both the file's content and the window's target as they were.
    EXPECT_EQ(fileText("kept.txt"), "kept");
    EXPECT_EQ(window->getSavingFile(), "new.txt");
}

TEST_F(TextCommands, PrintGoesThroughTheDialog) {
    // Answers the print dialog by printing to a PDF file, whose page count then proves that output
    // was produced; the empty document still gives one page.
    answerDialogs(printToPdf(dir.file("text.pdf")));
    trigger("GUI_ActionTextPrint");
    EXPECT_EQ(pdfPages(dir.file("text.pdf")), 1);
}

TEST_F(TextCommands, QuitClosesTheWindowInsideItsOwnCommand) {
    QPointer<QWidget> watch(window);
    // Taken while the window is still a child of main; afterwards it is the only way to ask for
    // it.
    const unsigned long id = main->getId(window);
    window->show();
    window->getTextEdit()->setPlainText("not asked about");
    trigger("GUI_ActionExit");
    EXPECT_EQ(main->getChild(id), nullptr);
    // The command runs from a menu of the window it closes, so releases still waiting are carried
    // out before the window is expected to be gone.
    GUI_Object::releasePending();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(TextCommands, CommandsInAnotherWindowDoNothing) {
    CommandLog log;
    // A main window that is no text window: the commands must notice the difference in type and
    // leave it alone.
    LoggingMainWindow* other = LoggingMainWindow::New(log);
    other->setSavingFile("");
    RefreshingMenu* panel = RefreshingMenu::New(*other, log);
    panel->Delete();
    GUI_RootMenu* menu = GUI_RootMenu::New(*panel, "&File");
    menu->Delete();
    // The casts give both pointers the same type, which the braced list needs to be iterated.
    for (GUI_Action* action : {static_cast<GUI_Action*>(GUI_ActionTextBold::New(other)),
                               static_cast<GUI_Action*>(GUI_ActionTextSave::New(other))}) {
        menu->addToActions(*action);
        action->Delete();
    }
    StdoutCapture out;
    out.start();
    for (unsigned long i = 0; i < menu->getActions()->size(); ++i)
        menu->getAction(int(i))->trigger();
    // Neither a message on the output nor an entry in the log is allowed, so the panel must not be
    // refreshed either.
    EXPECT_EQ(out.stop(), "");
    EXPECT_TRUE(log.empty());
    // Nor does a command in no menu.
    GUI_Action* lone = GUI_ActionTextSave::New(window);
    lone->trigger();
    lone->Delete();
    EXPECT_TRUE(TempDir::read(dir.file("current.txt")).empty());
    other->Delete();
}
} // namespace
