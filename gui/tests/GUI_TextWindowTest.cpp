// Tests of the text window: construction, the text file (joined name, UTF-8 rich text, the
// modified flag, failures that keep the text and the old file), re-targeting, printing and the
// editing operations.
#include "TextWindowTest.h"

#include "GUI_TextPanel.h"
#include "HostileFile.h"
#include "PdfPages.h"
#include "StdoutCapture.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextCursor>

#include <sys/stat.h>
#include <unistd.h>

namespace {
using TextWindow = TextWindowTest;

// Holds characters that Latin-1 lacks, which would be lost in a narrower encoding. The bold ℏ
// serves as a probe for both the character and its format after a reload.
const char* const RICH = "<p>Δt = 2π/ω, <b>ℏ</b> ≈ 1.054e-34 J·s — 光</p>";

TEST_F(TextWindow, NewWindowHasItsDefaultsAndAnEmptyEdit) {
    GUI_TextWindow* window = open(true, false);
    EXPECT_TRUE(window->instanceOf("GUI_ChildWindow"));
    EXPECT_TRUE(window->instanceOf("GUI_TextWindow"));
    EXPECT_EQ(window->getName(), "Project Description");
    // Path and file are kept apart and joined without a separator, so the default path carries its
    // own slash: "./" + "textWindow.txt".
    EXPECT_EQ(window->getSavingPath(), "./");
    EXPECT_EQ(window->getSavingFile(), "textWindow.txt");
    EXPECT_EQ(window->size(), QSize(500, 300));
    EXPECT_EQ(window->getParent(), main);
    auto* panel = dynamic_cast<GUI_TextPanel*>(window->getPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->instanceOf("GUI_TextPanel"));
    // Both ways of reaching the edit, the getter and the component index, must give the same
    // object.
    EXPECT_EQ(panel->getTextEdit(), panel->getComponent(GUI_TextPanel::COMPO_TEXT));
    EXPECT_TRUE(edit(*window).instanceOf("GUI_TextEdit"));
    EXPECT_TRUE(edit(*window).toPlainText().isEmpty());
    EXPECT_TRUE(edit(*window).isEnabled());
    EXPECT_TRUE(window->isEditable());

    GUI_TextWindow* readOnly = open(false, true);
    EXPECT_FALSE(readOnly->isEditable());
    // Read-only is done by disabling the edit widget, which stops the user's input but not changes
    // made by the program, such as the load below.
    EXPECT_FALSE(edit(*readOnly).isEnabled());
    // A read-only window's operations still act.
    TempDir::write(dir.file("a.txt"), "<p>shown</p>");
    readOnly->load(dir.file("a.txt"));
    EXPECT_EQ(edit(*readOnly).toPlainText(), "shown");

    GUI_Object::setLang(1);
    // Made without arguments, the window has no parent and is editable. Nothing else owns it in
    // this test, so it is deleted here.
    GUI_TextWindow* lone = GUI_TextWindow::New();
    EXPECT_EQ(lone->getName(), "Fenêtre de texte");
    EXPECT_EQ(lone->getParent(), nullptr);
    EXPECT_TRUE(lone->isEditable());
    lone->Delete();
}

TEST_F(TextWindow, SavesAndLoadsRichTextInUtf8) {
    GUI_TextWindow* window = open(true, false);
    edit(*window).setHtml(QString::fromUtf8(RICH));
    // The markup is taken before saving, so that the file can be compared with it byte for byte.
    const QString written = edit(*window).toHtml();
    // Saving under a full name also re-targets the window: the name is split into the path with
    // its slash and the file.
    window->save(dir.file("notes.txt"));
    EXPECT_EQ(window->getSavingPath(), dir.path() + "/");
    EXPECT_EQ(window->getSavingFile(), "notes.txt");
    // The whole document, nothing before or after it.
    EXPECT_EQ(TempDir::read(dir.file("notes.txt")), written.toStdString());

    GUI_TextWindow* other = open(true, true);
    other->load(dir.file("notes.txt"));
    EXPECT_EQ(other->getSavingPath(), dir.path() + "/");
    EXPECT_EQ(other->getSavingFile(), "notes.txt");
    EXPECT_EQ(edit(*other).toPlainText(), edit(*window).toPlainText());
    EXPECT_TRUE(edit(*other).toPlainText().contains(QString::fromUtf8("ℏ")));
    QTextCursor cursor(edit(*other).document());
    // charFormat() describes the character before the cursor, so the cursor has to stand one past
    // the index of ℏ to read the format of ℏ itself.
    cursor.setPosition(edit(*other).toPlainText().indexOf(QString::fromUtf8("ℏ")) + 1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    // Writing out the loaded document gives the same markup again, so a round trip through the
    // file changes nothing.
    EXPECT_EQ(edit(*other).getValue(), written.toStdString());
    // The component's value crosses as UTF-8 too.
    edit(*other).setValue("<p>κ</p>");
    EXPECT_EQ(edit(*other).toPlainText(), QString::fromUtf8("κ"));
}

TEST_F(TextWindow, JoinsPathAndFileWithoutSeparator) {
    GUI_TextWindow* window = open(true, false);
    edit(*window).setPlainText("joined");
    // The path is set without a final slash and none is added: a folder "/tmp/x" and the file
    // "a.txt" give "/tmp/xa.txt", beside the folder and not in it.
    window->setSavingPath(dir.path());
    window->setSavingFile("a.txt");
    window->save();
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.path() + "a.txt")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.file("a.txt"))));
    // The file lies outside the temporary folder, so it is removed by name.
    QFile::remove(QString::fromStdString(dir.path() + "a.txt"));

    // The default "./" is the working folder.
    const QString working = QDir::currentPath();
    // A fatal check: if the change of folder failed, the save below would write into whatever
    // folder the tests were started from.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path())));
    window->setSavingPath("./");
    window->setSavingFile("textWindow.txt");
    window->save();
    // The working folder belongs to the whole process, so it is put back as soon as the save is
    // done, before the check.
    QDir::setCurrent(working);
    EXPECT_NE(TempDir::read(dir.file("textWindow.txt")).find("joined"), std::string::npos);
}

TEST_F(TextWindow, OnlyASuccessfulSaveClearsTheModifiedFlag) {
    GUI_TextWindow* window = open(true, false);
    QTextDocument& document = *edit(*window).document();
    // Inserting goes through the text cursor, as typing does, and so sets the modified flag.
    edit(*window).insertPlainText("typed");
    EXPECT_TRUE(document.isModified());
    window->save(dir.file("ok.txt"));
    EXPECT_FALSE(document.isModified());

    QDir(QString::fromStdString(dir.path())).mkdir("folder");
    TempDir::write(dir.file("old.txt"), "old text");
    // Two ways for a save to fail: the parent folder does not exist, or the name is already taken
    // by a folder.
    const struct {
        const char* name;
        std::string file;
    } failures[] = {
        {"missing folder", dir.file("missing/b.txt")},
        {"a folder in the way", dir.file("folder")},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        edit(*window).insertPlainText(" more");
        // If the flag were not set before the save, finding it set afterwards would prove nothing.
        ASSERT_TRUE(document.isModified());
        QString shown;
        // The answer has to be in place before save(), because a modal box would otherwise wait
        // for a user. A dialog that is not a message box leaves the text empty, and the checks on
        // it then fail.
        answerDialogs([&shown](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                shown = box->text();
            dialog.accept();
        });
        // Reset in each round, so that the count covers this save alone.
        dialogsShown = 0;
        StdoutCapture out;
        out.start();
        window->save(c.file);
        EXPECT_NE(out.stop().find("can not be written"), std::string::npos);
        EXPECT_TRUE(document.isModified());
        EXPECT_TRUE(window->saveFailed());
        // The user is told which file and why.
        EXPECT_EQ(dialogsShown, 1);
        EXPECT_TRUE(shown.contains(QString::fromStdString(c.file))) << shown.toStdString();
        EXPECT_TRUE(
            shown.contains(QString::fromStdString(GUI_Object::translate("could not be saved"))));
    }
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dir.file("folder"))).isDir());
    // Nothing but the text file is left in the folder: the temporary file went.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files).size(), 2);
}

TEST_F(TextWindow, FailedLoadKeepsTheText) {
    GUI_TextWindow* window = open(true, true);
    edit(*window).setPlainText("kept");
    StdoutCapture out;
    out.start();
    // Path and file are given separately here, so the path brings its own slash.
    window->load(dir.path() + "/", "missing.txt");
    EXPECT_NE(out.stop().find("missing.txt can not be read"), std::string::npos);
    EXPECT_EQ(edit(*window).toPlainText(), "kept");
    // The window is re-targeted all the same, as its file name was given.
    EXPECT_EQ(window->getSavingFile(), "missing.txt");

    // A file of broken markup is shown as far as it reads (bytes that are not UTF-8 are not
    // shown at all, below).
    const char damaged[] = "<p><b>half \0 open <table><tr><td>cell";
    // The text has a zero byte in the middle. Its length is taken from the array, less the final
    // terminator, because a string built from the pointer alone would end after "half ".
    TempDir::write(dir.file("damaged.txt"), std::string(damaged, sizeof(damaged) - 1));
    window->load(dir.file("damaged.txt"));
    EXPECT_TRUE(edit(*window).toPlainText().contains("half"));
    EXPECT_TRUE(edit(*window).toPlainText().contains("cell"));
}

// A text file that is a symbolic link is replaced by a file of its folder, the file it pointed
// to left as it was; a file that is no regular file or is too large is not read: a box names it
// and says why, and the text stays.
TEST_F(TextWindow, ALinkIsReplacedAndAFileThatIsNoTextIsNotRead) {
    GUI_TextWindow* window = open(true, true);
    // A second folder, so that the target of the link lies outside the folder the window saves to.
    TempDir outside;
    TempDir::write(outside.file("target.txt"), "outside");
    ASSERT_EQ(symlink(outside.file("target.txt").c_str(), dir.file("link.txt").c_str()), 0);
    edit(*window).setPlainText("inside");
    window->save(dir.file("link.txt"));
    EXPECT_FALSE(window->saveFailed());
    EXPECT_EQ(TempDir::read(outside.file("target.txt")), "outside");
    struct stat status {};
    // lstat looks at the name itself. stat would follow a link and report the regular file behind
    // it, and the check would pass even if the link were still there.
    ASSERT_EQ(lstat(dir.file("link.txt").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_NE(TempDir::read(dir.file("link.txt")).find("inside"), std::string::npos);

    for (const HostileFile::Kind kind : HostileFile::kinds()) {
        SCOPED_TRACE(HostileFile::name(kind));
        const std::string file = dir.file("hostile.txt");
        // The size handed over is 2^30 bytes, 1 GiB; the one kind expected to be refused for its
        // size is HUGE_SPARSE.
        ASSERT_TRUE(HostileFile::make(kind, file, std::uint64_t(1) << 30));
        std::string shown;
        answerDialogs([&shown](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                shown = box->text().toStdString();
            dialog.accept();
        });
        dialogsShown = 0;
        StdoutCapture out;
        out.start();
        window->load(file);
        // The capture is ended before the checks, and its text is not looked at.
        out.stop();
        EXPECT_TRUE(window->loadRefused());
        EXPECT_EQ(dialogsShown, 1);
        const char* reason = kind == HostileFile::HUGE_SPARSE
                                 ? "the file is larger than its size limit"
                                 : "it is not a regular file";
        EXPECT_EQ(shown, file + ": " + reason + ".");
        // The text is the one set before the link was saved; no refused load may replace it.
        EXPECT_EQ(edit(*window).toPlainText(), "inside");
        // The next kind is made under the same name, so the folder is removed first.
        if (kind == HostileFile::FOLDER)
            rmdir(file.c_str());
    }
    // The refusal describes the latest load: reading link.txt, by now a regular file, clears it.
    window->load(dir.file("link.txt"));
    EXPECT_FALSE(window->loadRefused());
}

TEST_F(TextWindow, AFileThatIsNotUtf8IsNotShownAndNotWrittenOver) {
    // Latin-1 "é" on the third line: shown as a replacement character, the next save would
    // lose it.
    const std::string latin1 = "<p>one</p>\n<p>two</p>\n<p>caf\xe9</p>\n";
    const struct Case {
        int lang;
        const char* box;
    } cases[] = {
        {0, ": it holds bytes that are not UTF-8 text (reading stopped at line 3)."},
        {1, ": il contient des octets qui ne sont pas du texte UTF-8 (lecture arrêtée à la "
            "ligne 3)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        GUI_Object::setLang(c.lang);
        GUI_TextWindow* window = open(true, false);
        TempDir::write(dir.file("before.txt"), "<p>before</p>");
        // Gives the window a known text first, so that the refused load can be seen to leave it in
        // place.
        window->load(dir.file("before.txt"));
        const std::string file = dir.file("latin1.txt");
        TempDir::write(file, latin1);
        std::string shown;
        answerDialogs([&shown](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                shown = box->text().toStdString();
            dialog.accept();
        });
        StdoutCapture out;
        out.start();
        window->load(file);
        out.stop();
        EXPECT_TRUE(window->loadRefused());
        EXPECT_EQ(shown, file + c.box);
        EXPECT_EQ(edit(*window).toPlainText(), "before");
        EXPECT_EQ(TempDir::read(file), latin1);
    }
    // The language is shared by all windows, so it is set back before the next one is opened.
    GUI_Object::setLang(0);
    // UTF-8 with a byte order mark, and an empty file, are text.
    GUI_TextWindow* window = open(true, false);
    for (const std::string& text : {std::string("\xef\xbb\xbf<p>caf\xc3\xa9</p>"), std::string()}) {
        TempDir::write(dir.file("utf8.txt"), text);
        window->load(dir.file("utf8.txt"));
        EXPECT_FALSE(window->loadRefused());
    }
    // Holds for the last round only: the empty file comes second and replaces the "café" text.
    EXPECT_EQ(edit(*window).toPlainText(), "");
}

TEST_F(TextWindow, CreateFileSplitsTheNameAndKeepsTheText) {
    GUI_TextWindow* window = open(true, true);
    // The name is split after its last '/' or '\', and the separator stays with the path. Without
    // a separator the path becomes "./"; a name that ends in one leaves the file empty.
    const struct {
        std::string name, path, file;
    } cases[] = {
        {dir.file("notes.txt"), dir.path() + "/", "notes.txt"},
        {"notes.txt", "./", "notes.txt"},
        {"", "./", ""},
        {dir.path() + "/", dir.path() + "/", ""},
        {"C:\\docs\\a.txt", "C:\\docs\\", "a.txt"},
    };
    edit(*window).setPlainText("kept");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->createFile(c.name);
        EXPECT_EQ(window->getSavingPath(), c.path);
        EXPECT_EQ(window->getSavingFile(), c.file);
        EXPECT_EQ(edit(*window).toPlainText(), "kept");
    }
    // createFile only sets the target, so the folder stays empty until save() writes.
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path())).isEmpty());
    // The last row left the window aimed at "C:\docs\a.txt", so it is pointed back into the
    // temporary folder before saving.
    window->createFile(dir.file("notes.txt"));
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path())).isEmpty());
    window->save();
    EXPECT_NE(TempDir::read(dir.file("notes.txt")).find("kept"), std::string::npos);
}

TEST_F(TextWindow, PrintsThroughTheDialog) {
    GUI_TextWindow* window = open(true, false);
    answerDialogs(printToPdf(dir.file("empty.pdf")));
    window->print();
    // An empty document still prints as one page.
    EXPECT_EQ(pdfPages(dir.file("empty.pdf")), 1);

    // The first print has already been counted, so the counter starts again for the cancelled one.
    dialogsShown = 0;
    answerDialogsInTurn({reject()});
    window->print();
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(TempDir::read(dir.file("cancelled.pdf")).empty());
}

TEST_F(TextWindow, AlignsTheCurrentParagraph) {
    GUI_TextWindow* window = open(true, false);
    edit(*window).setPlainText("first\nsecond");
    QTextCursor cursor(edit(*window).document());
    cursor.movePosition(QTextCursor::End);
    // The edit works with its own cursor. Moving the copy changes nothing until it is handed back,
    // and without this step the first paragraph would be aligned.
    edit(*window).setTextCursor(cursor);
    const struct {
        void (GUI_TextWindow::*align)();
        Qt::Alignment expected;
    } cases[] = {
        {&GUI_TextWindow::rightAlign, Qt::AlignRight},
        {&GUI_TextWindow::centerAlign, Qt::AlignHCenter | Qt::AlignVCenter},
        {&GUI_TextWindow::leftAlign, Qt::AlignLeft},
    };
    for (const auto& c : cases) {
        (window->*c.align)();
        EXPECT_EQ(edit(*window).alignment(), c.expected);
        // Only the paragraph of the cursor.
        EXPECT_EQ(edit(*window).document()->firstBlock().blockFormat().alignment(), Qt::AlignLeft);
    }
}

TEST_F(TextWindow, EditingOperationsActOnTheEdit) {
    GUI_TextWindow* window = open(true, false);
    GUI_TextEdit& text = edit(*window);
    text.insertPlainText("abc");
    text.selectAll();
    // Copying leaves the selection in place, so the cut that follows still has "abc" to remove.
    window->copy();
    window->cut();
    EXPECT_TRUE(text.toPlainText().isEmpty());
    window->paste();
    // Each paste is an undo step of its own: the text goes from "" to "abc" to "abcabc", and a
    // single undo takes back just the second.
    window->paste();
    EXPECT_EQ(text.toPlainText(), "abcabc");
    window->undo();
    EXPECT_EQ(text.toPlainText(), "abc");
    window->redo();
    EXPECT_EQ(text.toPlainText(), "abcabc");
}
} // namespace
