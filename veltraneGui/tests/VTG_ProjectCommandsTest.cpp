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
#include "VTG_Application.h"
#include "VTG_MainWindow.h"
#include "VT_1DProblem.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>

#include <vector>

namespace {
class VtgProjectCommands : public VtgTest {
protected:
    GUI_Action* command(const char* menu, int position) {
        GUI_RootMenu* found = mainWindow()->getMenu()->getMenu(GUI_Object::translate(menu));
        return found != nullptr ? found->getAction(position) : nullptr;
    }
    /// Runs the command, fills the dialog it opens with folder and name, and presses OK.
    void runProjectDialog(GUI_Action* action, const std::string& folder, const std::string& name) {
        ASSERT_NE(action, nullptr);
        action->trigger();
        COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
        mainWindow()->getChildren(*children);
        GUI_NewProjectWindow* dialog = nullptr;
        for (unsigned long i = 0; i < children->size(); ++i)
            if (auto* found = dynamic_cast<GUI_NewProjectWindow*>(children->get(i)))
                dialog = found;
        children->Delete();
        ASSERT_NE(dialog, nullptr);
        auto* panel = dynamic_cast<GUI_NewProjectPanel*>(dialog->getPanel());
        ASSERT_NE(panel, nullptr);
        dynamic_cast<GUI_LineEdit*>(panel->getComponent(GUI_NewProjectPanel::COMPO_DIR))
            ->setValue(folder);
        dynamic_cast<GUI_LineEdit*>(panel->getComponent(GUI_NewProjectPanel::COMPO_NAME))
            ->setValue(name);
        dynamic_cast<GUI_Button*>(panel->getComponent(GUI_NewProjectPanel::COMPO_OK))->click();
        GUI_Object::releasePending();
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
} // namespace
