// Tests of the new-project dialog: the fields proposed from the main window's project folder,
// Browse, the folder made by OK with what the main window is then asked to do, the refused
// names, Cancel, and the refresh of the main window's commands after every button.
#include "CommandTestWindows.h"
#include "GuiTest.h"

#include "GUI_Button.h"
#include "GUI_LineEdit.h"
#include "GUI_NewProjectPanel.h"
#include "GUI_NewProjectWindow.h"
#include "StdoutCapture.h"
#include "TempDir.h"
#include "TestScreen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

namespace {
// Gives each test a logging main window with a project open in a temporary folder. Tests open the
// dialog with open(), act on it through the static helpers, and then compare the log, the main
// window's saving path and file, and the disk.
class NewProject : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Captions and messages are compared in English.
        GUI_Object::setLang(0);
        main = LoggingMainWindow::New(log);
        main->setSavingFile("project.vtp"); // a project open in the folder below
        // A dialog that a test does not answer fails the test instead of waiting for a click.
        answerDialogs([](QDialog& dialog) {
            ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
            dialog.reject();
        });
        // Calling Delete() right after New() gives up the test's own hold, the same pattern open()
        // uses for dialogs kept by the main window.
        menu = RefreshingMenu::New(*main, log);
        menu->Delete();
        // Only a path is set; the folder "current" is not made on disk. The dialog needs just the
        // text, from which it proposes a folder and a name.
        main->setSavingPath(dir.path() + "/current/");
    }
    void TearDown() override {
        // The main window goes while the log it was given still exists, and before the base class
        // tears down.
        main->Delete();
        GuiTest::TearDown();
    }
    /// The dialog as the commands open it: the main window's registry keeps it.
    GUI_NewProjectWindow* open(bool saveAs = false) {
        GUI_NewProjectWindow* dialog = GUI_NewProjectWindow::New(
            *main, false, saveAs ? "Save As Project" : "Create a New Project");
        dialog->setSaveAsMode(saveAs);
        dialog->show();
        dialog->Delete();
        return dialog;
    }
    static GUI_NewProjectPanel* panelOf(GUI_NewProjectWindow* dialog) {
        return dynamic_cast<GUI_NewProjectPanel*>(dialog->getPanel());
    }
    // The id has to be that of a line edit: for any other component the cast gives null, and
    // callers use the result unchecked.
    static GUI_LineEdit* field(GUI_NewProjectWindow* dialog, unsigned char id) {
        return dynamic_cast<GUI_LineEdit*>(panelOf(dialog)->getComponent(id));
    }
    static void press(GUI_NewProjectWindow* dialog, unsigned char id) {
        auto* button = dynamic_cast<GUI_Button*>(panelOf(dialog)->getComponent(id));
        // A failure here leaves only this helper; the calling test carries on.
        ASSERT_NE(button, nullptr);
        button->click();
    }
    /// Types name over the name field's text, as the user does.
    static void typeName(GUI_NewProjectWindow* dialog, const char* name) {
        GUI_LineEdit* edit = field(dialog, GUI_NewProjectPanel::COMPO_NAME);
        // Selects the proposed name first, so that the typed keys replace it. Without this they
        // would be added to "current". Unlike setValue(), this sends real key events to the field.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
    }
    bool isOpen(GUI_NewProjectWindow* dialog) const {
        return main->getChild(dialog->getIdentityNumber()) == dialog;
    }

    TempDir dir;
    // Shared by the main window and the menu. Tests clear it just before pressing a button, so
    // that the whole list can be compared, order included.
    CommandLog log;
    LoggingMainWindow* main = nullptr;
    RefreshingMenu* menu = nullptr;
};

TEST_F(NewProject, FormAndFieldsFromTheProjectFolder) {
    GUI_NewProjectWindow* dialog = open();
    EXPECT_EQ(dialog->getName(), "Create a New Project");
    EXPECT_TRUE(dialog->instanceOf("GUI_NewProjectWindow"));
    EXPECT_EQ(dialog->getParent(), main);
    GUI_NewProjectPanel* panel = panelOf(dialog);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->instanceOf("GUI_NewProjectPanel"));
    // The saving path is split at its last folder: for T/current/ the folder field gets T/ and the
    // name field "current".
    EXPECT_EQ(field(dialog, GUI_NewProjectPanel::COMPO_DIR)->getValue(), dir.path() + "/");
    EXPECT_EQ(field(dialog, GUI_NewProjectPanel::COMPO_NAME)->getValue(), "current");
    // The folder is chosen with Browse only.
    EXPECT_FALSE(field(dialog, GUI_NewProjectPanel::COMPO_DIR)->isEnabled());
    EXPECT_TRUE(field(dialog, GUI_NewProjectPanel::COMPO_NAME)->isEnabled());
    const std::pair<unsigned char, const char*> buttons[] = {
        {GUI_NewProjectPanel::COMPO_BROWSE, "Browse"},
        {GUI_NewProjectPanel::COMPO_OK, "OK"},
        {GUI_NewProjectPanel::COMPO_CANCEL, "Cancel"}};
    // The id under which the panel finds a button is also the number the button carries, and the
    // panel tells clicks apart by that number.
    for (const auto& [id, text] : buttons)
        EXPECT_EQ(panel->getComponent(id)->getFlagId(), id);
    for (const auto& [id, text] : buttons)
        EXPECT_EQ(dynamic_cast<GUI_Button*>(panel->getComponent(id))->getValue(), text);

    // Typed text gives way to the main window's folder when the main window refreshes.
    field(dialog, GUI_NewProjectPanel::COMPO_NAME)->setValue("typed");
    // mkpath() makes both levels at once, "other" and "deeper" inside it.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.path() + "/other/deeper")));
    main->setSavingPath(dir.path() + "/other/deeper/");
    main->updateValues();
    // Again only the last level becomes the name: T/other/deeper/ gives T/other/ and "deeper".
    EXPECT_EQ(field(dialog, GUI_NewProjectPanel::COMPO_DIR)->getValue(), dir.path() + "/other/");
    EXPECT_EQ(field(dialog, GUI_NewProjectPanel::COMPO_NAME)->getValue(), "deeper");
}

// With no project open the saving path is the working folder: the new project is proposed in
// it, under a name still to be typed.
TEST_F(NewProject, WithNoProjectOpenTheWorkingFolderIsProposedWithoutAName) {
    // An empty saving file is what stands for "no project open"; it undoes the one given in
    // SetUp().
    main->setSavingFile("");
    // The relative "./" has to come out absolute with one final slash, and the root folder must
    // not become "//". The second row uses the very path that is split when a project is open, but
    // here it is proposed whole.
    const struct {
        std::string savingPath;
        std::string proposed;
    } cases[] = {
        {"./",
         QDir::currentPath() == "/" ? std::string("/") : QDir::currentPath().toStdString() + "/"},
        {dir.path() + "/current/", dir.path() + "/current/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savingPath);
        // Set before open(), because the dialog takes its proposal from the main window.
        main->setSavingPath(c.savingPath);
        GUI_NewProjectWindow* dialog = open();
        EXPECT_EQ(field(dialog, GUI_NewProjectPanel::COMPO_DIR)->getValue(), c.proposed);
        EXPECT_EQ(field(dialog, GUI_NewProjectPanel::COMPO_NAME)->getValue(), "");
        TestScreen::snapshot(*dialog, "newProjectAtStart");
        dialog->close(false);
    }
}

// A project that the main window could not save in the new folder: the folder goes again, the
// main window keeps its project, and the dialog stays open with the name typed, which OK then
// takes again.
TEST_F(NewProject, ASaveThatFailsRemovesTheFolderSoThatTheNameCanBeGivenAgain) {
    const std::string old = main->getSavingPath();
    const std::string project = dir.path() + "/again/";
    // Both modes have to undo the folder, so the same steps run for a new project and for Save As.
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Save As Project" : "New Project");
        GUI_NewProjectWindow* dialog = open(saveAs);
        typeName(dialog, "again");
        main->failSaves = true;
        log.clear();
        press(dialog, GUI_NewProjectPanel::COMPO_OK);
        // Only the last entry is compared, because the earlier ones depend on the mode: a new
        // project logs a createFile that Save As does not.
        EXPECT_EQ(log.back(), "refresh");
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(project)));
        EXPECT_EQ(main->getSavingPath(), old);
        EXPECT_EQ(main->getSavingFile(), "project.vtp");
        EXPECT_TRUE(isOpen(dialog));
        EXPECT_EQ(field(dialog, GUI_NewProjectPanel::COMPO_NAME)->getValue(), "again");

        main->failSaves = false;
        // The same name is accepted this time only because the folder is gone; had it stayed, the
        // name would be refused as taken, and the message box would fail the test through the
        // handler of SetUp().
        press(dialog, GUI_NewProjectPanel::COMPO_OK);
        EXPECT_TRUE(QFileInfo(QString::fromStdString(project)).isDir());
        EXPECT_EQ(main->getSavingPath(), project);
        EXPECT_FALSE(isOpen(dialog));
        // The folder is removed and the old path restored so that the second mode starts from the
        // same state and can make "again" once more.
        QDir(QString::fromStdString(project)).removeRecursively();
        main->setSavingPath(old);
    }
}

// A folder given without its final separator is joined to the name as a path.
TEST_F(NewProject, OkMakesTheFolderAndStartsTheProjectThere) {
    // The second row gives the folder without its final slash. Simply joining the texts would make
    // a sibling, T followed by "other", instead of T/other/.
    const struct {
        const char* name;
        std::string folder; // empty: the one proposed
    } cases[] = {{"demo", ""}, {"other", dir.path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The OK of the previous row moved the main window into the project it made, so the
        // starting path is set again.
        main->setSavingPath(dir.path() + "/current/");
        GUI_NewProjectWindow* dialog = open();
        // The folder field is disabled for typing, so a different folder is set from code.
        if (!c.folder.empty())
            field(dialog, GUI_NewProjectPanel::COMPO_DIR)->setValue(c.folder);
        typeName(dialog, c.name);
        log.clear();
        press(dialog, GUI_NewProjectPanel::COMPO_OK);
        const std::string project = dir.path() + "/" + c.name + "/";
        EXPECT_TRUE(QFileInfo(QString::fromStdString(project)).isDir());
        // The order is part of the check: the model is created first, then saved, and the commands
        // are refreshed last. The "from" path is already the new folder, since the main window has
        // moved there by the time saveAs runs.
        EXPECT_EQ(log, (CommandLog{"createFile " + project + " project.vtp",
                                   "saveAs " + project + " project.vtp from " + project,
                                   "save " + project + "project.vtp", "refresh"}));
        EXPECT_EQ(main->getSavingPath(), project);
        EXPECT_EQ(main->getSavingFile(), "project.vtp");
        EXPECT_FALSE(isOpen(dialog));
    }
}

TEST_F(NewProject, SaveAsModeSavesTheOpenProjectIntoTheNewFolder) {
    // Kept before OK is pressed, because a successful save moves the main window to the new
    // folder.
    const std::string old = main->getSavingPath();
    GUI_NewProjectWindow* dialog = open(true);
    EXPECT_EQ(dialog->getName(), "Save As Project");
    field(dialog, GUI_NewProjectPanel::COMPO_NAME)->setValue("copy");
    log.clear();
    press(dialog, GUI_NewProjectPanel::COMPO_OK);
    const std::string project = dir.path() + "/copy/";
    // No new model first, and the main window still knows where the results lie.
    EXPECT_EQ(log, (CommandLog{"saveAs " + project + " project.vtp from " + old,
                               "save " + project + "project.vtp", "refresh"}));
    EXPECT_EQ(main->getSavingPath(), project);
    EXPECT_FALSE(isOpen(dialog));
}

TEST_F(NewProject, NamesThatCannotBeMadeInTheFolderAreRefused) {
    ASSERT_TRUE(QDir(QString::fromStdString(dir.path())).mkdir("taken"));
    const std::string missing = dir.path() + "/missing/";
    // The refused names fall into groups: a folder that exists already, an empty name, names
    // holding a separator, and "." and "..", which denote existing folders. The last row has a
    // usable name but a parent folder that does not exist.
    const struct {
        const char* name;
        std::string folder; // empty: the proposed one
    } cases[] = {{"taken", ""}, {"", ""},   {"a/b", ""},     {"/abs", ""},
                 {".", ""},     {"..", ""}, {"new", missing}};
    // The machine may have such a folder of its own, so the test compares before and after instead
    // of demanding that it be absent.
    const bool absExisted = QFileInfo::exists("/abs");
    GUI_NewProjectWindow* dialog = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Local to the row, so that a message left from the previous one cannot satisfy the check.
        std::string shown;
        answerDialogs([&](QDialog& box) {
            auto* message = qobject_cast<QMessageBox*>(&box);
            ASSERT_NE(message, nullptr);
            shown = message->text().toStdString();
            EXPECT_EQ(message->objectName().toStdString(), "Warning");
            message->accept();
        });
        // One dialog serves all rows, and an empty folder leaves the field as it is. The row that
        // sets a missing folder therefore has to come last, or the rows after it would inherit
        // that folder.
        if (!c.folder.empty())
            field(dialog, GUI_NewProjectPanel::COMPO_DIR)->setValue(c.folder);
        field(dialog, GUI_NewProjectPanel::COMPO_NAME)->setValue(c.name);
        log.clear();
        press(dialog, GUI_NewProjectPanel::COMPO_OK);
        // Every refusal shows this one text, including those where no project of that name exists.
        EXPECT_EQ(shown, "The Project already exists!\nChoose another project name");
        // A lone refresh shows that the refusal comes before the main window is asked to create or
        // save anything.
        EXPECT_EQ(log, CommandLog{"refresh"});
        EXPECT_TRUE(isOpen(dialog));
        EXPECT_EQ(field(dialog, GUI_NewProjectPanel::COMPO_NAME)->getValue(), c.name);
    }
    // Hidden entries are listed too, so that a folder starting with a dot would not escape the
    // check.
    QStringList made = QDir(QString::fromStdString(dir.path()))
                           .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(made, QStringList{"taken"});
    EXPECT_EQ(QFileInfo::exists("/abs"), absExisted);
    dialog->close(false);
}

TEST_F(NewProject, CancelClosesAndMakesNothing) {
    GUI_NewProjectWindow* dialog = open();
    field(dialog, GUI_NewProjectPanel::COMPO_NAME)->setValue("never");
    log.clear();
    press(dialog, GUI_NewProjectPanel::COMPO_CANCEL);
    // Cancel refreshes the commands as well, but asks nothing else of the main window.
    EXPECT_EQ(log, CommandLog{"refresh"});
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.path() + "/never")));
}

TEST_F(NewProject, BrowseSetsTheFolderUnlessCancelled) {
    ASSERT_TRUE(QDir(QString::fromStdString(dir.path())).mkdir("chosen"));
    GUI_NewProjectWindow* dialog = open();
    const std::string proposed = field(dialog, GUI_NewProjectPanel::COMPO_DIR)->getValue();
    // One answer for each press of Browse: the first checks how the chooser was opened and cancels
    // it, the second picks the folder "chosen".
    answerDialogsInTurn({
        [&](QDialog& box) {
            auto* files = qobject_cast<QFileDialog*>(&box);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->windowTitle().toStdString(), "Choose the Project Directory");
            EXPECT_EQ(files->objectName().toStdString(), "Create a New Project");
            EXPECT_EQ(files->directory().absolutePath().toStdString() + "/", proposed);
            // The chooser belongs to the main window, not to the dialog whose button opened it.
            EXPECT_EQ(files->parentWidget(), main);
            files->reject();
        },
        chooseFile(QString::fromStdString(dir.path() + "/chosen")),
    });
    log.clear();
    press(dialog, GUI_NewProjectPanel::COMPO_BROWSE);
    EXPECT_EQ(field(dialog, GUI_NewProjectPanel::COMPO_DIR)->getValue(), proposed);
    press(dialog, GUI_NewProjectPanel::COMPO_BROWSE);
    // canonicalPath() is empty for a folder that does not exist, so "chosen" has to be made before
    // this point.
    EXPECT_EQ(field(dialog, GUI_NewProjectPanel::COMPO_DIR)->getValue(),
              QDir(QString::fromStdString(dir.path() + "/chosen")).canonicalPath().toStdString() +
                  "/");
    // One refresh for each press, the cancelled one included.
    EXPECT_EQ(log, (CommandLog{"refresh", "refresh"}));
    EXPECT_TRUE(isOpen(dialog));
    dialog->close(false);
}

TEST_F(NewProject, UnknownComponentIsReportedAndRefreshes) {
    GUI_NewProjectWindow* dialog = open();
    // Made without a parent and handed to the panel directly, since its id, 7, belongs to none of
    // the panel's own buttons. The test owns it and deletes it below.
    GUI_Button* stray = GUI_Button::New(nullptr, 7, "stray");
    log.clear();
    StdoutCapture out;
    out.start();
    panelOf(dialog)->componentClicked(*stray);
    // The id of the unknown component is part of the printed line.
    EXPECT_EQ(out.stop(), "action unknown !7\n");
    EXPECT_EQ(log, CommandLog{"refresh"});
    stray->Delete();
    dialog->close(false);
}

TEST_F(NewProject, DialogWithoutAMainWindow) {
    GUI_NewProjectWindow* alone = GUI_NewProjectWindow::New();
    EXPECT_EQ(alone->getName(), "Create a New Project");
    // With no main window there is no folder to propose a name from, so the field does not show a
    // project name.
    EXPECT_EQ(field(alone, GUI_NewProjectPanel::COMPO_NAME)->getValue(), "LineEdit");
    // No main window's registry holds this dialog, so the test itself gives it up.
    alone->Delete();
}
} // namespace
