// The project commands of the main menu end to end, as a user drives them: New Project through
// the new-project dialog, then Save As Project into another folder, which keeps the user's
// model and takes the run's result files along.
#include "VtgTest.h"

#include "PlotWindows.h"

#include "COM_Array.h"
#include "GUI_Action.h"
#include "GUI_Button.h"
#include "GUI_LineEdit.h"
#include "GUI_MenuPanel.h"
#include "GUI_NewProjectPanel.h"
#include "GUI_NewProjectWindow.h"
#include "GUI_RootMenu.h"
#include "GUI_TextEdit.h"
#include "GUI_TextWindow.h"
#include "TempDir.h"
#include "TestScreen.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"
#include "VTG_ProjectCommit.h"
#include "VT_1DProblem.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>

#include <cerrno>

#include <vector>

namespace {
class VtgProjectCommands : public VtgTest {
protected:
    GUI_Action* command(const char* menu, int position) {
        GUI_RootMenu* found = mainWindow()->getMenu()->getMenu(GUI_Object::translate(menu));
        return found != nullptr ? found->getAction(position) : nullptr;
    }
    /// Runs the command and finds the dialog it opens.
    GUI_NewProjectWindow* openProjectDialog(GUI_Action* action) {
        EXPECT_NE(action, nullptr);
        if (action == nullptr)
            return nullptr;
        action->trigger();
        std::vector<GUI_NewProjectWindow*> dialogs =
            childrenOf<GUI_NewProjectWindow>(*mainWindow());
        EXPECT_EQ(dialogs.size(), 1u);
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    static GUI_LineEdit& field(GUI_NewProjectWindow& dialog, unsigned char id) {
        return *dynamic_cast<GUI_LineEdit*>(
            dynamic_cast<GUI_NewProjectPanel*>(dialog.getPanel())->getComponent(id));
    }
    /// Sets the folder (a field that only the program and Browse fill), types the name over
    /// the proposed one and presses OK.
    static void fillAndConfirm(GUI_NewProjectWindow& dialog, const std::string& folder,
                               const std::string& name) {
        field(dialog, GUI_NewProjectPanel::COMPO_DIR).setValue(folder);
        GUI_LineEdit& edit = field(dialog, GUI_NewProjectPanel::COMPO_NAME);
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, QString::fromStdString(name));
        pressOk(dialog);
    }
    static void pressOk(GUI_NewProjectWindow& dialog) {
        dynamic_cast<GUI_Button*>(dynamic_cast<GUI_NewProjectPanel*>(dialog.getPanel())
                                      ->getComponent(GUI_NewProjectPanel::COMPO_OK))
            ->click();
        GUI_Object::releasePending();
    }
    /// Runs the command, fills the dialog it opens with folder and name, and presses OK.
    void runProjectDialog(GUI_Action* action, const std::string& folder, const std::string& name) {
        GUI_NewProjectWindow* dialog = openProjectDialog(action);
        ASSERT_NE(dialog, nullptr);
        fillAndConfirm(*dialog, folder, name);
    }
    /// The description window that Project Description shows (built on first use).
    GUI_TextWindow* description() {
        GUI_Action* action = command("&Edit", 1);
        EXPECT_TRUE(action != nullptr && action->instanceOf("VTG_ActionEditProject"));
        if (action == nullptr)
            return nullptr;
        action->trigger();
        std::vector<GUI_TextWindow*> open = childrenOf<GUI_TextWindow>(*mainWindow());
        return open.size() == 1 ? open[0] : nullptr;
    }
    static std::string text(GUI_TextWindow& window) {
        return window.getTextEdit()->toPlainText().toStdString();
    }
    /// Presses a key on widget, with the text it types.
    static void press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers,
                      const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(&widget, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(&widget, &up);
    }
    /// Types text on the keyboard into widget.
    static void typeInto(QWidget& widget, const std::string& text) {
        for (const QChar c : QString::fromStdString(text))
            press(widget, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
    /// Closes a window as its title bar does.
    static void closeByTitleBar(QWidget& window) {
        window.close();
        GUI_Object::releasePending();
    }
    static QStringList files(const std::string& folder) {
        return QDir(QString::fromStdString(folder)).entryList(QDir::Files, QDir::Name);
    }
    TempDir dir;
};

TEST_F(VtgProjectCommands, NewProjectThenSaveAsKeepTheModelAndTheResults) {
    startApplication();
    VTG_MainWindow& main = *mainWindow();
    const std::string folder = dir.path() + "/";
    runProjectDialog(command("&Project", 0), folder, "first");
    const std::string first = folder + "first/";
    EXPECT_EQ(main.getSavingPath(), first);
    EXPECT_EQ(main.getSavingFile(), "project.vtp");
    EXPECT_EQ(files(first),
              QStringList({"parameters.xml", "project.vtp", "savingPlotterWindows.txt"}));
    EXPECT_TRUE(command("&Project", 2)->isEnabled());
    EXPECT_TRUE(command("&Run", 0)->isEnabled());
    EXPECT_FALSE(command("&Visualize", 0)->isEnabled());

    auto* model = dynamic_cast<VT_1DProblem*>(app->getModel());
    ASSERT_NE(model, nullptr);
    model->setMaxTimeStepsNumber(321);
    const unsigned long modelId = model->getIdentityNumber();
    TempDir::write(first + "E_at_3.res", "0 1\n");

    runProjectDialog(command("&Project", 3), folder, "second");
    const std::string second = folder + "second/";
    EXPECT_EQ(main.getSavingPath(), second);
    ASSERT_NE(app->getModel(), nullptr);
    EXPECT_EQ(app->getModel()->getIdentityNumber(), modelId);
    EXPECT_EQ(files(second), QStringList({"E_at_3.res", "parameters.xml", "project.vtp",
                                          "savingPlotterWindows.txt"}));
    EXPECT_EQ(TempDir::read(second + "E_at_3.res"), "0 1\n");
    EXPECT_TRUE(command("&Visualize", 0)->isEnabled());

    // The moved project reloads with the model as the user left it.
    main.load(second + "project.vtp");
    model = dynamic_cast<VT_1DProblem*>(app->getModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getMaxTimeStepsNumber(), 321u);
}

TEST_F(VtgProjectCommands, SaveAsTakesTheDescriptionAlong) {
    startApplication();
    VTG_MainWindow& main = *mainWindow();
    const std::string folder = dir.path() + "/";
    runProjectDialog(command("&Project", 0), folder, "first");

    // The user writes the description, saves the project and closes the window.
    GUI_TextWindow* window = description();
    ASSERT_NE(window, nullptr);
    typeInto(*window->getTextEdit(), "Two-level medium");
    command("&Project", 2)->trigger();
    closeByTitleBar(*window);
    ASSERT_TRUE(childrenOf<GUI_TextWindow>(main).empty());

    const struct {
        const char* name;
        bool windowOpen;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"second", false, "", "Two-level medium"},
        {"third", true, ", pi pulse", "Two-level medium, pi pulse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.windowOpen) {
            window = description();
            ASSERT_NE(window, nullptr);
            press(*window->getTextEdit(), Qt::Key_End, Qt::ControlModifier);
            typeInto(*window->getTextEdit(), c.typed);
        }
        runProjectDialog(command("&Project", 3), folder, c.name);
        const std::string moved = folder + c.name + "/";
        ASSERT_EQ(main.getSavingPath(), moved);
        EXPECT_TRUE(files(moved).contains("projectDescription.txt"))
            << files(moved).join(" ").toStdString();
        // The moved project shows it, open or reopened, and after a reload.
        window = description();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(text(*window), c.expected);
        EXPECT_EQ(window->getSavingPath(), moved);
        main.load(moved + "project.vtp");
        GUI_Object::releasePending();
        window = description();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(text(*window), c.expected);
        closeByTitleBar(*window);
    }
    // The first project keeps its own description.
    main.load(folder + "first/project.vtp");
    window = description();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text(*window), "Two-level medium");
}

TEST_F(VtgProjectCommands, NewProjectJoinsAFolderGivenWithoutItsFinalSeparator) {
    startApplication();
    runProjectDialog(command("&Project", 0), dir.path(), "first");
    const std::string first = dir.path() + "/first/";
    EXPECT_EQ(mainWindow()->getSavingPath(), first);
    EXPECT_EQ(files(first),
              QStringList({"parameters.xml", "project.vtp", "savingPlotterWindows.txt"}));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.path() + "first")));
    // A run can write its results there.
    EXPECT_TRUE(command("&Run", 0)->isEnabled());
}

// At start no project is open: New Project proposes the working folder, and a name is still to
// be given.
TEST_F(VtgProjectCommands, AtStartNewProjectProposesTheWorkingFolderWithoutAName) {
    startApplication();
    ASSERT_TRUE(mainWindow()->getSavingFile().empty());
    GUI_NewProjectWindow* dialog = openProjectDialog(command("&Project", 0));
    ASSERT_NE(dialog, nullptr);
    TestScreen::snapshot(*dialog, "newProjectAtStart");
    EXPECT_EQ(field(*dialog, GUI_NewProjectPanel::COMPO_DIR).getValue(),
              QDir::currentPath().toStdString() + (QDir::currentPath() == "/" ? "" : "/"));
    EXPECT_EQ(field(*dialog, GUI_NewProjectPanel::COMPO_NAME).getValue(), "");
    dialog->close(false);
    GUI_Object::releasePending();
}

// A Save As whose save fails in the new folder (here its project file cannot take its name)
// says which file and why, in the user's language, leaves no folder behind and the project
// where it was, and the same name can be tried again in the dialog still open.
TEST_F(VtgProjectCommands, ASaveAsThatFailsLeavesNothingAndTheSameNameCanBeTriedAgain) {
    startApplication();
    VTG_MainWindow& main = *mainWindow();
    std::vector<std::string> messages;
    answerDialogs([&messages](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        // The question of New Project, whether to save first: no.
        if (box != nullptr && box->buttons().size() == 2) {
            clickButton(QString::fromStdString(GUI_Object::translate("No")))(dialog);
            return;
        }
        if (box != nullptr) {
            messages.push_back(box->text().toStdString());
            box->show();
            TestScreen::snapshot(*box, QString("saveAsFailure_%1").arg(messages.size()));
        }
        dialog.accept();
    });
    const std::string folder = dir.path() + "/";
    runProjectDialog(command("&Project", 0), folder, "first");
    const std::string first = folder + "first/";
    dynamic_cast<VT_1DProblem&>(*app->getModel()).setMaxTimeStepsNumber(321);
    const std::string results(200000, '7');
    TempDir::write(first + "E_at_3.res", results);
    const QStringList kept = files(first);

    struct HookGuard {
        ~HookGuard() { VTG_ProjectCommit::setStepHook(nullptr); }
    } guard;
    // A new project that cannot be saved leaves the open one, model included.
    const std::string broken = folder + "broken/";
    VTG_ProjectCommit::setStepHook([&broken](const std::string&, const std::string& to) {
        return to == broken + "project.vtp" ? EPERM : 0;
    });
    const unsigned long modelId = app->getModel()->getIdentityNumber();
    GUI_NewProjectWindow* creation = openProjectDialog(command("&Project", 0));
    ASSERT_NE(creation, nullptr);
    fillAndConfirm(*creation, folder, "broken");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(broken + "project.vtp"), std::string::npos) << messages[0];
    EXPECT_EQ(app->getModel()->getIdentityNumber(), modelId);
    EXPECT_EQ(main.getSavingPath(), first);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(broken)));
    dynamic_cast<GUI_Button*>(dynamic_cast<GUI_NewProjectPanel*>(creation->getPanel())
                                  ->getComponent(GUI_NewProjectPanel::COMPO_CANCEL))
        ->click();
    GUI_Object::releasePending();

    const std::string second = folder + "second/";
    VTG_ProjectCommit::setStepHook([&second](const std::string&, const std::string& to) {
        return to == second + "project.vtp" ? EPERM : 0;
    });
    GUI_NewProjectWindow* dialog = openProjectDialog(command("&Project", 3));
    ASSERT_NE(dialog, nullptr);
    for (const unsigned char lang : {0, 1}) {
        SCOPED_TRACE(int(lang));
        GUI_Object::setLang(lang);
        messages.clear();
        if (lang == 0)
            fillAndConfirm(*dialog, folder, "second");
        else
            pressOk(*dialog);
        ASSERT_EQ(messages.size(), 1u);
        for (const std::string& part :
             {second + "project.vtp", GUI_Object::translate("could not be saved"),
              GUI_Object::translate("Permission denied")})
            EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0];
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(second)));
        EXPECT_EQ(main.getSavingPath(), first);
        EXPECT_EQ(files(first), kept);
        ASSERT_EQ(childrenOf<GUI_NewProjectWindow>(main).size(), 1u);
        EXPECT_EQ(field(*dialog, GUI_NewProjectPanel::COMPO_NAME).getValue(), "second");
    }
    VTG_ProjectCommit::setStepHook(nullptr);
    messages.clear();
    pressOk(*dialog);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(main.getSavingPath(), second);
    EXPECT_TRUE(childrenOf<GUI_NewProjectWindow>(main).empty());
    EXPECT_EQ(files(second), QStringList({"E_at_3.res", "parameters.xml", "project.vtp",
                                          "savingPlotterWindows.txt"}));
    EXPECT_EQ(TempDir::read(second + "E_at_3.res"), results);
    main.load(second + "project.vtp");
    EXPECT_EQ(dynamic_cast<VT_1DProblem&>(*app->getModel()).getMaxTimeStepsNumber(), 321u);
}
} // namespace
