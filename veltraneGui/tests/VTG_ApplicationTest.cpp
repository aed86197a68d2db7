// Tests of start-up and the application object: the data-root settings, the language choice,
// the main window it builds and the preferences named on the command line.
#include "VtgTest.h"

#include "DICO_Dictionary.h"
#include "GUI_Action.h"
#include "GUI_Component.h"
#include "StdoutCapture.h"
#include "TempDir.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"

#include <QFileInfo>
#include <QTranslator>

namespace {
using VtgApplication = VtgTest;

// The lookup is a case-sensitive search for "fr" anywhere in the code: "xfrx" gives 1, while "FR"
// and "f r" give 0. A code without it, the empty one included, falls back to 0.
TEST_F(VtgApplication, LanguageCodeChoosesFrenchWhenItHoldsFr) {
    const struct {
        const char* code;
        unsigned char lang;
    } cases[] = {{"fr", 1}, {"fra", 1}, {"fr_CA", 1}, {"xfrx", 1}, {"en", 0},
                 {"", 0},   {"FR", 0},  {"f r", 0},   {"de", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(VTG_Application::languageOf(c.code), c.lang) << c.code;
}

TEST_F(VtgApplication, SetUpJoinsTheDataRootAsItIs) {
    // The root has no trailing slash, so the expected paths show the separator that setUp puts in:
    // "/opt/v" gives "/opt/v/icons/".
    VTG_Application::setUp("/opt/v", "en");
    EXPECT_EQ(GUI_Application::TRANSLATOR_PATH, "/opt/v/linguist/");
    EXPECT_EQ(GUI_Application::DOC_FILE, "index.html");
    EXPECT_EQ(GUI_Application::DOC_ABOUT, "about.txt");
    EXPECT_EQ(GUI_Application::DOC_PATH, "/opt/v/doc/Veltrane/com/ovr/veltraneGui/html/");
    EXPECT_EQ(GUI_Action::ICONS_PATH, "/opt/v/icons/");
    EXPECT_EQ(GUI_Component::ICONS_PATH, "/opt/v/icons/");
    EXPECT_EQ(GUI_Object::getDictionaryFile(), "/opt/v/linguist/dictionary.xml");
    EXPECT_EQ(GUI_Object::getLang(), DICO_Dictionary::LANG_EN);
    // Left at the framework's defaults.
    EXPECT_EQ(GUI_Application::TRANSLATOR_FILE, "qt_");
    EXPECT_EQ(GUI_Application::WORKING_PATH, "./");
}

TEST_F(VtgApplication, StartsWithoutProjectOnTheWorkingPath) {
    // setUp comes before startApplication because the translator and the window title are chosen
    // from the language it sets.
    VTG_Application::setUp(dataRoot(), "fr");
    startApplication();
    EXPECT_TRUE(app->instanceOf("GUI_Application"));
    EXPECT_TRUE(app->instanceOf("VTG_Application"));
    EXPECT_EQ(GUI_Object::getLang(), DICO_Dictionary::LANG_FR);
    VTG_MainWindow* window = mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getApplication(), app);
    EXPECT_EQ(window->getName(), GUI_Object::translate("Veltrane Simulation"));
    EXPECT_EQ(window->getSavingPath(), "./");
    EXPECT_EQ(window->getSavingFile(), "");
    EXPECT_EQ(app->getModel(), nullptr);
    // The name is the "qt_" prefix followed by the language. QTranslator reports an empty path
    // when nothing was loaded, so this also proves that the file was found.
    EXPECT_EQ(QFileInfo(app->getTranslator()->filePath()).fileName(), "qt_fr.qm");
    // The application's only back-link is the main window's.
    EXPECT_EQ(app->getInverseAgregatedObjectsCount(), 1u);
}

TEST_F(VtgApplication, EnglishBuildShowsEnglishTexts) {
    VTG_Application::setUp(dataRoot(), "en");
    startApplication();
    // In English the key is itself the shown text, so the title can be compared with a literal.
    EXPECT_EQ(mainWindow()->getName(), "Veltrane Simulation");
    EXPECT_EQ(QFileInfo(app->getTranslator()->filePath()).fileName(), "qt_en.qm");
}

// A first application writes the preferences and a second one reads them back. The two run one
// after the other in the same process.
TEST_F(VtgApplication, FirstArgumentNamesThePreferencesOnly) {
    VTG_Application::setUp(dataRoot(), "fr");
    TempDir dir;
    // Preferences in English with their own working path.
    startApplication();
    GUI_Object::setLang(DICO_Dictionary::LANG_EN);
    GUI_Application::WORKING_PATH = dir.path() + "/";
    app->savePreferences(dir.file("prefs.xml"));
    stopApplication();
    // The language and the working path are static and outlive the application. Without this reset
    // the second start would be in English even if the file were never read.
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    GUI_Application::WORKING_PATH = "./";

    // The second argument must have no effect: the preferences file stays the first one, and the
    // window's saving file stays empty.
    startApplication({dir.file("prefs.xml"), dir.file("ignored.xml")});
    EXPECT_EQ(app->getPreferencesFile(), dir.file("prefs.xml"));
    EXPECT_EQ(GUI_Object::getLang(), DICO_Dictionary::LANG_EN);
    // Translator and title follow the language read from the file, not the "fr" given to setUp.
    EXPECT_EQ(QFileInfo(app->getTranslator()->filePath()).fileName(), "qt_en.qm");
    EXPECT_EQ(mainWindow()->getName(), "Veltrane Simulation");
    EXPECT_EQ(mainWindow()->getSavingPath(), dir.path() + "/");
    EXPECT_EQ(mainWindow()->getSavingFile(), "");
}

TEST_F(VtgApplication, MissingPreferencesChangeNothingButAreRemembered) {
    VTG_Application::setUp(dataRoot(), "fr");
    TempDir dir;
    // Nothing creates this file, so French and "./" remain as they were before the start, yet its
    // name is kept as the preferences file.
    startApplication({dir.file("missing.xml")});
    EXPECT_EQ(GUI_Object::getLang(), DICO_Dictionary::LANG_FR);
    EXPECT_EQ(app->getPreferencesFile(), dir.file("missing.xml"));
    EXPECT_EQ(mainWindow()->getSavingPath(), "./");
}
TEST_F(VtgApplication, ShippedDictionaryReadsWholeAndTranslatesTheApplication) {
    // A dictionary whose words were cut apart (a careless merge) reads with complaints and
    // loses translations; every word must come back whole.
    StdoutCapture out;
    // Capture starts before setUp because the dictionary is read, and would complain, during that
    // call.
    out.start();
    VTG_Application::setUp(dataRoot(), "fr");
    EXPECT_EQ(out.stop(), "");
    for (const char* key :
         {"Veltrane Simulation", "&Project", "&Edit", "&Run", "&Visualize", "&Help", "&Parameters",
          "Project Description", "Manual", "About", "Help Window", "Veltrane Visualization"})
        EXPECT_NE(GUI_Object::translate(key), key) << key;
}
} // namespace
