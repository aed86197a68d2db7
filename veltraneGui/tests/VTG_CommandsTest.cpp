// Tests of the main menu's window commands: one window per command, found again by its id,
// rebuilt once closed, placed below the main window (the help browser as wide as it and 700
// high); About shows its box every time and opens nothing, in the user's language, naming the
// menus as they read.
#include "VtgTest.h"

#include "DICO_Dictionary.h"
#include "GUI_Action.h"
#include "GUI_Application.h"
#include "GUI_BrowserEdit.h"
#include "GUI_BrowserWindow.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootMenu.h"
#include "GUI_TextEdit.h"
#include "GUI_TextWindow.h"
#include "TempDir.h"
#include "TestScreen.h"
#include "TestWindows.h"
#include "VTG_ActionEditProject.h"
#include "VTG_ActionHelp.h"
#include "VTG_ActionVisualize.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace {
using VtgCommands = VtgTest;

// Each command with a stand-in window, so that the single-window pattern is seen at work.
template <class Command> class Opening : public Command {
public:
    // Returns a raw pointer that its creator must release with Delete(), as checkSingleWindow()
    // does at its end. The arguments go unchanged to the constructor inherited from Command.
    template <class... Args> static Opening* New(Args&&... args) {
        return new Opening(std::forward<Args>(args)...);
    }
    // Counts the calls of newWindow(), which tells a window shown again (count unchanged) from one
    // built anew (count up by one).
    int built = 0;

protected:
    using Command::Command;
    GUI_ChildWindow* newWindow(GUI_ParentWindow& parent) override {
        ++built;
        return TextFileWindow::New(parent, "GUI_ChildWindow");
    }
};

// Runs one command three times: with no window, with its window hidden, and with its window
// closed. The build count must read 1, 1, then 2. The main window must have no child on entry, and
// has none left on return, so calls can follow one another on the same main window.
template <class Command, class... Args>
void checkSingleWindow(VTG_MainWindow& main, const QSize& size, Args&&... args) {
    GUI_RootMenu* menu = GUI_RootMenu::New(*main.getMenu(), "Test");
    auto* command = Opening<Command>::New(main, std::forward<Args>(args)...);
    menu->addToActions(*command);

    command->toDo();
    // A failed ASSERT leaves only this function, not the test that called it, so the checks of the
    // next commands still run.
    ASSERT_EQ(command->built, 1);
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    main.getChildren(*children);
    ASSERT_EQ(children->size(), 1u);
    GUI_ChildWindow* window = children->get(0);
    // The array is just a list filled by getChildren(). Its release does not end the window, which
    // the main window still holds and which is used below.
    children->Delete();
    EXPECT_TRUE(window->isVisible());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a main window at y 0
    // and 100 high has its bottom at 99, and the child starts at 100.
    EXPECT_EQ(window->pos(), QPoint(0, main.geometry().bottom() + 1));
    // A default QSize() is -1 by -1 and so not valid: the callers pass it for commands whose
    // window size is not checked.
    if (size.isValid()) {
        // As asked, or smaller where the screen ends before.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(window->width(), std::min(size.width(), area.width() - 8));
        // On a screen area of 1280 by 800 from the origin with the window at y 100, a height of
        // 700 is cut to 799 - 100 - 33 = 666, while a width of 800 stays, being under 1272.
        EXPECT_EQ(window->height(), std::min(size.height(), area.bottom() - window->y() - 33));
    }

    // Shown again, not rebuilt, while it is open.
    window->hide();
    command->toDo();
    EXPECT_EQ(command->built, 1);
    EXPECT_TRUE(window->isVisible());

    // Rebuilt once the user has closed it.
    window->close(false);
    command->toDo();
    EXPECT_EQ(command->built, 2);

    command->Delete();
    // The menu leaves the main menu before its own release, so that the main menu is not left
    // listing a menu that is gone.
    main.getMenu()->removeFromMenus(*menu);
    menu->Delete();
    // Closes the second window built above; otherwise the next call would find two children where
    // it asserts one.
    main.closeChildrenWindow();
}

TEST_F(VtgCommands, EachCommandKeepsOneWindow) {
    startApplication();
    VTG_MainWindow& main = *mainWindow();
    checkSingleWindow<VTG_ActionEditProject>(main, QSize());
    checkSingleWindow<VTG_ActionVisualize>(main, QSize());
    // The help browser takes the main window's width, 800 while it keeps its first size.
    checkSingleWindow<VTG_ActionHelp>(main, QSize(800, 700), VTG_ActionHelp::MANUAL_TYPE);
}

TEST_F(VtgCommands, LabelsTypesAndIds) {
    startApplication();
    VTG_ActionEditProject* edit = VTG_ActionEditProject::New();
    VTG_ActionVisualize* visualize = VTG_ActionVisualize::New();
    VTG_ActionHelp* manual = VTG_ActionHelp::New(VTG_ActionHelp::MANUAL_TYPE);
    VTG_ActionHelp* about = VTG_ActionHelp::New(VTG_ActionHelp::ABOUT_TYPE);
    // A type that is neither the manual nor the about box, to reach the fallback label.
    VTG_ActionHelp* other = VTG_ActionHelp::New(7);
    EXPECT_TRUE(edit->instanceOf("VTG_ActionEditProject"));
    EXPECT_TRUE(visualize->instanceOf("VTG_ActionVisualize"));
    EXPECT_TRUE(manual->instanceOf("VTG_ActionHelp"));
    EXPECT_EQ(edit->getLabel(), GUI_Object::translate("Project Description"));
    EXPECT_EQ(visualize->getLabel(), GUI_Object::translate("&Visualize"));
    EXPECT_EQ(manual->getLabel(), GUI_Object::translate("Manual"));
    EXPECT_EQ(about->getLabel(), GUI_Object::translate("About"));
    EXPECT_EQ(other->getLabel(), "Action"); // no label of its own
    // An id of 0 stands for no window opened yet.
    EXPECT_EQ(edit->getProjectWinId(), 0u);
    EXPECT_EQ(visualize->getVisualizationWinId(), 0u);
    EXPECT_EQ(manual->getHelpWinId(), 0u);
    // Without a window only the menus would be refreshed: nothing opens, nothing fails.
    for (GUI_Action* command : std::initializer_list<GUI_Action*>{edit, visualize, manual}) {
        // About is left out of this list because it would show its box. The list names GUI_Action*
        // as its element type since the three pointers have different types, from which none could
        // be deduced.
        command->toDo();
        command->Delete();
    }
    about->Delete();
    other->Delete();
}

TEST_F(VtgCommands, AboutShowsTheAboutTextEveryTimeAndOpensNoWindow) {
    TempDir dir;
    TempDir::write(dir.file("about.txt"), "Veltrane about text");
    startApplication();
    GUI_Application::DOC_PATH = dir.path() + "/";
    std::vector<std::string> shown;
    answerDialogs([&shown](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            shown.push_back(box->text().toStdString());
        dialog.reject();
    });
    VTG_MainWindow& main = *mainWindow();
    GUI_RootMenu* help = main.getMenu()->getMenu(GUI_Object::translate("&Help"));
    auto* about = dynamic_cast<VTG_ActionHelp*>(help->getAction(1));
    ASSERT_NE(about, nullptr);
    about->toDo();
    about->toDo();
    // One comparison checks both the number of boxes and the text of each: a command that showed
    // its box once would give a vector of one.
    EXPECT_EQ(shown, std::vector<std::string>(2, "Veltrane about text"));
    EXPECT_EQ(about->getHelpWinId(), 0u);
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    main.getChildren(*children);
    EXPECT_EQ(children->size(), 0u);
    children->Delete();
}

class AboutBox : public VtgTest, public ::testing::WithParamInterface<unsigned char> {};

TEST_P(AboutBox, IsInTheUsersLanguageWrapsByItselfAndNamesTheMenusAsTheyRead) {
    const TestScreen screen(1280, 800);
    // Set before the application starts, so that the menus read below are in the language under
    // test.
    GUI_Object::setLang(GetParam());
    startApplication();
    GUI_Application::DOC_PATH = dataRoot() + "/doc/Veltrane/com/ovr/veltraneGui/html/";
    std::string text;
    bool wraps = false;
    int width = 0;
    answerDialogs([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        // A message box fits its size to its text when it is shown, so its width is read only
        // after this.
        box->show();
        text = box->text().toStdString();
        // This is the object name Qt gives the label holding the text. If it is not found, wraps
        // stays false and the check below fails.
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
            wraps = label->wordWrap();
        width = box->frameGeometry().width();
        TestScreen::snapshot(*box,
                             GetParam() == DICO_Dictionary::LANG_FR ? "about-fr" : "about-en");
        dialog.reject();
    });
    // Looked up by its untranslated key, which is the same in both languages.
    GUI_RootMenu* help = mainWindow()->getMenu()->getMenuByKey("&Help");
    ASSERT_NE(help, nullptr);
    GUI_Action* about = help->getAction(1);
    ASSERT_NE(about, nullptr);
    about->trigger();

    // The menus as the menu bar shows them, without their mnemonic.
    const std::string path =
        GUI_Object::toTString(GUI_Object::removeFirstAmpersand(help->title())) + " > " +
        GUI_Object::toTString(GUI_Object::removeFirstAmpersand(help->getAction(0)->text()));
    // The path is first compared with fixed words, then sought in the box, so the text must follow
    // the menus if they are renamed.
    EXPECT_EQ(path, GetParam() == DICO_Dictionary::LANG_FR ? "Aide > Manuel" : "Help > Manual");
    EXPECT_NE(text.find(path), std::string::npos) << text;
    // A brace left over would mean a placeholder shown to the user unfilled.
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    EXPECT_TRUE(text.starts_with("Veltrane\n\n")) << text;
    // A paragraph is one line, which the box wraps to its width.
    std::string lines = text;
    // Paragraph breaks are taken out in pairs, so any newline left is a break inside a paragraph:
    // "A\n\nB\nC" becomes "AB\nC" and fails.
    for (std::size_t at = lines.find("\n\n"); at != std::string::npos; at = lines.find("\n\n"))
        lines.erase(at, 2);
    EXPECT_EQ(lines.find('\n'), std::string::npos) << text;
    EXPECT_TRUE(wraps);
    EXPECT_LT(width, 800);
    if (GetParam() == DICO_Dictionary::LANG_FR) {
        EXPECT_NE(text.find("Veltrane simule des impulsions lumineuses"), std::string::npos)
            << text;
    }
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, AboutBox,
                         ::testing::Values(DICO_Dictionary::LANG_EN, DICO_Dictionary::LANG_FR),
                         [](const ::testing::TestParamInfo<unsigned char>& info) {
                             // Names the two runs in the test report, which would otherwise be
                             // numbered.
                             return std::string(info.param == DICO_Dictionary::LANG_FR ? "French"
                                                                                       : "English");
                         });
} // namespace

namespace {
class VtgDescription : public VtgTest {
protected:
    // The order matters: the main window exists only once the application has started, and the
    // project needs it to be created in the folder.
    void SetUp() override {
        VtgTest::SetUp();
        startApplication();
        main = mainWindow();
        main->createFile(dir.path() + "/", "project.vtp");
    }
    // Goes through the Edit menu's own command, then finds the window by the id the command keeps.
    // It returns null if that child is not a text window, so callers assert on it. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    GUI_TextWindow* open() {
        GUI_RootMenu* edit = main->getMenu()->getMenu(GUI_Object::translate("&Edit"));
        auto* command = dynamic_cast<VTG_ActionEditProject*>(edit->getAction(1));
        EXPECT_NE(command, nullptr);
        command->toDo();
        return dynamic_cast<GUI_TextWindow*>(main->getChild(command->getProjectWinId()));
    }
    static std::string text(GUI_TextWindow& window) {
        return window.getTextEdit()->toPlainText().toStdString();
    }

    TempDir dir;
    VTG_MainWindow* main = nullptr;
};

TEST_F(VtgDescription, OpensEmptyOnANewProjectBoundToItsFolder) {
    GUI_TextWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->instanceOf("GUI_TextWindow"));
    EXPECT_TRUE(window->isEditable());
    EXPECT_EQ(window->getName(), GUI_Object::translate("Project Description"));
    EXPECT_EQ(window->getSavingPath(), dir.path() + "/");
    EXPECT_EQ(window->getSavingFile(), "projectDescription.txt");
    EXPECT_EQ(text(*window), "");
    EXPECT_EQ(window->pos(), QPoint(0, main->geometry().bottom() + 1));
}

TEST_F(VtgDescription, KeptAcrossSaveLoadAndSaveAs) {
    GUI_TextWindow* window = open();
    ASSERT_NE(window, nullptr);
    window->getTextEdit()->setPlainText("Two-level medium, pi pulse.");
    main->save();
    // Searched for rather than compared whole, so whatever the file holds around the words does
    // not matter.
    EXPECT_NE(TempDir::read(dir.file("projectDescription.txt")).find("Two-level medium, pi pulse."),
              std::string::npos);

    // A load closes the window; the next one shows the stored text, and saving keeps it.
    const unsigned long firstId = window->getIdentityNumber();
    main->load(dir.path() + "/project.vtp");
    EXPECT_EQ(main->getChild(firstId), nullptr);
    window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text(*window), "Two-level medium, pi pulse.");
    // Saved without any edit, to show that a description just read back is not lost or emptied.
    main->save();
    EXPECT_NE(TempDir::read(dir.file("projectDescription.txt")).find("Two-level medium, pi pulse."),
              std::string::npos);

    // Save As: the description lands in the new folder and later saves go there.
    TempDir target;
    main->saveAs(target.path() + "/", "project.vtp");
    EXPECT_NE(TempDir::read(target.file("projectDescription.txt")).find("pi pulse"),
              std::string::npos);
    // The window open before Save As is edited without being reopened, so it must itself have
    // moved to the new folder.
    window->getTextEdit()->setPlainText("Changed after the move.");
    main->save();
    EXPECT_NE(TempDir::read(target.file("projectDescription.txt")).find("Changed after the move."),
              std::string::npos);
    // The old folder still holds the first text, so the later save did not reach it.
    EXPECT_NE(TempDir::read(dir.file("projectDescription.txt")).find("pi pulse"),
              std::string::npos);
}
} // namespace

namespace {
using VtgManual = VtgTest;

TEST_F(VtgManual, OpensTheManualIndexBelowTheMainWindowOnce) {
    TempDir dir;
    TempDir::write(dir.file("index.html"), "<html><body><h1>Veltrane manual</h1></body></html>");
    startApplication();
    GUI_Application::DOC_PATH = dir.path() + "/";
    GUI_Application::DOC_FILE = "index.html";
    VTG_MainWindow& main = *mainWindow();
    GUI_RootMenu* help = main.getMenu()->getMenu(GUI_Object::translate("&Help"));
    auto* manual = dynamic_cast<VTG_ActionHelp*>(help->getAction(0));
    ASSERT_NE(manual, nullptr);
    manual->toDo();
    auto* browser = dynamic_cast<GUI_BrowserWindow*>(main.getChild(manual->getHelpWinId()));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->pos(), QPoint(0, main.geometry().bottom() + 1));
    // As wide as the main window and 700 high, or as much as the screen leaves below it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(browser->width(), std::min(main.geometry().width(), area.width() - 8));
    EXPECT_EQ(browser->height(), std::min(700, area.bottom() - browser->y() - 33));
    ASSERT_NE(browser->getBrowserEdit(), nullptr);
    EXPECT_EQ(browser->getBrowserEdit()->getContext(), dir.file("index.html"));
    // indexOf() gives -1 when the words are absent. Finding the heading shows that the page was
    // read, not merely named as the context.
    EXPECT_NE(browser->getBrowserEdit()->toPlainText().indexOf("Veltrane manual"), -1);
    const unsigned long id = manual->getHelpWinId();
    manual->toDo();
    // The same id after a second run means the same window was used again.
    EXPECT_EQ(manual->getHelpWinId(), id);
}
} // namespace
