// Tests of the message boxes, the file choosers, the wildcard folder operations and the
// progress window.
#include "GuiTest.h"

#include "GUI_File.h"
#include "GUI_Message.h"
#include "GUI_Progress.h"
#include "GUI_RootWindow.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QWidget>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {
using Messages = GuiTest;
using Files = GuiTest;
using Progress = GuiTest;

// Each row pairs one way of answering with the index expected from a three-button and from a
// two-button call. The index is the position of the button's text among the arguments. Escape,
// closing and rejecting all count as the last button, so they give 2 of three but 1 of two, where
// they cannot be told from "Discard".
TEST_F(Messages, WarningReturnsThePressedButton) {
    const struct {
        const char* name;
        std::function<void(QDialog&)> answer;
        int three;
        int two;
    } cases[] = {
        {"first", clickButton("Save"), 0, 0},
        {"second", clickButton("Discard"), 1, 1},
        {"Return", pressKey(Qt::Key_Return), 0, 0},
        {"Escape", pressKey(Qt::Key_Escape), 2, 1},
        {"closed", closeBox(), 2, 1},
        {"never answered", reject(), 2, 1},
    };
    for (const auto& c : cases) {
        // Set once for the two calls that follow, so the answer has to stay in force for more than
        // one box.
        answerDialogs(c.answer);
        EXPECT_EQ(GUI_Message::printWarning(nullptr, "Title", "Text", "Save", "Discard", "Stay"),
                  c.three)
            << c.name;
        EXPECT_EQ(GUI_Message::printWarning(nullptr, "Title", "Text", "Save", "Discard"), c.two)
            << c.name;
    }
    // "Stay" exists only in the three-button form, so it has no place in the table.
    answerDialogs(clickButton("Stay"));
    EXPECT_EQ(GUI_Message::printWarning(nullptr, "Title", "Text", "Save", "Discard", "Stay"), 2);
}

TEST_F(Messages, BoxesShowTheirTextsAndKeepTheGivenButtonOrder) {
    QString title, text, name;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // This callback stays in force for the next three boxes. Each one overwrites the captured
    // locals, which are compared only after the call that showed the box has returned.
    answerDialogs([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        // A failed ASSERT leaves only the lambda, not the test, which is why the lambda has to
        // return void.
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        name = box->objectName();
        icon = box->icon();
        // Without this, the buttons of earlier boxes would pile up and the comparison with a lone
        // "OK" further down would fail.
        buttons.clear();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->accept();
    });
    GUI_Message::printWarning(nullptr, "Quit", "Sure ?", "Yes", "No", "Cancel");
    EXPECT_EQ(title, "Quit");
    EXPECT_EQ(text, "Sure ?");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, (QStringList{"Yes", "No", "Cancel"}));

    GUI_Message::printMessage("Run", "Execution succeeds");
    EXPECT_EQ(name, "Run");
    EXPECT_EQ(text, "Execution succeeds");
    EXPECT_EQ(icon, QMessageBox::Information);

    // A failure has the same icon as a warning but offers a single button, so there is no choice
    // to return.
    GUI_Message::printFailure("Run failed", "the medium length is 0");
    EXPECT_EQ(name, "Run failed");
    EXPECT_EQ(text, "the medium length is 0");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, (QStringList{"OK"}));

    GUI_RootWindow* parent = GUI_RootWindow::New();
    QWidget* boxParent = nullptr;
    // Name and parent are noted while the box is up, because the checks run after printAbout() has
    // returned.
    answerDialogs([&](QDialog& dialog) {
        name = dialog.objectName();
        boxParent = dialog.parentWidget();
        dialog.accept();
    });
    GUI_Message::printAbout(parent, "About", "text");
    EXPECT_EQ(name, "About");
    EXPECT_EQ(boxParent, parent);
    parent->Delete();
}

// A folder of files (and one folder) for the wildcard operations.
class FolderFixture {
public:
    FolderFixture() {
        // The explicit length keeps the null byte and what follows it: 6 + 1 + 5 = 12 bytes. Built
        // from the literal alone, the string would stop after "second", and a copy cut at the null
        // would go unnoticed.
        TempDir::write(dir.file("b.res"), std::string("second\0bytes", 12));
        TempDir::write(dir.file("A.res"), "first");
        TempDir::write(dir.file("empty.res"), "");
        TempDir::write(dir.file("notes.txt"), "keep");
        // A folder whose name matches *.res, to catch an operation that filters by name alone.
        QDir(QString::fromStdString(dir.path())).mkdir("folder.res");
    }
    // The final slash matters: the tests append names such as "missing/" directly to this path.
    std::string path() const { return dir.path() + "/"; }
    TempDir dir;
};

TEST_F(Files, GetFilesListsMatchingPlainFilesIgnoringCase) {
    FolderFixture folder;
    // The stale entry shows that getFiles() replaces the contents of the vector instead of adding
    // to them.
    std::vector<std::string> files{"stale"};
    GUI_File::getFiles(folder.path(), "*.res", files);
    EXPECT_EQ(files, (std::vector<std::string>{"A.res", "b.res", "empty.res"}));
    // A semicolon separates patterns. The result is one sorted list, not one list after another:
    // A.res comes first although its pattern is given second.
    GUI_File::getFiles(folder.path(), "*.txt;A*", files);
    EXPECT_EQ(files, (std::vector<std::string>{"A.res", "notes.txt"}));
    GUI_File::getFiles(folder.path(), "*.dat", files);
    EXPECT_TRUE(files.empty());
    // The previous call left the vector empty, so it needs an entry again; otherwise the check for
    // a missing folder would pass even if getFiles() did nothing.
    files.push_back("stale");
    GUI_File::getFiles(folder.path() + "missing/", "*", files);
    EXPECT_TRUE(files.empty());
}

TEST_F(Files, RemoveFilesDeletesOnlyMatchingFiles) {
    FolderFixture folder;
    GUI_File::removeFiles(folder.path(), "*.res");
    std::vector<std::string> files;
    GUI_File::getFiles(folder.path(), "*", files);
    EXPECT_EQ(files, (std::vector<std::string>{"notes.txt"}));
    // getFiles() lists no folders, so the listing above cannot tell whether folder.res survived.
    EXPECT_TRUE(QDir(QString::fromStdString(folder.path() + "folder.res")).exists());
    GUI_File::removeFiles(folder.path() + "missing/", "*"); // nothing, silently
}

TEST_F(Files, CopyFilesCopiesTheBytesOfEachMatchingFile) {
    FolderFixture folder;
    TempDir destination;
    // The 24 bytes already here are longer than the 12 of the source. If the copy did not cut the
    // file first, the old tail would remain and the comparison below would fail.
    TempDir::write(destination.file("b.res"), "older and longer content");
    GUI_File::copyFiles(folder.path(), "*.res", destination.path() + "/");
    for (const char* name : {"A.res", "b.res", "empty.res"}) {
        // Existence is checked apart from the content, because the copy of empty.res has no bytes
        // to show that it was made.
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(destination.file(name)))) << name;
        EXPECT_EQ(TempDir::read(destination.file(name)), TempDir::read(folder.dir.file(name)))
            << name;
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(destination.file("notes.txt"))));
    // folder.res matches the pattern, but being a folder it is not copied.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(destination.file("folder.res"))));
}

TEST_F(Files, CopyFilesNeverEmptiesAFileCopiedOntoItself) {
    FolderFixture folder;
    GUI_File::copyFiles(folder.path(), "*.res", folder.path());
    // The same folder spelled differently, so comparing the two path strings would not reveal that
    // source and target are one file. Opening the target for writing would then empty it before it
    // is read.
    GUI_File::copyFiles(folder.path(), "*.res", folder.dir.path() + "/./");
    EXPECT_EQ(TempDir::read(folder.dir.file("A.res")), "first");
}

TEST_F(Files, CopyFilesSkipsWhatCannotBeReadOrWritten) {
    FolderFixture folder;
    // First the destination is missing, then the source. Neither call may harm the files that do
    // exist.
    GUI_File::copyFiles(folder.path(), "*.res", folder.path() + "missing/");
    GUI_File::copyFiles(folder.path() + "missing/", "*.res", folder.path());
    EXPECT_EQ(TempDir::read(folder.dir.file("A.res")), "first");
}

TEST_F(Files, SavingFileChooserAsksBeforeOverwriting) {
    FolderFixture folder;
    const std::string existing = folder.dir.file("notes.txt");
    const std::string fresh = folder.dir.file("new.vtp");
    const QString yes = "Yes";
    const QString no = "No";
    // The button texts and the question's title are compared in English, so the language is fixed
    // before any dialog appears.
    GUI_Object::setLang(0);

    answerDialogsInTurn({chooseFile(QString::fromStdString(fresh))});
    EXPECT_EQ(GUI_File::selectSavingFile(nullptr, folder.path(), "", "save", "Save"), fresh);
    // A name not yet in use brings up the chooser alone, with no question after it.
    EXPECT_EQ(dialogsShown, 1);

    // An empty result means that no file was chosen; refusing to overwrite ends the same way as
    // dismissing the question.
    const struct {
        const char* name;
        std::function<void(QDialog&)> answer;
        std::string result;
    } cases[] = {
        {"Yes", clickButton(yes), existing},
        {"No", clickButton(no), ""},
        {"Escape", pressKey(Qt::Key_Escape), ""},
    };
    for (const auto& c : cases) {
        // Counted afresh for each row, since each must show exactly two dialogs: the chooser, then
        // the question.
        dialogsShown = 0;
        QString question;
        // The first callback answers the chooser, the second the question. The title is read
        // before the answer is given, because the answer ends the dialog.
        answerDialogsInTurn(
            {chooseFile(QString::fromStdString(existing)), [&, answer = c.answer](QDialog& dialog) {
                 question = dialog.windowTitle();
                 answer(dialog);
             }});
        EXPECT_EQ(GUI_File::selectSavingFile(nullptr, folder.path(), "", "save", "Save"), c.result)
            << c.name;
        EXPECT_EQ(dialogsShown, 2) << c.name;
        EXPECT_EQ(question, "The file already exits.") << c.name;
        EXPECT_EQ(TempDir::read(existing), "keep"); // never touched here
    }

    dialogsShown = 0;
    answerDialogs(reject());
    EXPECT_EQ(GUI_File::selectSavingFile(nullptr, folder.path(), "", "save", "Save"), "");
}

TEST_F(Files, ChoosersStartInTheGivenOrTheCurrentFolder) {
    FolderFixture folder;
    QString directory, caption, name;
    // The chooser's state is recorded as it opens and the dialog is then rejected, so the return
    // values of the calls below are of no interest.
    answerDialogs([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        directory = files->directory().absolutePath();
        caption = files->windowTitle();
        name = files->objectName();
        dialog.reject();
    });
    // An empty folder argument means the process's current folder, for saving and for opening
    // alike.
    GUI_File::selectSavingFile(nullptr, "", "", "saveName", "Save as");
    EXPECT_EQ(directory, QDir::currentPath());
    EXPECT_EQ(caption, "Save as");
    EXPECT_EQ(name, "saveName");
    GUI_File::selectFile(nullptr, "", "", "open", "Open");
    EXPECT_EQ(directory, QDir::currentPath());
    GUI_File::selectFile(nullptr, folder.path(), "Results (*.res)", "open", "Open");
    // The folder is passed with a final slash while absolutePath() gives none, so both sides go
    // through QDir before they are compared.
    EXPECT_EQ(directory, QDir(QString::fromStdString(folder.dir.path())).absolutePath());
}

TEST_F(Files, FileChooserReturnsOnlyAnExistingFile) {
    FolderFixture folder;
    const std::string existing = folder.dir.file("A.res");
    answerDialogs(chooseFile(QString::fromStdString(existing)));
    EXPECT_EQ(GUI_File::selectFile(nullptr, folder.path(), "", "open", "Open"), existing);

    // The toolkit's own dialog refuses a missing name itself; past it, the name still has to
    // exist when the dialog returns.
    const QString typed = QString::fromStdString(folder.dir.file("typed.res"));
    answerDialogs([typed](QDialog& dialog) {
        qobject_cast<QFileDialog*>(&dialog)->selectFile(typed);
        // done() ends the dialog directly, whereas accept() is where QFileDialog checks the name.
        dialog.done(QDialog::Accepted);
    });
    EXPECT_EQ(GUI_File::selectFile(nullptr, folder.path(), "", "open", "Open"), "");

    // Accepted without picking anything: the result is empty, as for a cancel, but a line is also
    // printed on standard output.
    answerDialogs([](QDialog& dialog) { dialog.done(QDialog::Accepted); });
    StdoutCapture out;
    out.start();
    EXPECT_EQ(GUI_File::selectFile(nullptr, folder.path(), "", "open", "Open"), "");
    EXPECT_EQ(out.stop(), "no file selected \n");

    answerDialogs(reject());
    EXPECT_EQ(GUI_File::selectFile(nullptr, folder.path(), "", "open", "Open"), "");
}

TEST_F(Files, FolderChooserGivesAnAbsolutePathEndingWithASlash) {
    FolderFixture folder;
    answerDialogs(chooseFile(QString::fromStdString(folder.dir.file("folder.res"))));
    const std::string chosen = GUI_File::selectPath(nullptr, folder.path(), "path", "Folder");
    // The canonical path is expected because a temporary folder may be reached through a symbolic
    // link, and the chosen path then differs from the one spelled here.
    const std::string expected = QFileInfo(QString::fromStdString(folder.dir.file("folder.res")))
                                     .canonicalFilePath()
                                     .toStdString() +
                                 "/";
    EXPECT_EQ(chosen, expected);

    answerDialogs(reject());
    EXPECT_EQ(GUI_File::selectPath(nullptr, folder.path(), "path", "Folder"), "");
}

TEST_F(Progress, WindowSitsAtTheCentreOfItsReferenceWindow) {
    GUI_RootWindow* reference = GUI_RootWindow::New();
    // Small enough for the progress window to fit on the screen at its centre.
    reference->setGeometry(100, 50, 300, 200);
    // The second argument is the bar's maximum, the value that counts as 100%.
    GUI_Progress* progress = GUI_Progress::New(*reference, 100);
    QWidget* window = progress->getWidget();
    EXPECT_TRUE(window->isVisible());
    // The window's top left corner, not its middle, lies at the reference's centre: 100 + 300 / 2
    // = 250 and 50 + 200 / 2 = 150.
    EXPECT_EQ(window->pos(), QPoint(250, 150));
    EXPECT_GE(window->width(), 400);
    EXPECT_GE(window->height(), 30);
    EXPECT_EQ(progress->getProgressBar()->maximum(), 100);
    EXPECT_TRUE(progress->instanceOf("COM_Out"));

    // printInt() sets the bar's value directly; with a maximum of 100, 50 reads as "50%".
    progress->printInt(50);
    EXPECT_EQ(progress->getProgressBar()->value(), 50);
    EXPECT_EQ(progress->getProgressBar()->text(), "50%");
    progress->Delete();
    reference->Delete();
}

TEST_F(Progress, CaptionIsTranslatedAndCanBeSet) {
    // Set before the window is made, so that its first caption is already the French one.
    GUI_Object::setLang(1);
    GUI_Progress* progress = GUI_Progress::New(20);
    EXPECT_EQ(progress->getWidget()->windowTitle(), "Barre de progression");
    EXPECT_EQ(progress->getProgressBar()->maximum(), 20);
    progress->setName("Run");
    EXPECT_EQ(progress->getWidget()->windowTitle(), "Run");
    progress->Delete();

    // Without arguments the maximum is 100.
    GUI_Progress* byDefault = GUI_Progress::New();
    EXPECT_EQ(byDefault->getProgressBar()->maximum(), 100);
    byDefault->Delete();
}

TEST_F(Progress, RepaintsButLetsNoCloseThroughDuringARun) {
    GUI_RootWindow* main = GUI_RootWindow::New();
    main->setSavingFile("");
    main->show();
    GUI_Progress* progress = GUI_Progress::New(*main, 10);
    // A close queued by the window manager while the computation holds the event loop.
    QCoreApplication::postEvent(main, new QCloseEvent());
    // This step has to refresh the display without delivering the queued close. If it ran all
    // pending events, the main window could vanish in the middle of a computation.
    progress->printInt(1);
    EXPECT_TRUE(main->isVisible());
    progress->Delete();
    main->Delete();
}
} // namespace
