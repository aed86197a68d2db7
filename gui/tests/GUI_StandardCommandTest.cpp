// Tests of the standard file and project commands: labels, icons and accelerators, the
// save-first questions and their answers, the choosers' folders and filters, what the window is
// asked to do, and the refresh of the commands' state after the work (never after Quit).
#include "CommandTestWindows.h"
#include "GuiTest.h"

#include "COM_Array.h"
#include "GUI_ActionExit.h"
#include "GUI_ActionLoadFile.h"
#include "GUI_ActionLoadProject.h"
#include "GUI_ActionNewProject.h"
#include "GUI_ActionSaveAsFile.h"
#include "GUI_ActionSaveAsProject.h"
#include "GUI_ActionSaveFile.h"
#include "GUI_ActionSaveProject.h"
#include "GUI_Application.h"
#include "GUI_ChildWindow.h"
#include "GUI_NewProjectWindow.h"
#include "GUI_RootMenu.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include <functional>

namespace {
using Answer = std::function<void(QDialog&)>;
using Make = std::function<GUI_Action*(GUI_ParentWindow*)>;

// Fixture for commands run through a real menu chain: main holds panel, panel holds menu, and menu
// gets the command under test. Both main and panel are given the same log, so an expected list
// such as {"save ...", "refresh"} checks the order of the work and the refresh as well as their
// content.
class StandardCommands : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Language and icon folder are static, so they are set before each test;
        // LabelIconAndAccelerator changes both and relies on this to leave the next test
        // unaffected.
        GUI_Object::setLang(0);
        std::string root = GUI_Application::TRANSLATOR_PATH;
        // Keeps what stands before the last "linguist/" and appends "icons/", so a path like
        // "a/linguist/b" becomes "a/icons/".
        GUI_Action::ICONS_PATH = root.substr(0, root.rfind("linguist/")) + "icons/";
        main = LoggingMainWindow::New(log);
        main->setSavingFile(""); // no project open
        // A dialog that a test does not answer fails the test instead of waiting for a click.
        answerDialogs([](QDialog& dialog) {
            // Rejecting after the recorded failure ends the dialog, so the command returns and the
            // rest of the test still runs.
            ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
            dialog.reject();
        });
        panel = RefreshingMenu::New(*main, log);
        // The test gives up its own reference at once; the window's link keeps the panel alive.
        // The raw pointer therefore stays usable only while that link lasts, which is why
        // WithoutAWindow takes an extra reference before cutting it.
        panel->Delete();
        menu = GUI_RootMenu::New(*panel, "&Project");
        menu->Delete();
        // The trailing slash belongs to the path: the log expectations join the path and the file
        // name with nothing between them.
        main->setSavingPath(dir.path() + "/");
        TempDir::write(dir.file("doc.xml"), "<doc/>");
        TempDir::write(dir.file("project.vtp"), "<project/>");
    }
    void TearDown() override {
        // Only main is released here, since panel and menu gave up their references in SetUp. It
        // goes while log is still a live member, as the window and its panel write to it.
        main->Delete();
        GuiTest::TearDown();
    }
    /// Runs the command from the main window's menu, as its menu entry does.
    void run(const Make& make) {
        // The action is built for main, handed to the menu, and then released, so the menu's
        // reference is the one that keeps it alive for trigger().
        GUI_Action* action = make(main);
        menu->addToActions(*action);
        action->Delete();
        // Cleared after the command is in the menu, so the log holds only what the trigger itself
        // caused.
        log.clear();
        action->trigger();
    }
    /// Answers the question box with the button of that text, checking its texts.
    static Answer question(const std::string& title, const std::string& text, QString button) {
        // Captures by copy, because the answer runs later, when the dialog is open, and the
        // caller's strings may be temporaries that are gone by then.
        return [=](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle().toStdString(), title);
            EXPECT_EQ(box->text().toStdString(), text);
            clickButton(button)(dialog);
        };
    }
    /// Checks the file chooser, then picks name in it (or cancels for an empty name).
    static Answer chooser(const std::string& folder, const std::string& filter,
                          const std::string& caption, const std::string& name) {
        return [=](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            // absolutePath() gives no trailing slash for a normal folder, so one is added to match
            // the form used for the saving path.
            EXPECT_EQ(files->directory().absolutePath().toStdString() + "/", folder);
            EXPECT_EQ(files->nameFilters(), QStringList{QString::fromStdString(filter)});
            EXPECT_EQ(files->windowTitle().toStdString(), caption);
            // Cancelling comes after the checks, so a cancelled chooser still has its folder,
            // filter and caption verified.
            if (name.empty())
                files->reject();
            else
                chooseFile(QString::fromStdString(name))(dialog);
        };
    }
    // Collects the project dialogs among main's children, leaving out windows of other types
    // through the cast. The pointers carry no reference for the caller and are used after the
    // array is released, so they count on main still holding the dialogs.
    std::vector<GUI_NewProjectWindow*> openDialogs() const {
        std::vector<GUI_NewProjectWindow*> dialogs;
        COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
        main->getChildren(*children);
        for (unsigned long i = 0; i < children->size(); ++i)
            if (auto* dialog = dynamic_cast<GUI_NewProjectWindow*>(children->get(i)))
                dialogs.push_back(dialog);
        children->Delete();
        return dialogs;
    }

    TempDir dir;
    // Shared by main and panel, and compared whole, so an extra entry fails a test just as a
    // lacking one does.
    CommandLog log;
    LoggingMainWindow* main = nullptr;
    RefreshingMenu* panel = nullptr;
    GUI_RootMenu* menu = nullptr;
};

// Each maker takes the window as an argument, so the same command can be built for main, or for
// null as in the tests without a window.
const Make loadFile = [](GUI_ParentWindow* w) { return GUI_ActionLoadFile::New(w); };
const Make saveAsFile = [](GUI_ParentWindow* w) { return GUI_ActionSaveAsFile::New(w); };
const Make saveFile = [](GUI_ParentWindow* w) { return GUI_ActionSaveFile::New(w); };
const Make newProject = [](GUI_ParentWindow* w) { return GUI_ActionNewProject::New(w); };
const Make loadProject = [](GUI_ParentWindow* w) { return GUI_ActionLoadProject::New(w); };
const Make saveAsProject = [](GUI_ParentWindow* w) { return GUI_ActionSaveAsProject::New(w); };
const Make saveProject = [](GUI_ParentWindow* w) { return GUI_ActionSaveProject::New(w); };
const Make quit = [](GUI_ParentWindow* w) { return GUI_ActionExit::New(w); };

TEST_F(StandardCommands, LabelIconAndAccelerator) {
    const struct {
        const char* type;
        Make make;
        const char* label;
        const char* accelerator;
        bool icon;
    } cases[] = {
        {"GUI_ActionLoadFile", loadFile, "&Load File", "Ctrl+L", true},
        {"GUI_ActionSaveAsFile", saveAsFile, "Save &As", "Ctrl+A", false},
        {"GUI_ActionSaveFile", saveFile, "&Save", "Ctrl+S", true},
        {"GUI_ActionNewProject", newProject, "&New Project", "Ctrl+N", true},
        {"GUI_ActionLoadProject", loadProject, "&Load Project", "Ctrl+L", true},
        {"GUI_ActionSaveAsProject", saveAsProject, "Save &As Project", "Ctrl+A", false},
        {"GUI_ActionSaveProject", saveProject, "&Save Project", "Ctrl+S", true},
        {"GUI_ActionExit", quit, "&Quit", "Ctrl+Q", false},
    };
    // The accelerator follows the letter after the ampersand in the label: "Save &As" gives Ctrl+A
    // and "&Quit" gives Ctrl+Q. Load File and Load Project therefore share Ctrl+L, as the two Save
    // commands share Ctrl+S.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        for (GUI_ParentWindow* window :
             {static_cast<GUI_ParentWindow*>(main), static_cast<GUI_ParentWindow*>(nullptr)}) {
            GUI_Action* action = c.make(window);
            EXPECT_TRUE(action->instanceOf(c.type));
            EXPECT_TRUE(action->instanceOf("GUI_Action"));
            EXPECT_STREQ(action->metaObject()->className(), c.type);
            EXPECT_EQ(action->getLabel(), c.label);
            EXPECT_EQ(action->icon().isNull(), !c.icon);
            // A command made without a window keeps its label and icon but has no shortcut.
            EXPECT_EQ(action->shortcut(),
                      window != nullptr ? QKeySequence(c.accelerator) : QKeySequence());
            EXPECT_EQ(action->parent(), window);
            action->Delete();
        }
    }
    // A translated label gives the letter of the translation.
    GUI_Object::setLang(1);
    GUI_Action* load = GUI_ActionLoadFile::New(main);
    EXPECT_EQ(load->getLabel(), "&Ouvrir un fichier");
    EXPECT_EQ(load->shortcut(), QKeySequence("Ctrl+O"));
    load->Delete();
    // A missing icon leaves the command working.
    GUI_Action::ICONS_PATH = dir.path() + "/";
    // The temporary folder holds no icons. No file name is set either, so the expected entry is
    // the bare folder with its slash.
    run(saveFile);
    EXPECT_EQ(log, (CommandLog{"save " + dir.path() + "/", "refresh"}));
}

TEST_F(StandardCommands, LoadFileAlwaysAsksThenLoadsTheChosenFile) {
    const std::string path = dir.path() + "/";
    const std::string asked = "Do you want to save before Loading a File ?";
    const struct {
        const char* name;
        const char* savingFile;
        Answer answer;
        std::string chosen;
        CommandLog expected;
    } cases[] = {
        {"no document, No",
         "",
         question("Load File", asked, "No"),
         dir.file("doc.xml"),
         {"load " + path + "doc.xml", "refresh"}},
        {"Yes saves first",
         "open.xml",
         question("Load File", asked, "Yes"),
         dir.file("doc.xml"),
         {"save " + path + "open.xml", "load " + path + "doc.xml", "refresh"}},
        {"Escape, cancelled", "open.xml", pressKey(Qt::Key_Escape), "", {"refresh"}},
    };
    // The question comes before the chooser in each case, even with no document open. Escape only
    // skips the save: the chooser still follows, hence two dialogs in the cancelled case too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Folder and file are set again for each case, so a case does not depend on what the load
        // before it left in the window.
        main->setSavingPath(path);
        main->setSavingFile(c.savingFile);
        dialogsShown = 0;
        answerDialogsInTurn({c.answer, chooser(path, "File (*.xml)", "Load a New File", c.chosen)});
        run(loadFile);
        EXPECT_EQ(dialogsShown, 2);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(StandardCommands, SaveAsFileSavesUnderTheChosenName) {
    const std::string path = dir.path() + "/";
    // One answer per run, in order: the first run picks other.xml, the second cancels and must
    // leave only the refresh in the log.
    answerDialogsInTurn({chooser(path, "(*.xml)", "Save As", dir.file("other.xml")),
                         chooser(path, "(*.xml)", "Save As", "")});
    run(saveAsFile);
    EXPECT_EQ(log, (CommandLog{"save " + path + "other.xml", "refresh"}));
    main->setSavingPath(path);
    run(saveAsFile);
    EXPECT_EQ(log, CommandLog{"refresh"});
    // The counter is not reset between the runs, so 2 means one chooser each and no question.
    EXPECT_EQ(dialogsShown, 2);
}

TEST_F(StandardCommands, SaveCommandsSaveWithoutAsking) {
    main->setSavingFile("project.vtp");
    // Replaces the failing answer from SetUp; a dialog is now just rejected, and the count of 0 at
    // the end is what proves that none appeared.
    answerDialogs(reject());
    for (const Make& make : {saveFile, saveProject}) {
        run(make);
        // The file and the project command give the same log entry, because both save the window's
        // current file, here project.vtp.
        EXPECT_EQ(log, (CommandLog{"save " + dir.path() + "/project.vtp", "refresh"}));
    }
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(StandardCommands, NewProjectAsksOnlyWithAnOpenProjectThenOpensTheDialog) {
    const std::string asked = "Do you want to save before creating a New Project ?";
    answerDialogs(reject());
    run(newProject);
    EXPECT_EQ(dialogsShown, 0);
    // The dialog is open but nothing has been created yet, so the only trace of the command is the
    // refresh.
    EXPECT_EQ(log, CommandLog{"refresh"});
    std::vector<GUI_NewProjectWindow*> dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getName(), "Create a New Project");
    EXPECT_FALSE(dialogs[0]->isSaveAsMode());
    EXPECT_TRUE(dialogs[0]->isVisible());
    // Closed before the next run, since each later check expects exactly one project dialog among
    // main's children.
    dialogs[0]->close(false);

    main->setSavingFile("project.vtp");
    for (const char* button : {"Yes", "No"}) {
        dialogsShown = 0;
        answerDialogs(question("New Project", asked, button));
        run(newProject);
        EXPECT_EQ(dialogsShown, 1);
        // Yes adds a save ahead of the refresh and No does not; the dialog opens after either
        // answer.
        const CommandLog expected =
            std::string(button) == "Yes"
                ? CommandLog{"save " + dir.path() + "/project.vtp", "refresh"}
                : CommandLog{"refresh"};
        EXPECT_EQ(log, expected);
        dialogs = openDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        dialogs[0]->close(false);
    }
}

TEST_F(StandardCommands, LoadProjectLoadsTheChosenProjectFile) {
    const std::string path = dir.path() + "/";
    const std::string asked = "Do you want to save before Loading a Project ?";
    // The two chooser answers are built once and copied into the cases; they differ only in the
    // name, where an empty one cancels.
    const Answer choose =
        chooser(path, "Project File (*.vtp)", "Choose the Project File", dir.file("project.vtp"));
    const Answer cancel = chooser(path, "Project File (*.vtp)", "Choose the Project File", "");
    const struct {
        const char* name;
        const char* savingFile;
        std::vector<Answer> answers;
        CommandLog expected;
        const char* trace;
    } cases[] = {
        {"no project: no question",
         "",
         {choose},
         {"load " + path + "project.vtp", "refresh"},
         "load the project file \n"},
        {"Yes saves first",
         "open.vtp",
         {question("Load Project", asked, "Yes"), choose},
         {"save " + path + "open.vtp", "load " + path + "project.vtp", "refresh"},
         "load the project file \n"},
        {"No, cancelled",
         "open.vtp",
         {question("Load Project", asked, "No"), cancel},
         {"refresh"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main->setSavingPath(path);
        main->setSavingFile(c.savingFile);
        dialogsShown = 0;
        answerDialogsInTurn(c.answers);
        StdoutCapture out;
        out.start();
        run(loadProject);
        // The command prints its line only when a file was chosen, so the cancelled case expects
        // an empty capture. Capture stops right after the run, before other output can mix in.
        EXPECT_EQ(out.stop(), c.trace);
        // The number of answers doubles as the expected number of dialogs: 1 without a project, 2
        // with one.
        EXPECT_EQ(dialogsShown, static_cast<int>(c.answers.size()));
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(StandardCommands, SaveAsProjectOpensTheDialogInSaveAsMode) {
    // A project is open on purpose: unlike New Project, this command must show no question in that
    // state.
    main->setSavingFile("project.vtp");
    answerDialogs(reject());
    run(saveAsProject);
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(log, CommandLog{"refresh"});
    std::vector<GUI_NewProjectWindow*> dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getName(), "Save As Project");
    EXPECT_TRUE(dialogs[0]->isSaveAsMode());
    dialogs[0]->close(false);
}

TEST_F(StandardCommands, QuitClosesTheWindowWithoutRefresh) {
    main->show();
    run(quit);
    EXPECT_FALSE(main->isVisible());
    // Quit on the main window also drops its menu, which held the command that was running.
    EXPECT_EQ(main->getMenu(), nullptr);
    EXPECT_EQ(log, CommandLog{});

    // Any other window just closes and leaves its parent.
    main->show();
    // References to the child, its panel, its menu and the command are all given up here, so
    // main's link is the only thing holding the chain when Quit runs.
    GUI_ChildWindow* child = GUI_ChildWindow::New(*main, false);
    child->Delete();
    RefreshingMenu* childPanel = RefreshingMenu::New(*child, log);
    childPanel->Delete();
    GUI_RootMenu* file = GUI_RootMenu::New(*childPanel, "&File");
    file->Delete();
    GUI_Action* exit = GUI_ActionExit::New(child);
    file->addToActions(*exit);
    exit->Delete();
    child->show();
    // Read before the trigger, because the child is destroyed by it and can no longer be asked for
    // its number.
    const unsigned long id = child->getIdentityNumber();
    QPointer<QWidget> watch(child);
    exit->trigger();
    EXPECT_EQ(main->getChild(id), nullptr);
    EXPECT_TRUE(watch.isNull()); // nothing else held it
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(log, CommandLog{});
}

TEST_F(StandardCommands, WithoutAWindow) {
    // The panel leaves its window: the commands find none.
    panel->addReference(); // kept beyond the window's link
    main->resetMenu();
    // Only Load File shows dialogs here. Its Yes has no window to save, so nothing is logged for
    // it, and the chooser starts in the process's current folder.
    answerDialogsInTurn(
        {question("Load File", "Do you want to save before Loading a File ?", "Yes"),
         chooser(QDir::currentPath().toStdString() + "/", "File (*.xml)", "Load a New File",
                 dir.file("doc.xml"))});
    // Save As, New Project and Quit leave the log empty without a window, while the other three
    // still refresh the panel. Each expectation is specific to its command, so they can't be
    // merged into one rule.
    const struct {
        Make make;
        CommandLog expected;
    } cases[] = {
        {saveAsFile, {}},
        {newProject, {}},
        {saveFile, {"refresh"}},
        {quit, {}},
        {saveAsProject, {"refresh"}},
        {loadFile, {"refresh"}},
    };
    for (const auto& c : cases) {
        GUI_Action* action = c.make(nullptr);
        menu->addToActions(*action);
        action->Delete();
        log.clear();
        action->trigger();
        EXPECT_EQ(log, c.expected);
    }
    // Both dialogs belong to Load File, so Save As showed no chooser. The project commands opened
    // no dialog window either.
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_TRUE(openDialogs().empty());
    // Balances the addReference() at the start of the test.
    panel->Delete();
}
} // namespace
