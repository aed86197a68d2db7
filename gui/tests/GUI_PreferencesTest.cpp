// Tests of the preferences editor: the command's label and its one window per command placed
// below the main window, the form's labels, ids and cells, every click writing the preferences
// file, the folder choosers, the language switch, the font dialog, and older font descriptions.
#include "CommandTestWindows.h"
#include "GuiTest.h"

#include "DICO_Dictionary.h"
#include "GUI_ActionEditPreferences.h"
#include "GUI_Application.h"
#include "GUI_Component.h"
#include "GUI_FontDescription.h"
#include "GUI_GridLayout.h"
#include "GUI_LineEdit.h"
#include "GUI_PreferencesRootPanel.h"
#include "GUI_PreferencesWindow.h"
#include "GUI_RadioButton.h"
#include "GUI_RootMenu.h"
#include "GUI_RootVBoxLayout.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>

#include <csignal>
#include <sys/resource.h>

namespace {
using Panel = GUI_PreferencesRootPanel;

// Gives each test a main window whose Edit menu holds the preferences command, English texts, no
// chosen font and a preferences file in a temporary folder. The tests then work through the menu
// and the form's buttons, and check the class-wide values, the components and the file.
class Preferences : public GuiTest {
protected:
    void SetUp() override {
        // Must come first: app belongs to the base fixture and is used below.
        GuiTest::SetUp();
        GUI_Object::setLang(DICO_Dictionary::LANG_EN);
        GUI_Object::setFontName("");
        // By default a dialog counts as a failure, and it is rejected so that the test goes on
        // instead of waiting for a user. A test that expects dialogs replaces this with its own
        // answerer.
        answerDialogs([](QDialog& dialog) {
            ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
            dialog.reject();
        });
        main = LoggingMainWindow::New(log);
        main->setGeometry(40, 30, 600, 400);
        app->setMainWindow(*main);
        StdoutCapture quiet; // the missing file's message
        quiet.start();
        // The folder is new, so there is nothing to read yet, but the load also tells the
        // application which file later saves have to write.
        app->loadPreferences(preferencesFile);
        quiet.stop();
        RefreshingMenu* panel = RefreshingMenu::New(*main, log);
        menu = GUI_RootMenu::New(*panel, "&Edit");
        // menu, and command further down, keep plain pointers after their references are given up.
        // They stay valid because the menu belongs to the main window's tree and holds the
        // command, so tests must not delete them.
        menu->Delete();
        panel->Delete();
        // New takes a window by reference or by pointer; the cast picks the form with a pointer to
        // a parent window.
        command = GUI_ActionEditPreferences::New(static_cast<GUI_ParentWindow*>(main));
        menu->addToActions(*command);
        command->Delete();
    }
    void TearDown() override {
        // Windows closed during the test are only marked for release. They have to go while the
        // main window and the application still exist, hence before the other steps.
        GUI_Object::releasePending();
        app->resetMainWindow();
        main->Delete();
        GuiTest::TearDown();
    }

    /// The command's window, opened from the menu as the user does.
    GUI_PreferencesWindow* open() {
        command->trigger();
        // The lookup uses the identity number noted by the command, so the result is null when no
        // window was opened or when it has left the main window's children.
        return dynamic_cast<GUI_PreferencesWindow*>(main->getChild(command->getPreferencesWinId()));
    }
    // Runs the command each time, so it brings back the open window or builds a new one. The
    // result may be null and is checked by the callers before use.
    Panel* form() {
        GUI_PreferencesWindow* window = open();
        return window != nullptr ? dynamic_cast<Panel*>(window->getPanel()) : nullptr;
    }
    // The cast goes sideways from the component to its widget side; an id without a component, or
    // a component that is no widget, gives null.
    static QWidget* widget(Panel& panel, unsigned char id) {
        return dynamic_cast<QWidget*>(panel.getComponent(id));
    }
    // click() on a Qt button runs the connected code before it returns, so a test may check the
    // effects on the next line. The ASSERT leaves only this helper: after a missing button the
    // calling test carries on, with the failure recorded.
    static void click(Panel& panel, unsigned char id) {
        auto* button = qobject_cast<QAbstractButton*>(widget(panel, id));
        ASSERT_NE(button, nullptr) << int(id);
        button->click();
    }
    // The marker for a missing component differs from an empty value, so a wrong id cannot pass
    // for a field that shows nothing.
    static std::string shown(Panel& panel, unsigned char id) {
        auto* component = dynamic_cast<GUI_ActionComponent*>(panel.getComponent(id));
        return component != nullptr ? component->getValue() : "<none>";
    }
    /// A folder chooser that checks its name, caption and start folder, then picks folder
    /// (or cancels for an empty one).
    static std::function<void(QDialog&)> folderChooser(const std::string& title,
                                                       const std::string& caption,
                                                       const std::string& start,
                                                       const std::string& folder) {
        // Captures by value, as the function is called later, when the strings passed in may be
        // gone.
        return [=](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->objectName().toStdString(), title);
            EXPECT_EQ(files->windowTitle().toStdString(), caption);
            EXPECT_EQ(files->fileMode(), QFileDialog::Directory);
            // Compared in canonical form, so a symbolic link in the temporary folder's path or a
            // slash at the end makes no difference. The start folder must exist, since Qt gives an
            // empty canonical path for a missing one.
            EXPECT_EQ(QFileInfo(files->directory().absolutePath()).canonicalFilePath(),
                      QFileInfo(QString::fromStdString(start)).canonicalFilePath());
            if (folder.empty())
                dialog.reject();
            else
                chooseFile(QString::fromStdString(folder))(dialog);
        };
    }
    // The form in which a chosen folder is expected to be stored: links resolved and one slash at
    // the end. The folder must exist, otherwise only the slash would be left.
    static std::string canonicalFolder(const std::string& folder) {
        return QFileInfo(QString::fromStdString(folder)).canonicalFilePath().toStdString() + "/";
    }
    /// The preferences file read back into the class-wide values.
    void reload() {
        StdoutCapture quiet;
        quiet.start();
        app->loadPreferences(preferencesFile);
        quiet.stop();
    }

    // Has to stay above preferencesFile: members are initialised in the order of their
    // declaration, and the file name is built from this folder.
    TempDir dir;
    std::string preferencesFile = dir.file("preferences.xml");
    // The main window and the menu panel are given this log to write to; as a member of the
    // fixture it outlives both, which go in TearDown.
    CommandLog log;
    LoggingMainWindow* main = nullptr;
    GUI_RootMenu* menu = nullptr;
    GUI_ActionEditPreferences* command = nullptr;
};

// ------------------------------------------------------------------------------ command

TEST_F(Preferences, CommandShowsItsKeyWithMnemonicFAndCtrlF) {
    // A dictionary that holds none of the keys: every text is its key.
    const std::string empty = dir.file("empty.xml");
    // A readable dictionary without words replaces the loaded one. A path to no file would not do
    // here, since the words already loaded would be kept.
    DICO_Dictionary* none = DICO_Dictionary::New(DICO_Dictionary::LANG_EN);
    none->save(empty);
    none->Delete();
    GUI_Object::setDictionaryFile(empty);

    GUI_ActionEditPreferences* own = GUI_ActionEditPreferences::New(*main);
    // The ampersand marks the F that follows it as the mnemonic; getText returns the same text
    // without the mark.
    EXPECT_EQ(own->getMenuText(), "Pré&férences");
    EXPECT_EQ(own->getText(), "Préférences");
    EXPECT_EQ(own->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_TRUE(own->instanceOf("GUI_Action"));
    EXPECT_TRUE(own->instanceOf("GUI_ActionEditPreferences"));
    // 0 means that this command has not opened a window yet.
    EXPECT_EQ(own->getPreferencesWinId(), 0u);
    EXPECT_FALSE(own->isCheckable());
    EXPECT_TRUE(own->icon().isNull());
    own->Delete();

    GUI_ActionEditPreferences* windowless =
        GUI_ActionEditPreferences::New(static_cast<GUI_ParentWindow*>(nullptr));
    EXPECT_EQ(windowless->getMenuText(), "Pré&férences");
    // The shortcut depends on having a window: without one the label is the same but no key is
    // bound.
    EXPECT_TRUE(windowless->shortcut().isEmpty());
    windowless->Delete();

    // The fixture's command was made before the dictionary was changed, but its window is built
    // only now, so the title is the bare key.
    Panel* panel = form();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getWindow()->windowTitle().toStdString(), "Preferences Window");
}

TEST_F(Preferences, CommandIsTranslatedWithTheSameMnemonic) {
    GUI_ActionEditPreferences* english = GUI_ActionEditPreferences::New(*main);
    // The key is itself written in French, so in English a real translation takes place. The mark
    // sits before the first f in both languages, which keeps Ctrl+F fitting the label.
    EXPECT_EQ(english->getMenuText(), "Pre&ferences");
    EXPECT_EQ(english->shortcut(), QKeySequence("Ctrl+F"));
    english->Delete();
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    GUI_ActionEditPreferences* french = GUI_ActionEditPreferences::New(*main);
    EXPECT_EQ(french->getMenuText(), "Pré&férences");
    EXPECT_EQ(french->shortcut(), QKeySequence("Ctrl+F"));
    french->Delete();
}

TEST_F(Preferences, CommandKeepsOneWindowBelowTheMainWindowAndBuildsANewOneAfterOk) {
    GUI_PreferencesWindow* first = open();
    ASSERT_NE(first, nullptr);
    const unsigned long firstId = command->getPreferencesWinId();
    EXPECT_EQ(firstId, first->getIdentityNumber());
    EXPECT_TRUE(first->isVisible());
    // QRect::bottom() is top plus height minus 1. With the geometry from SetUp, top 30 and height
    // 400, it is 429, so the window starts at 430, the first row below the main window.
    EXPECT_EQ(first->pos(), QPoint(0, main->geometry().bottom() + 1));
    EXPECT_EQ(first->size(), QSize(500, 250));
    EXPECT_EQ(first->getParent(), main);
    EXPECT_EQ(first->menuWidget(), nullptr);
    EXPECT_TRUE(first->findChildren<QToolBar*>().isEmpty());
    // Running the command from its menu refreshes that menu exactly once.
    EXPECT_EQ(log, CommandLog{"refresh"});

    // Hidden meanwhile, run again: the same window comes back.
    first->hide();
    EXPECT_EQ(open(), first);
    EXPECT_TRUE(first->isVisible());
    // An unchanged number shows that the hidden window was reused and no second one was built and
    // noted.
    EXPECT_EQ(command->getPreferencesWinId(), firstId);
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    main->getChildren(*children);
    EXPECT_EQ(children->size(), 1u);
    // A reference left in the array would keep the window alive past releasePending(), and the
    // check for its end below would fail.
    children->setSize(0); // the array holds what it lists

    // Ok closes it inside its own click; the window goes once the event loop is back.
    QPointer<QWidget> closing = first;
    click(*dynamic_cast<Panel*>(first->getPanel()), Panel::COMPO_OK);
    // The window leaves the list of children at once, so the command can no longer find it, while
    // the object itself must outlive the click that runs in one of its own buttons.
    EXPECT_EQ(main->getChild(firstId), nullptr);
    EXPECT_FALSE(closing.isNull());
    GUI_Object::releasePending();
    EXPECT_TRUE(closing.isNull());

    // Moved so that the second window's place has to be worked out from the current geometry; a
    // place remembered from the first would be wrong.
    main->move(10, 60);
    GUI_PreferencesWindow* second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(command->getPreferencesWinId(), firstId);
    EXPECT_EQ(second->pos(), QPoint(0, main->geometry().bottom() + 1));

    // Closed from its title bar, it leaves the main window's children too.
    second->QWidget::close();
    GUI_Object::releasePending();
    main->getChildren(*children);
    EXPECT_EQ(children->size(), 0u);
    EXPECT_NE(open(), nullptr);
    children->Delete();
}

TEST_F(Preferences, CommandWithoutAWindowOnlyRefreshesTheMenus) {
    GUI_ActionEditPreferences* loose = GUI_ActionEditPreferences::New();
    // The refresh goes through the menu that holds the command. First there is none, then a
    // detached one; neither run may fail or open a window.
    loose->trigger(); // in no menu: nothing at all
    GUI_RootMenu* detached = GUI_RootMenu::New();
    detached->addToActions(*loose);
    loose->trigger();
    EXPECT_EQ(loose->getPreferencesWinId(), 0u);
    loose->Delete();
    detached->Delete();
    // The log is written by the main window's menu panel, which does not hold this command and
    // must not be refreshed by it.
    EXPECT_TRUE(log.empty());
}

// ------------------------------------------------------------------------------ the form

TEST_F(Preferences, FormPlacesEachComponentInItsCellUnderItsId) {
    Panel* panel = form();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->instanceOf("GUI_PreferencesRootPanel"));
    auto* grid = panel->findChild<GUI_GridLayout*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->spacing(), 12);
    const auto cellOf = [&](QWidget* w) {
        int row = -1, col = -1, rows = 0, cols = 0;
        const int index = grid->indexOf(w);
        // A widget outside the grid has index -1 and keeps the pair -1, -1, which matches no
        // expected cell.
        if (index >= 0)
            grid->getItemPosition(index, &row, &col, &rows, &cols);
        return std::pair{row, col};
    };
    // Checks for an empty cell and for a widget that is no label, so either shows up as a readable
    // mismatch instead of a crash.
    const auto labelAt = [&](int row) {
        QLayoutItem* item = grid->itemAtPosition(row, 0);
        auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return label != nullptr ? label->text().toStdString() : std::string("<none>");
    };
    struct Row {
        int row;
        const char* label;
        unsigned char field;
        unsigned char button;
    };
    // Label, field and button stand in columns 0, 1 and 2. Row 1 is left out because it holds the
    // language button alone, checked after the loop.
    for (const Row& r :
         {Row{0, "Dictionary Path", Panel::COMPO_DICO_PATH_LE, Panel::COMPO_DICO_PATH_BUT},
          Row{2, "Working Path", Panel::COMPO_WORK_PATH_LE, Panel::COMPO_WORK_PATH_BUT},
          Row{3, "Icons Path", Panel::COMPO_ICON_PATH_LE, Panel::COMPO_ICON_PATH_BUT},
          Row{4, "Document Path", Panel::COMPO_DOCU_PATH_LE, Panel::COMPO_DOCU_PATH_BUT},
          Row{5, "Font Style", Panel::COMPO_FONT_LE, Panel::COMPO_FONT_BUT}}) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(labelAt(r.row), r.label);
        auto* field = dynamic_cast<GUI_LineEdit*>(panel->getComponent(r.field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(cellOf(field), std::pair(r.row, 1));
        // Shown only: no typing, no focus.
        EXPECT_FALSE(field->isEnabled());
        auto* button = qobject_cast<QAbstractButton*>(widget(*panel, r.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(cellOf(button), std::pair(r.row, 2));
        EXPECT_EQ(button->text(), "...");
    }
    auto* french = qobject_cast<QAbstractButton*>(widget(*panel, Panel::COMPO_LANG_BUT));
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->text(), "Français");
    EXPECT_EQ(cellOf(french), std::pair(1, 1));
    EXPECT_EQ(grid->itemAtPosition(1, 0), nullptr);
    EXPECT_EQ(grid->itemAtPosition(1, 2), nullptr);
    // These ids belong to no component of the form, and the lookup has to say so with null.
    for (unsigned char unused : {7, 8, 9})
        EXPECT_EQ(panel->getComponent(unused), nullptr);

    // Ok sits below the grid, between two expanding spacers.
    auto* ok = qobject_cast<QAbstractButton*>(widget(*panel, Panel::COMPO_OK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_EQ(grid->indexOf(ok), -1);
    // The main layout is a framework object and a Qt box layout at once, so a cast across is
    // enough to inspect it with Qt's functions.
    auto* column = dynamic_cast<QBoxLayout*>(panel->getMainLayout());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->direction(), QBoxLayout::TopToBottom);
    ASSERT_EQ(column->count(), 2);
    EXPECT_EQ(column->itemAt(0)->layout(), grid);
    auto* row = qobject_cast<QBoxLayout*>(column->itemAt(1)->layout());
    ASSERT_NE(row, nullptr);
    // Spacer, button, spacer: the two share the free width, which keeps the button in the middle
    // when the window is resized.
    ASSERT_EQ(row->count(), 3);
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), ok);
    EXPECT_NE(row->itemAt(2)->spacerItem(), nullptr);
}

TEST_F(Preferences, FormShowsTheCurrentValuesAndDefaultFontForAnEmptyFont) {
    GUI_Application::TRANSLATOR_PATH = "/data/linguist/";
    GUI_Application::WORKING_PATH = "/work/";
    GUI_Action::ICONS_PATH = "/data/icons/";
    GUI_Application::DOC_PATH = "/data/doc/";
    Panel* panel = form();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shown(*panel, Panel::COMPO_DICO_PATH_LE), "/data/linguist/");
    EXPECT_EQ(shown(*panel, Panel::COMPO_WORK_PATH_LE), "/work/");
    EXPECT_EQ(shown(*panel, Panel::COMPO_ICON_PATH_LE), "/data/icons/");
    EXPECT_EQ(shown(*panel, Panel::COMPO_DOCU_PATH_LE), "/data/doc/");
    // The language button reports its state as a number in text form: 0 for English, 1 for French.
    EXPECT_EQ(shown(*panel, Panel::COMPO_LANG_BUT), "0");
    EXPECT_EQ(shown(*panel, Panel::COMPO_FONT_LE), "default font");

    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    GUI_Object::setFontName("Serif,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1");
    // Reads the class-wide values into the form's components again, without opening a new window.
    panel->updateValues();
    EXPECT_EQ(shown(*panel, Panel::COMPO_LANG_BUT), "1");
    EXPECT_EQ(shown(*panel, Panel::COMPO_FONT_LE), "Serif,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1");
    GUI_Object::setFontName("");
    panel->updateValues();
    // The font is the default one as before, but its wording is looked up at the moment of the
    // update and so follows the language.
    EXPECT_EQ(shown(*panel, Panel::COMPO_FONT_LE), "police par défaut");
}

// ------------------------------------------------------------------------------ clicks

TEST_F(Preferences, EveryClickWritesThePreferencesFileCancelAndOkIncluded) {
    answerDialogs(reject()); // every chooser and the font dialog cancelled
    for (unsigned char id : {Panel::COMPO_DICO_PATH_BUT, Panel::COMPO_DOCU_PATH_BUT,
                             Panel::COMPO_ICON_PATH_BUT, Panel::COMPO_FONT_BUT,
                             Panel::COMPO_LANG_BUT, Panel::COMPO_WORK_PATH_BUT, Panel::COMPO_OK}) {
        SCOPED_TRACE(int(id));
        // Removed before each click, so a file found afterwards can only have been written by that
        // click.
        QFile::remove(QString::fromStdString(preferencesFile));
        Panel* panel = form();
        ASSERT_NE(panel, nullptr);
        click(*panel, id);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(preferencesFile)));
    }
    // Four folder choosers and the font dialog; the language button and Ok ask nothing.
    EXPECT_EQ(dialogsShown, 5);
    GUI_Object::releasePending();
}

TEST_F(Preferences, FolderChoosersStoreTheFolderWithASlashAndCancelKeepsIt) {
    struct Case {
        unsigned char button;
        unsigned char field;
        // Points at the class-wide string behind the button, so that one loop can set and compare
        // the four values.
        std::string* value;
        const char* title;
        const char* caption;
    };
    for (const Case& c :
         {Case{Panel::COMPO_DICO_PATH_BUT, Panel::COMPO_DICO_PATH_LE,
               &GUI_Application::TRANSLATOR_PATH, "Translator Path Selection",
               "Choose the dictionary file"},
          Case{Panel::COMPO_WORK_PATH_BUT, Panel::COMPO_WORK_PATH_LE,
               &GUI_Application::WORKING_PATH, "Working Path Selection", "Choose the working path"},
          Case{Panel::COMPO_ICON_PATH_BUT, Panel::COMPO_ICON_PATH_LE, &GUI_Action::ICONS_PATH,
               "Icons Path Selection", "Choose the icons path"},
          Case{Panel::COMPO_DOCU_PATH_BUT, Panel::COMPO_DOCU_PATH_LE, &GUI_Application::DOC_PATH,
               "Document Path Selection", "Choose the document path"}}) {
        SCOPED_TRACE(c.title);
        const std::string start = dir.path() + "/";
        // The title puts blanks into the folder's name, as in "chosen Icons Path Selection", so
        // the name must survive being saved and read back with them.
        const std::string chosen = dir.file(std::string("chosen ") + c.title);
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(chosen)));
        *c.value = start;
        Panel* panel = form();
        ASSERT_NE(panel, nullptr);

        // Cancelled: unchanged, and the file is written anyway.
        QFile::remove(QString::fromStdString(preferencesFile));
        answerDialogs(folderChooser(c.title, c.caption, start, ""));
        click(*panel, c.button);
        EXPECT_EQ(*c.value, start);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(preferencesFile)));

        // The chooser must open at start once more, since the cancelled run left the value alone.
        answerDialogs(folderChooser(c.title, c.caption, start, chosen));
        click(*panel, c.button);
        // The chooser returns the folder without a slash; the stored value has one, so that file
        // names can be appended directly.
        EXPECT_EQ(*c.value, canonicalFolder(chosen));
        EXPECT_EQ(shown(*panel, c.field), canonicalFolder(chosen));
        // The file holds it: read back over another value, it returns.
        *c.value = "elsewhere/";
        reload();
        EXPECT_EQ(*c.value, canonicalFolder(chosen));
    }
}

TEST_F(Preferences, IconFolderSetsBothIconFoldersForWhatIsBuiltAfterwards) {
    const std::string icons = dir.file("icons");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(icons)));
    // Commands and components each have an icon folder of their own. This one gets a different
    // value first, so finding both equal later shows that the one button sets the two.
    GUI_Component::ICONS_PATH = "components/";
    GUI_Action* before = GUI_Action::New();
    before->setIcon("square.png"); // not there in the old folder
    Panel* panel = form();
    ASSERT_NE(panel, nullptr);
    answerDialogs(chooseFile(QString::fromStdString(icons)));
    click(*panel, Panel::COMPO_ICON_PATH_BUT);
    EXPECT_EQ(GUI_Action::ICONS_PATH, canonicalFolder(icons));
    EXPECT_EQ(GUI_Component::ICONS_PATH, canonicalFolder(icons));

    // Commands built afterwards load their icons from there; one built before keeps its own.
    QPixmap square(8, 8);
    square.fill(Qt::red);
    // The picture is saved only now. The later command finds it, while the earlier one stays
    // without an icon: the file is looked for when setIcon is called, not when the folder changes.
    ASSERT_TRUE(square.save(QString::fromStdString(icons + "/square.png")));
    GUI_Action* after = GUI_Action::New();
    after->setIcon("square.png");
    EXPECT_FALSE(after->icon().isNull());
    EXPECT_TRUE(before->icon().isNull());
    after->Delete();
    before->Delete();
}

TEST_F(Preferences, LanguageSwitchMakesTheDictionaryFrenchAndBackForWhatComesAfter) {
    Panel* panel = form();
    ASSERT_NE(panel, nullptr);
    click(*panel, Panel::COMPO_LANG_BUT);
    EXPECT_EQ(GUI_Object::getLang(), DICO_Dictionary::LANG_FR);
    EXPECT_EQ(shown(*panel, Panel::COMPO_LANG_BUT), "1");
    // What is on screen keeps its language: the form and the menus.
    EXPECT_EQ(qobject_cast<QAbstractButton*>(widget(*panel, Panel::COMPO_OK))->text(), "Ok");
    EXPECT_EQ(command->getMenuText(), "Pre&ferences");
    reload();
    EXPECT_EQ(GUI_Object::getLang(), DICO_Dictionary::LANG_FR);

    // A window opened afterwards comes up in French.
    click(*panel, Panel::COMPO_OK);
    // The closed window is destroyed here, and panel pointed into it. It must not be used again
    // until it is set from the new window below.
    GUI_Object::releasePending();
    GUI_PreferencesWindow* french = open();
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->windowTitle().toStdString(), "Fenêtre des préférences");
    panel = dynamic_cast<Panel*>(french->getPanel());
    EXPECT_EQ(shown(*panel, Panel::COMPO_FONT_LE), "police par défaut");

    click(*panel, Panel::COMPO_LANG_BUT);
    EXPECT_EQ(GUI_Object::getLang(), DICO_Dictionary::LANG_EN);
    EXPECT_EQ(shown(*panel, Panel::COMPO_LANG_BUT), "0");
    // Set to the other language first, so the English found after the reload can only come from
    // the file.
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    reload();
    EXPECT_EQ(GUI_Object::getLang(), DICO_Dictionary::LANG_EN);
}

TEST_F(Preferences, AcceptedFontIsEchoedShownSavedAndTakenByTheMainWindowAtOnce) {
    Panel* panel = form();
    ASSERT_NE(panel, nullptr);
    // The checks look at size and italics and not at the family, so the test does not need this
    // font to be installed.
    QFont chosen("DejaVu Serif");
    chosen.setPointSize(17);
    chosen.setItalic(true);
    answerDialogs([&](QDialog& dialog) {
        auto* fonts = qobject_cast<QFontDialog*>(&dialog);
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(fonts->parent(), nullptr);
        // The dialog has to start from the font that the main window shows at that moment.
        EXPECT_EQ(fonts->currentFont().pointSize(), main->font().pointSize());
        fonts->setCurrentFont(chosen);
        dialog.accept();
    });
    StdoutCapture out;
    out.start();
    click(*panel, Panel::COMPO_FONT_BUT);
    const std::string echo = out.stop();

    // Taken from the framework and not written out here, because the number of fields in a font's
    // text differs between Qt releases. The echo, the field and the file are compared with it.
    const std::string description = GUI_Object::getFontName();
    ASSERT_FALSE(description.empty());
    EXPECT_EQ(echo, description + "\n");
    EXPECT_EQ(shown(*panel, Panel::COMPO_FONT_LE), description);
    EXPECT_EQ(main->font().pointSize(), 17);
    EXPECT_TRUE(main->font().italic());
    GUI_Object::setFontName("");
    reload();
    EXPECT_EQ(GUI_Object::getFontName(), description);

    // Cancelled: nothing changes.
    answerDialogs(reject());
    out.start();
    click(*panel, Panel::COMPO_FONT_BUT);
    // A cancelled dialog must not echo a description either, not even the unchanged one.
    EXPECT_EQ(out.stop(), "");
    EXPECT_EQ(GUI_Object::getFontName(), description);
}

TEST_F(Preferences, WithoutAPreferencesFileEachClickReportsTheWriteFailure) {
    StdoutCapture out;
    out.start();
    app->loadPreferences(""); // started without a preferences file
    out.stop();
    Panel* panel = form();
    ASSERT_NE(panel, nullptr);
    out.start();
    click(*panel, Panel::COMPO_LANG_BUT);
    // The message has the file's name between "ERROR:" and the rest, as the next test shows with a
    // real path; here there is no name to print.
    EXPECT_EQ(out.stop(), "ERROR: can not be created !! \n");
    // The change still applies.
    EXPECT_EQ(GUI_Object::getLang(), DICO_Dictionary::LANG_FR);
}

// Writing fails part-way (the file size limit stands in for a full disk): the previous
// preferences stay whole.
TEST_F(Preferences, AFailedWriteKeepsThePreviousPreferences) {
    // This text is no preferences document, so finding it unchanged afterwards shows that the file
    // was neither rewritten nor cut short.
    TempDir::write(preferencesFile, "previous preferences");
    Panel* panel = form();
    ASSERT_NE(panel, nullptr);
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Caps the files this process writes at 256 bytes, too few for the preferences. Only the soft
    // limit is lowered, which a process may raise again up to the hard one without special rights.
    small.rlim_cur = 256;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the program can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Hides the fixture's function of the same name for the rest of this test.
    QString shown;
    // Replaces the answerer that treats a dialog as a failure, since a message box is expected
    // here; its text is kept because the box is gone once the click returns.
    answerDialogs([&shown](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            shown = box->text();
        dialog.accept();
    });
    StdoutCapture out;
    out.start();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    click(*panel, Panel::COMPO_LANG_BUT);
    // Restored right after the click and before the checks, so that other output of the test run
    // is not held to 256 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(out.stop(), "ERROR:" + preferencesFile + " can not be created !! \n");
    EXPECT_EQ(TempDir::read(preferencesFile), "previous preferences");
    // The user is told which file could not be written and why.
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(shown.contains(QString::fromStdString(preferencesFile))) << shown.toStdString();
    // Goes through translate because the click has just switched the language, so the reason
    // appears in French.
    EXPECT_TRUE(shown.contains(
        QString::fromStdString(GUI_Object::translate("The file would exceed the size allowed"))))
        << shown.toStdString();
}

// ------------------------------------------------------------------------------ helpers

TEST(PreferencesFolders, AFolderEndsWithOneSlash) {
    // A slash is added only to a path that does not end in one: "icons" becomes "icons/", while
    // "/" and "/data/icons/" come back as they are.
    EXPECT_EQ(Panel::asFolder(""), "");
    EXPECT_EQ(Panel::asFolder("/"), "/");
    EXPECT_EQ(Panel::asFolder("/data/icons"), "/data/icons/");
    EXPECT_EQ(Panel::asFolder("/data/icons/"), "/data/icons/");
    EXPECT_EQ(Panel::asFolder("icons"), "icons/");
}

TEST(FontDescriptions, OlderNineFieldDescriptionsGetTheirRawModeField) {
    struct Case {
        const char* stored;
        const char* read;
    };
    // Only a description of exactly nine fields with a family name gets ",0" appended: Helvetica
    // with nine becomes ten. Those with two, ten or sixteen fields pass unchanged, and so does the
    // one with nine whose family is missing.
    for (const Case& c : {
             Case{"Helvetica,12,-1,5,75,1,0,0,0", "Helvetica,12,-1,5,75,1,0,0,0,0"},
             Case{"Helvetica,12,-1,5,50,0,0,0,0,0", "Helvetica,12,-1,5,50,0,0,0,0,0"},
             Case{"Sans,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1",
                  "Sans,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"},
             Case{"Sans,10", "Sans,10"},
             Case{"", ""},
             Case{",12,-1,5,50,0,0,0,0", ",12,-1,5,50,0,0,0,0"},
         }) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(GUI_FontDescription::upgrade(c.stored), c.read);
    }
}

TEST_F(Preferences, OlderFontDescriptionsInThePreferencesFileAreRead) {
    // The same bold italic font at 15 points, once with nine fields and once with ten; both must
    // give the same result after the round trip through the file.
    for (const char* stored : {"Helvetica,15,-1,5,75,1,0,0,0", "Helvetica,15,-1,5,75,1,0,0,0,0"}) {
        SCOPED_TRACE(stored);
        GUI_Object::setFontName(stored);
        app->savePreferences();
        // Cleared between saving and loading, so the font read below can only come from the file.
        GUI_Object::setFontName("");
        reload();
        QFont font;
        // Stops the test if the description is not understood, as the checks below would then look
        // at a default font.
        ASSERT_TRUE(GUI_Object::readFont(font));
        EXPECT_EQ(font.pointSize(), 15);
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
    }
}
} // namespace
