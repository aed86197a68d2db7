// Tests of the framework base: translation with its fall-backs, text conversion, the font rule,
// the modal-dialog seam and the teardown guard.
#include "GuiTest.h"

#include "DICO_Dictionary.h"
#include "GUI_Application.h"
#include "GUI_Object.h"
#include "GUI_RootWindow.h"

#include <QDialog>
#include <QFont>
#include <QPointer>

#include <string>

namespace {
using GuiObject = GuiTest;

TEST_F(GuiObject, TranslateFallsBackToTheKey) {
    DICO_Dictionary& dictionary = GUI_Object::getDictionary();
    // addWord files a word under the language in force, so the switches below matter: the German
    // entry is added between two French settings and must stay out of reach of the French lookups.
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    dictionary.addWord("Open", "Ouvrir");
    dictionary.addWord("Empty", "");
    GUI_Object::setLang(DICO_Dictionary::LANG_GE);
    dictionary.addWord("Only German", "Nur Deutsch");
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);

    EXPECT_EQ(GUI_Object::translate("Open"), "Ouvrir");
    EXPECT_EQ(GUI_Object::translate("Not in the dictionary"), "Not in the dictionary");
    EXPECT_EQ(GUI_Object::translate("Only German"), "Only German");
    EXPECT_EQ(GUI_Object::translate("Empty"), "Empty");
    EXPECT_EQ(GUI_Object::translate("open"), "open"); // keys match case and all

    // The French entry for Open still exists, but no word was added for English, so the lookup
    // must return the key and not the word of another language.
    GUI_Object::setLang(DICO_Dictionary::LANG_EN);
    EXPECT_EQ(GUI_Object::translate("Open"), "Open");
}

// The test adds no word itself, so these pairs must be in the dictionary before the body starts.
// Keys match exactly: an English text changed only here would come back untranslated.
TEST_F(GuiObject, ShippedDictionaryTranslatesTheFrameworkTexts) {
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    const struct {
        const char* english;
        const char* french;
    } words[] = {
        {"Quit", "Quitter"},
        {"Do you want to save before exiting ?", "Voulez-vous enregistrer avant de quitter ?"},
        {"Yes", "Oui"},
        {"No", "Non"},
        {"Cancel", "Annuler"},
        {"The file already exits.", "Le fichier existe déjà."},
        {"Do you want to erase it ?", "Voulez-vous l'écraser ?"},
        {"Progress Bar", "Barre de progression"},
        {"About", "À propos"},
    };
    for (const auto& word : words)
        EXPECT_EQ(GUI_Object::translate(word.english), word.french) << word.english;
}

TEST_F(GuiObject, MissingDictionaryFileKeepsTheWords) {
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    // The path is kept although nothing can be read from it, and the words already loaded survive,
    // so a wrong path does not turn the texts back into their keys.
    GUI_Object::setDictionaryFile("/nonexistent/dictionary.xml");
    EXPECT_EQ(GUI_Object::getDictionaryFile(), "/nonexistent/dictionary.xml");
    EXPECT_EQ(GUI_Object::translate("Quit"), "Quitter");
}

TEST_F(GuiObject, TextsCrossAsUtf8WithLatin1ForInvalidBytes) {
    // Valid UTF-8 sequences are decoded as such, and a byte that belongs to none is taken alone as
    // Latin-1. In E9 74 C3 A9 the E9 is not followed by a continuation byte and becomes é, then t,
    // then C3 A9 gives the second é. The overlong C0 AF thus yields two characters and the
    // surrogate ED A0 80 yields three. The last row gives its length, since a plain literal would
    // end at the zero byte.
    const struct {
        std::string bytes;
        QString text;
    } cases[] = {
        {"plain", QStringLiteral("plain")},
        {"d\xC3\xA9j\xC3\xA0", QString::fromUtf8("déjà")},
        {"\xE2\x82\xAC 5", QString::fromUtf8("€ 5")},                // outside Latin-1
        {"caf\xE9", QString::fromUtf8("café")},                      // Latin-1 byte
        {"\xE9t\xC3\xA9", QString::fromUtf8("été")},                 // mixed
        {"\xC3", QString::fromUtf8("Ã")},                            // truncated sequence
        {"\xC0\xAF", QString::fromUtf8("À¯")},                       // overlong form
        {"\xED\xA0\x80", QString::fromUtf8("í\xC2\xA0\xC2\x80")},    // surrogate
        {"\xF0\x9F\x98\x80", QString::fromUtf8("\xF0\x9F\x98\x80")}, // outside the BMP
        {std::string("a\0b", 3), QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GUI_Object::toQString(c.bytes), c.text) << c.bytes;

    // The way back writes UTF-8 alone: é becomes two bytes and the euro sign three, with no
    // Latin-1 byte even where one would do.
    EXPECT_EQ(GUI_Object::toTString(QString::fromUtf8("déjà €")),
              "d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC");
    EXPECT_EQ(GUI_Object::toTString(GUI_Object::toQString("d\xC3\xA9j\xC3\xA0")),
              "d\xC3\xA9j\xC3\xA0");
}

TEST_F(GuiObject, FileNamesUseTheToolkitEncoding) {
    const std::string name = "/tmp/r\xC3\xA9sultats/a.res";
    // Only the round trip is compared, not the name in between, so the test does not depend on
    // which encoding the toolkit uses for files.
    EXPECT_EQ(GUI_Object::toTFileName(GUI_Object::toQFileName(name)), name);
}

TEST_F(GuiObject, FontRuleAppliesOnlyAReadableDescription) {
    QFont probe;
    // Qt writes the description itself, so its number of fields suits the Qt in use. The size 17
    // serves as the mark that the font was applied.
    probe.setFamily("Serif");
    probe.setPointSize(17);
    const std::string readable = probe.toString().toStdString();

    const struct {
        std::string description;
        bool applied;
    } cases[] = {{readable, true}, {"", false}, {"not,a,font", false}};
    for (const auto& c : cases) {
        GUI_Object::setFontName(c.description);
        // The window is built after setFontName, since the rule is checked on the font a new
        // window comes up with.
        GUI_RootWindow* window = GUI_RootWindow::New("Named", false);
        // A refused description must leave the window with the application's default font, which
        // is what a plain QFont() stands for.
        if (c.applied)
            EXPECT_EQ(window->font().pointSize(), 17) << c.description;
        else
            EXPECT_EQ(window->font(), QFont()) << c.description;
        window->Delete();
    }
}

TEST_F(GuiObject, DialogSeamHandsTheDialogToTheAnswerer) {
    // 42 is neither Accepted nor Rejected, so getting it back shows that execDialog returns the
    // dialog's own result code unchanged.
    answerDialogs([](QDialog& dialog) { dialog.done(42); });
    QDialog dialog;
    EXPECT_EQ(GUI_Object::execDialog(dialog), 42);
    EXPECT_EQ(dialogsShown, 1);
}

TEST_F(GuiObject, ReleaseLaterWaitsForTheEventLoop) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    // A QPointer turns null when its object is destroyed, so the window's end can be seen without
    // touching a freed pointer.
    QPointer<QWidget> watch(window);
    GUI_Object::releaseLater(*window);
    EXPECT_FALSE(watch.isNull());
    // Delivers the posted events without running a loop; the window dies here, not in
    // releaseLater. The reference from New goes with it, so no Delete follows.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(watch.isNull());
}
} // namespace
