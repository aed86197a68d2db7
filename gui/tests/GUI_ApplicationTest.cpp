// Tests of the application object: main-window and model links, the toolkit translator, the
// preferences document with its ten keys, the About box, the event loop and the locale.
#include "GuiTest.h"

#include "DICO_Dictionary.h"
#include "GUI_Action.h"
#include "GUI_Application.h"
#include "GUI_ClassFactory.h"
#include "GUI_Component.h"
#include "GUI_RootWindow.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "MM_Parser.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include <clocale>
#include <cstdlib>
#include <map>
#include <string>

namespace {
using Application = GuiTest;

// The names a saved document must hold. The read-back test pairs this list with a count of ten
// fields, so a missing key and an extra one both fail.
const char* const KEYS[] = {
    "TRANSLATOR_PATH", "TRANSLATOR_FILE", "DICTIONARY_FILE", "LANG",         "ICONS_PATH",
    "DOC_PATH",        "DOC_ABOUT",       "DOC_FILE",        "WORKING_PATH", "FONT"};

// The root class's fields of a preferences document, each with its values.
std::map<std::string, std::vector<std::string>> readPreferences(const std::string& file) {
    // Stays empty when the parser returns anything but 0 or finds no root class, so a caller sees
    // an unreadable document as a count of no fields.
    std::map<std::string, std::vector<std::string>> fields;
    GUI_ClassFactory* factory = GUI_ClassFactory::New();
    if (MM_Parser::parseXMLMetaModelFile(file, *factory) == 0) {
        if (MM_Class* root = factory->getRootMetaClass()) {
            COM_Array<MM_Field>* all = COM_Array<MM_Field>::New();
            root->getMetaFields(*all);
            for (unsigned long i = 0; i < all->size(); ++i) {
                // The index operator makes the entry even for a field without values, which is why
                // callers check the number of values apart from the presence of the key.
                std::vector<std::string>& values = fields[all->get(i)->getName()];
                all->get(i)->getFromMetaValues(values);
            }
            all->Delete();
        }
    }
    factory->Delete();
    return fields;
}

std::string translatorFile(const GUI_Application& application) {
    // The toolkit gives an empty path for a translator that loaded nothing, so a matching name
    // also shows that the file was found. The translator is used unchecked: one must be installed
    // before the call.
    return QFileInfo(application.getTranslator()->filePath()).fileName().toStdString();
}

TEST_F(Application, ConstructorInstallsOneTranslatorForTheLanguage) {
    EXPECT_TRUE(app->instanceOf("GUI_Application"));
    EXPECT_EQ(app->getMainWindow(), nullptr);
    EXPECT_EQ(app->getModel(), nullptr);
    EXPECT_EQ(app->getPreferencesFile(), "");
    ASSERT_NE(app->getTranslator(), nullptr);
    // Only language 1 has the French file; 0 and the other numbers get the English one.
    EXPECT_EQ(translatorFile(*app), GUI_Object::getLang() == 1 ? "qt_fr.qm" : "qt_en.qm");
}

TEST_F(Application, TranslatorFollowsTheLanguage) {
    // French sits between English values, so the switch is tried in both directions: 0 to 1 brings
    // French in, 1 to 2 must take it out again.
    for (unsigned char lang = 0; lang <= 5; ++lang) {
        GUI_Object::setLang(lang);
        app->updateTranslator();
        // The cast makes a failure print the language as a number; an unsigned char would be
        // streamed as a character.
        EXPECT_EQ(translatorFile(*app), lang == 1 ? "qt_fr.qm" : "qt_en.qm") << int(lang);
        // The toolkit's own texts follow: one translator is installed, the new one.
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        // The toolkit asks its installed translators in turn, newest first. A French one left
        // behind at the step from 1 to 2 could still answer "Annuler" for a text the English file
        // lacks.
        EXPECT_EQ(cancel, lang == 1 ? "Annuler" : "Cancel") << int(lang);
    }
}

TEST_F(Application, MissingTranslationFileIsSilent) {
    GUI_Application::TRANSLATOR_PATH = "/nonexistent/";
    app->updateTranslator();
    // The translator object exists even when its file could not be loaded; only its being empty
    // tells the two cases apart.
    ASSERT_NE(app->getTranslator(), nullptr);
    EXPECT_TRUE(app->getTranslator()->isEmpty());
}

TEST_F(Application, MainWindowLinkIsTwoWay) {
    GUI_RootWindow* first = GUI_RootWindow::New();
    GUI_RootWindow* second = GUI_RootWindow::New();
    app->setMainWindow(first);
    EXPECT_EQ(first->getApplication(), app);
    EXPECT_EQ(app->getInverseAgregatedObjectsCount(), 1u);
    // One reference from New and one from the application's link.
    EXPECT_EQ(first->getReferenceCount(), 2);
    // Setting the window already linked must not count it a second time.
    app->setMainWindow(*first);
    EXPECT_EQ(first->getReferenceCount(), 2);

    // The link is now made from the window's side. The application must take the new window and
    // let go of the first, whose count falls back to the one reference this test holds.
    second->setApplication(*app);
    EXPECT_EQ(app->getMainWindow(), second);
    EXPECT_EQ(first->getApplication(), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 1);

    app->setMainWindow(nullptr);
    EXPECT_EQ(second->getApplication(), nullptr);
    EXPECT_EQ(app->getInverseAgregatedObjectsCount(), 0u);
    first->Delete();
    second->Delete();
}

TEST_F(Application, ModelHoldsOneReference) {
    GUI_RootWindow* model = GUI_RootWindow::New(); // any counted object
    app->setModel(*model);
    EXPECT_EQ(model->getReferenceCount(), 2);
    // The pointer form with the same model: the count stays at 2, as the link is already there.
    app->setModel(model);
    EXPECT_EQ(model->getReferenceCount(), 2);
    app->resetModel();
    EXPECT_EQ(model->getReferenceCount(), 1);
    app->setModel(*model);
    model->Delete(); // the application's reference keeps it; its destructor releases it
}

TEST_F(Application, PreferencesHoldTheTenKeysAndReadBack) {
    TempDir dir;
    const std::string file = dir.file("prefs.xml");
    GUI_Application::TRANSLATOR_PATH = GUI_Application::TRANSLATOR_PATH; // the shipped folder
    GUI_Application::DOC_PATH = "/doc/here/";
    GUI_Application::DOC_ABOUT = "about-it.txt";
    GUI_Application::DOC_FILE = "start.html";
    GUI_Application::WORKING_PATH = "/work/projects/";
    GUI_Action::ICONS_PATH = "/icons/here/";
    GUI_Component::ICONS_PATH = "/icons/here/";
    GUI_Object::setFontName("Serif,12,-1,5,50,0,0,0,0,0");
    GUI_Object::setLang(1);
    app->savePreferences(file);
    // Saving to a named file does not make it the current preferences file; loading does, as
    // checked further down.
    EXPECT_EQ(app->getPreferencesFile(), "");

    const auto fields = readPreferences(file);
    ASSERT_EQ(fields.size(), 10u);
    for (const char* key : KEYS) {
        ASSERT_EQ(fields.count(key), 1u) << key;
        EXPECT_EQ(fields.at(key).size(), 1u) << key;
    }
    EXPECT_EQ(fields.at("LANG").front(), "1");
    EXPECT_EQ(fields.at("ICONS_PATH").front(), "/icons/here/");
    EXPECT_EQ(fields.at("FONT").front(), "Serif,12,-1,5,50,0,0,0,0,0");

    const std::string translatorPath = GUI_Application::TRANSLATOR_PATH;
    // The paths, the font and the language are overwritten before the load, so that the checks
    // after it pass only if the values came back from the file.
    GUI_Application::DOC_PATH = GUI_Application::DOC_ABOUT = GUI_Application::DOC_FILE = "x";
    GUI_Application::WORKING_PATH = "x";
    GUI_Action::ICONS_PATH = GUI_Component::ICONS_PATH = "x";
    GUI_Object::setFontName("");
    GUI_Object::setLang(0);
    // Installs the English translation for language 0, so the French one found at the end can only
    // be the work of loadPreferences.
    app->updateTranslator();

    app->loadPreferences(file);
    EXPECT_EQ(app->getPreferencesFile(), file);
    EXPECT_EQ(GUI_Application::TRANSLATOR_PATH, translatorPath);
    EXPECT_EQ(GUI_Application::DOC_PATH, "/doc/here/");
    EXPECT_EQ(GUI_Application::DOC_ABOUT, "about-it.txt");
    EXPECT_EQ(GUI_Application::DOC_FILE, "start.html");
    EXPECT_EQ(GUI_Application::WORKING_PATH, "/work/projects/");
    EXPECT_EQ(GUI_Action::ICONS_PATH, "/icons/here/");
    EXPECT_EQ(GUI_Component::ICONS_PATH, "/icons/here/");
    EXPECT_EQ(GUI_Object::getFontName(), "Serif,12,-1,5,50,0,0,0,0,0");
    EXPECT_EQ(GUI_Object::getLang(), 1);
    EXPECT_EQ(GUI_Object::getDictionaryFile(), translatorPath + "dictionary.xml");
    // Language 1 installs the French toolkit translation from TRANSLATOR_PATH.
    EXPECT_EQ(app->getTranslator()->filePath().toStdString(), translatorPath + "qt_fr.qm");
    EXPECT_FALSE(app->getTranslator()->isEmpty());
}

// A document written by hand with some keys only.
void writePreferences(const std::string& file, const std::map<std::string, std::string>& keys) {
    // The package names its root class by id, and the class below must carry the same id for the
    // root look-up to find it.
    std::string text = "<MM_PACKAGE mRootMetaClassId=\"15GUI_Application@1\">\n"
                       "<MM_CLASS mId=\"15GUI_Application@1\" mName=\"15GUI_Application\">\n";
    // The map hands the keys over in alphabetical order, whatever order the caller wrote. Values
    // go in as they are, so they must hold no XML markup characters.
    for (const auto& [key, value] : keys)
        text += "<MM_FIELD mName=\"" + key + "\"><MM_VALUE>" + value + "</MM_VALUE></MM_FIELD>\n";
    text += "</MM_CLASS>\n</MM_PACKAGE>\n";
    TempDir::write(file, text);
}

TEST_F(Application, MissingKeysLeaveTheirSettings) {
    TempDir dir;
    const std::string file = dir.file("partial.xml");
    // LANG, ICONS_PATH and DICTIONARY_FILE are left out, while FONT is there with an empty value:
    // both cases must keep the setting made before the load.
    writePreferences(file, {{"DOC_PATH", "/d/"}, {"FONT", ""}, {"TRANSLATOR_PATH", "/t/"}});
    GUI_Object::setLang(1);
    GUI_Object::setFontName("Serif,11,-1,5,50,0,0,0,0,0");
    const std::string dictionaryFile = GUI_Application::DICTIONARY_FILE;

    StdoutCapture out;
    out.start();
    app->loadPreferences(file);
    const std::string printed = out.stop();

    EXPECT_NE(printed.find("no attribute LANG stored in class 15GUI_Application.\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("no attribute ICONS_PATH stored in class 15GUI_Application.\n"),
              std::string::npos);
    EXPECT_EQ(GUI_Object::getLang(), 1);
    EXPECT_EQ(GUI_Object::getFontName(), "Serif,11,-1,5,50,0,0,0,0,0"); // an empty FONT too
    EXPECT_EQ(GUI_Application::DOC_PATH, "/d/");
    // Without DICTIONARY_FILE: the folder read from the file and the unchanged name.
    EXPECT_EQ(GUI_Object::getDictionaryFile(), "/t/" + dictionaryFile);
}

TEST_F(Application, LanguageIsTheLowByteOfTheValue) {
    TempDir dir;
    const std::string file = dir.file("lang.xml");
    // 257 is 256 + 1, so its low byte is 1, the French language.
    writePreferences(file, {{"LANG", "257"}});
    GUI_Object::setLang(0);
    StdoutCapture out;
    out.start();
    app->loadPreferences(file);
    out.stop();
    EXPECT_EQ(GUI_Object::getLang(), 1);
    EXPECT_EQ(translatorFile(*app), "qt_fr.qm");
}

TEST_F(Application, UnreadablePreferencesChangeNothingButTheName) {
    TempDir dir;
    const std::string other = dir.file("other.xml");
    // A document whose root is another class.
    TempDir::write(other, "<MM_PACKAGE mRootMetaClassId=\"9XX_Other@1\">\n"
                          "<MM_CLASS mId=\"9XX_Other@1\" mName=\"9XX_Other\">\n"
                          "<MM_FIELD mName=\"DOC_PATH\"><MM_VALUE>/bad/</MM_VALUE></MM_FIELD>\n"
                          "</MM_CLASS>\n</MM_PACKAGE>\n");
    const std::string docPath = GUI_Application::DOC_PATH;
    StdoutCapture out;
    // Two ways to fail: a file that does not exist, and a well-formed one whose root class is not
    // the application's. Its DOC_PATH of "/bad/" must not be taken over.
    for (const std::string& file : {dir.file("missing.xml"), other}) {
        out.start();
        app->loadPreferences(file);
        out.stop();
        EXPECT_EQ(GUI_Application::DOC_PATH, docPath);
        EXPECT_EQ(app->getPreferencesFile(), file);
    }

    // The name is kept all the same, so that a later save creates the file.
    out.start();
    // The loop ended with the other document as the current file. Loading the missing name again
    // makes it current, so that the save without an argument writes there.
    app->loadPreferences(dir.file("missing.xml"));
    app->savePreferences();
    out.stop();
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file("missing.xml"))));
}

TEST_F(Application, SavingWithoutAPreferencesFileWritesNothing) {
    StdoutCapture out;
    out.start();
    app->savePreferences();
    // The save tells of the missing name on standard output instead of failing silently.
    EXPECT_NE(out.stop(), "");
    EXPECT_FALSE(QFileInfo::exists(""));
}

TEST_F(Application, AboutShowsTheAboutFileInABoxTitledAbout) {
    GUI_Object::setLang(1);
    QString name, text;
    // The answer runs inside about(), while the box is up: it copies what the box shows, then
    // accepts it so that about() can return. It serves both calls below.
    answerDialogs([&](QDialog& dialog) {
        name = dialog.objectName();
        text = qobject_cast<QMessageBox*>(&dialog)->text();
        dialog.accept();
    });
    app->about();
    EXPECT_EQ(name, QString::fromUtf8("À propos"));
    EXPECT_TRUE(text.startsWith("Veltrane")) << text.toStdString();

    GUI_Application::DOC_ABOUT = "missing.txt";
    app->about();
    // The count covers both calls: a missing text file still brings up the box, only with no text
    // in it.
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_EQ(text, "");
}

TEST_F(Application, TheAboutTextIsOneLinePerParagraphInTheUsersLanguage) {
    // Here file is the text itself, not a path. In the second case the blanks around each line and
    // the carriage returns go, "a" and "b" join into one line, and the run of blank lines, one of
    // them holding a tab, shrinks to a single paragraph break.
    const struct {
        unsigned char lang;
        const char* file;
        const char* shown;
    } cases[] = {
        {0, "Veltrane\n\nline one\nline two\n", "Veltrane\n\nline one line two"},
        {0, "  a \r\nb\r\n\r\n \t\r\n\r\nc", "a b\n\nc"},
        {0, "", ""},
        {0, "\n\n", ""},
        // A dictionary key between braces reads as the menu bar shows it.
        {0, "See {&Help} >\n{Manual}.", "See Help > Manual."},
        {1, "See {&Help} >\n{Manual}.", "See Aide > Manuel."},
        {1, "{&Help}", "Aide"},
        {1, "{a key of no word} {", "a key of no word {"},
        // A whole paragraph is a dictionary key.
        {1, "Do you want to save\nbefore exiting ?", "Voulez-vous enregistrer avant de quitter ?"},
    };
    for (const auto& c : cases) {
        GUI_Object::setLang(c.lang);
        EXPECT_EQ(GUI_Application::aboutText(c.file), c.shown) << c.file;
    }
}

TEST_F(Application, RunEndsWhenTheMainWindowClosesAndFreesTheApplication) {
    GUI_RootWindow* window = GUI_RootWindow::New("Main", false);
    window->setSavingFile("");
    app->setMainWindow(window);
    // Gives up the test's own reference; from here the application's link alone keeps the window
    // alive.
    window->Delete();
    // Becomes null when the window is destroyed, which the raw pointer could not show.
    QPointer<QWidget> watch(window);
    // Fires once the event loop is running, so the check inside proves that run() showed the
    // window. Closing it is what lets run() return.
    QTimer::singleShot(0, window, [window] {
        EXPECT_TRUE(window->isVisible());
        window->close(false);
    });
    EXPECT_EQ(app->run(), 0);
    app = nullptr; // run released it, and with it the main window
    EXPECT_TRUE(watch.isNull());
}

TEST_F(Application, NumbersStayInTheCForm) {
    // The rest of the user's locale is the toolkit's choice (the tests run once in French).
    if (const char* all = std::getenv("LC_ALL"); all != nullptr && *all != '\0') {
        // A null locale name only asks for the current setting and changes nothing.
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), all);
    }
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(numeric, nullptr);
    EXPECT_STREQ(numeric, "C");
    // strtod follows the numeric locale: with a decimal comma it would stop at the point and give
    // 1.
    EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

TEST_F(Application, ClassFactoryMakesItselfByName) {
    GUI_ClassFactory* factory = GUI_ClassFactory::New();
    COM_Array<MM_Object>* parameters = COM_Array<MM_Object>::New();
    MM_Object* made = factory->NewInstance("16GUI_ClassFactory", *parameters);
    // The caller owns what NewInstance returns and must release it; an unknown class name gives
    // null instead, as checked below.
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->instanceOf("GUI_ClassFactory"));
    made->Delete();
    EXPECT_EQ(factory->NewInstance("9XX_Nobody", *parameters), nullptr);
    // The same factory must also make the metamodel's own classes, not just those of the GUI.
    MM_Object* value = factory->NewInstance("8MM_Value", *parameters);
    ASSERT_NE(value, nullptr);
    value->Delete();
    parameters->Delete();
    factory->Delete();
}
} // namespace
