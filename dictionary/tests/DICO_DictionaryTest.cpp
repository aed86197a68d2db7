// Tests of the translation dictionary: languages, look-up with fall-back, recording words,
// the dictionary file and its class factory.
#include "DICO_Dictionary.h"
#include "DICO_ClassFactory.h"
#include "DICO_Word.h"
#include "HostileFile.h"
#include "LeakCheckedTest.h"
#include "MM_Class.h"
#include "MM_Parser.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <filesystem>
#include <string>

namespace {

// Gives each test a scratch directory for its documents. The tests drive the dictionary through
// its public calls and through files, some saved by the code itself and some written by hand, and
// capture standard output where the reader's messages matter.
class DICO_DictionaryTest : public LeakCheckedTest {
protected:
    TempDir dir;
};

TEST_F(DICO_DictionaryTest, LanguageOutsideTheTableIsEnglish) {
    DICO_Dictionary* dictionary = DICO_Dictionary::New(DICO_Dictionary::LANG_FR);
    EXPECT_EQ(dictionary->getLang(), DICO_Dictionary::LANG_FR);
    // Covers every value a byte can hold: 0 to 5 stay as they are, and 6 to 255 become English.
    for (unsigned lang = 0; lang < 256; ++lang) {
        dictionary->setLang(static_cast<unsigned char>(lang));
        EXPECT_EQ(dictionary->getLang(), lang <= 5 ? lang : 0u) << lang;
    }
    dictionary->Delete();
    // The constructor passes its argument through the same check as setLang.
    DICO_Dictionary* odd = DICO_Dictionary::New(9);
    EXPECT_EQ(odd->getLang(), DICO_Dictionary::LANG_EN);
    odd->Delete();
}

TEST_F(DICO_DictionaryTest, TranslateFallsBackToTheEnglishText) {
    DICO_Dictionary* dictionary = DICO_Dictionary::New(DICO_Dictionary::LANG_FR);
    dictionary->addWord("Open", "Ouvrir");
    // An empty translation is stored like any other; it is the look-up that treats it as missing.
    dictionary->addWord("Close", "");
    DICO_Word* englishOnly = DICO_Word::New();
    englishOnly->setTranslation("English", "Save file");
    // Put straight into the map, because addWord would make the English entry equal to the key.
    // Here the key is Save and the English text is Save file, which shows that English is looked
    // up like the other languages.
    dictionary->getWords().put("Save", englishOnly);
    // Gives back the creator's reference; the map keeps the word alive.
    englishOnly->Delete();

    const struct {
        unsigned char lang;
        const char* text;
        const char* shown;
    } cases[] = {
        {DICO_Dictionary::LANG_FR, "Open", "Ouvrir"},
        {DICO_Dictionary::LANG_FR, "Quit", "Quit"},   // no word
        {DICO_Dictionary::LANG_FR, "Close", "Close"}, // empty translation
        {DICO_Dictionary::LANG_FR, "Save", "Save"},   // no French entry
        {DICO_Dictionary::LANG_GE, "Open", "Open"},
        {DICO_Dictionary::LANG_EN, "Open", "Open"},
        {DICO_Dictionary::LANG_EN, "Save", "Save file"}, // English entry differs from the key
    };
    for (const auto& c : cases) {
        dictionary->setLang(c.lang);
        EXPECT_EQ(dictionary->translate(c.text), c.shown) << c.text << " in " << int(c.lang);
    }
    dictionary->Delete();
}

// The first call creates the word with its English entry, and the second finds it by key and
// replaces only the French text, so the map still holds one word.
TEST_F(DICO_DictionaryTest, AddWordRecordsTheCurrentLanguageOnOneWord) {
    DICO_Dictionary* dictionary = DICO_Dictionary::New(DICO_Dictionary::LANG_FR);
    dictionary->addWord("Open", "Ouvre");
    dictionary->addWord("Open", "Ouvrir");
    ASSERT_EQ(dictionary->getWords().size(), 1u);
    const DICO_Word* word = dictionary->getWords().get("Open");
    EXPECT_EQ(word->getTranslation("English"), "Open");
    EXPECT_EQ(word->getTranslation("French"), "Ouvrir");
    // Asking for a language that was never recorded gives empty text; the fall-back to English
    // belongs to the dictionary, not to the word.
    EXPECT_EQ(word->getTranslation("German"), "");

    dictionary->setLang(DICO_Dictionary::LANG_EN);
    // With English current, addWord changes the English text but not the key, which remains Open.
    dictionary->addWord("Open", "Open...");
    // word was fetched before the change, so seeing the new text through it shows that the same
    // object was updated, not replaced.
    EXPECT_EQ(word->getTranslation("English"), "Open...");
    dictionary->Delete();
}

// The dictionary document as the format fixes it, byte for byte.
TEST_F(DICO_DictionaryTest, FileOfOneWordHasTheDocumentedBytes) {
    DICO_Dictionary* dictionary = DICO_Dictionary::New(DICO_Dictionary::LANG_FR);
    dictionary->addWord("Open", "Ouvrir");
    // The identities are taken from the live objects because they become the ids in the document;
    // only their prefixes are fixed.
    const std::string dictionaryId = dictionary->getIdentityString();
    const std::string wordId = dictionary->getWords().get("Open")->getIdentityString();
    // rfind with position 0 tests only the start of the text. The leading number is the length of
    // the class name: 15 for DICO_Dictionary and 9 for DICO_Word.
    ASSERT_EQ(dictionaryId.rfind("15DICO_Dictionary@", 0), 0u);
    ASSERT_EQ(wordId.rfind("9DICO_Word@", 0), 0u);

    ASSERT_EQ(dictionary->save(dir.file("dictionary.xml")), 0);
    // The root class comes first and refers to its word by id under the key Open; the word follows
    // as a class of its own. mLang is 1 for French, and English precedes French because the
    // translations are kept in key order.
    EXPECT_EQ(TempDir::read(dir.file("dictionary.xml")),
              "\n<MM_PACKAGE mRootMetaClassId=\"" + dictionaryId + "\">" + "\n\t<MM_CLASS mId=\"" +
                  dictionaryId + "\" mName=\"15DICO_Dictionary\">" +
                  "\n\t\t<MM_FIELD mName=\"mLang\">" + "\n\t\t\t<MM_VALUE>1</MM_VALUE>" +
                  "\n\t\t</MM_FIELD>" + "\n\t\t<MM_FIELD mName=\"mWords\">" +
                  "\n\t\t\t<MM_VALUE mKey=\"Open\">" + wordId + "</MM_VALUE>" +
                  "\n\t\t</MM_FIELD>" + "\n\t</MM_CLASS>" + "\n\t<MM_CLASS mId=\"" + wordId +
                  "\" mName=\"9DICO_Word\">" + "\n\t\t<MM_FIELD mName=\"mTranslations\">" +
                  "\n\t\t\t<MM_VALUE mKey=\"English\">Open</MM_VALUE>" +
                  "\n\t\t\t<MM_VALUE mKey=\"French\">Ouvrir</MM_VALUE>" + "\n\t\t</MM_FIELD>" +
                  "\n\t</MM_CLASS>" + "\n</MM_PACKAGE>");
    dictionary->Delete();
}

TEST_F(DICO_DictionaryTest, AHostileDictionaryFileIsRefusedAndTheWordsStay) {
    // Each kind gets a new dictionary with one known word, so a refusal can be told from a load
    // that emptied or replaced the map.
    for (const HostileFile::Kind kind : HostileFile::kinds()) {
        SCOPED_TRACE(HostileFile::name(kind));
        const std::string name = dir.file("dictionary.xml");
        // The size given is one more than the largest document the parser accepts.
        ASSERT_TRUE(HostileFile::make(kind, name, MM_Parser::MAX_DOCUMENT_SIZE + 1));
        DICO_Dictionary* dictionary = DICO_Dictionary::New(DICO_Dictionary::LANG_FR);
        dictionary->addWord("Open", "Ouvrir");
        StdoutCapture capture;
        capture.start();
        // An endless device read as a document would keep the program from starting.
        dictionary->load(name);
        const std::string out = capture.stop();
        // Only the start of the message is compared, since the reason after the colon may differ
        // from kind to kind.
        EXPECT_NE(out.find(name + " can not be read: "), std::string::npos) << out;
        EXPECT_EQ(dictionary->translate("Open"), "Ouvrir");
        dictionary->Delete();
        // remove_all copes with a directory as well as a plain file, and clears the name for the
        // next kind.
        std::filesystem::remove_all(name);
    }
}

TEST_F(DICO_DictionaryTest, LoadReplacesTheWordsAndKeepsTheLanguage) {
    DICO_Dictionary* written = DICO_Dictionary::New(DICO_Dictionary::LANG_GE);
    written->addWord("Open", "Offnen");
    // Quotes and a closing tag inside the key would break the document if they were written
    // unescaped; the look-up after loading shows that they survive the round trip.
    written->addWord("Say \"</MM_VALUE>\"", "Sag");
    ASSERT_EQ(written->save(dir.file("d.xml")), 0);
    // The writer is gone before the file is read, so the words can come only from the file.
    written->Delete();

    DICO_Dictionary* dictionary = DICO_Dictionary::New(DICO_Dictionary::LANG_FR);
    dictionary->addWord("Stale", "Vieux");
    dictionary->load(dir.file("d.xml"));
    // The file was saved with German as its language, but load takes only the words from it.
    EXPECT_EQ(dictionary->getLang(), DICO_Dictionary::LANG_FR);
    EXPECT_EQ(dictionary->getWords().size(), 2u);
    // The old map is replaced, not merged: Stale disappears and the two loaded words remain.
    EXPECT_EQ(dictionary->getWords().get("Stale"), nullptr);
    dictionary->setLang(DICO_Dictionary::LANG_GE);
    EXPECT_EQ(dictionary->translate("Open"), "Offnen");
    EXPECT_EQ(dictionary->translate("Say \"</MM_VALUE>\""), "Sag");
    // The loaded map belongs to this dictionary alone now, and can be changed.
    EXPECT_EQ(dictionary->getWords().getReferenceCount(), 1);
    dictionary->addWord("New", "Neu");
    EXPECT_EQ(dictionary->getWords().size(), 3u);

    StdoutCapture capture;
    capture.start();
    dictionary->load(dir.file("missing.xml"));
    // A file that cannot be opened is reported on standard output, and the three words stay as
    // they were.
    EXPECT_EQ(capture.stop(), "ERROR:" + dir.file("missing.xml") + " can not be opened !! \n");
    EXPECT_EQ(dictionary->getWords().size(), 3u);
    dictionary->Delete();
}

TEST_F(DICO_DictionaryTest, FileWhoseRootIsNoDictionaryKeepsTheWords) {
    DICO_Word* word = DICO_Word::New();
    DICO_ClassFactory* factory = DICO_ClassFactory::New();
    // This is a well-formed document whose root is a word, so loading yields an object, but not a
    // dictionary.
    ASSERT_EQ(factory->save(dir.file("word.xml"), *word), 0);
    factory->Delete();
    word->Delete();

    DICO_Dictionary* dictionary = DICO_Dictionary::New(DICO_Dictionary::LANG_FR);
    dictionary->addWord("Open", "Ouvrir");
    dictionary->load(dir.file("word.xml"));
    // The failed cast in load skips setWords, so the earlier word can still be found.
    EXPECT_EQ(dictionary->translate("Open"), "Ouvrir");
    dictionary->Delete();
}

// The factory creates dictionaries in French, so a French result means that the file left the
// language alone. An mLang field without a value does so silently, while a missing field also
// prints a message.
TEST_F(DICO_DictionaryTest, LanguageReadFromAFile) {
    const struct {
        const char* field;
        unsigned char lang;
        const char* message;
    } cases[] = {
        {"<MM_FIELD mName=\"mLang\"><MM_VALUE>3</MM_VALUE></MM_FIELD>", DICO_Dictionary::LANG_SP,
         ""},
        {"<MM_FIELD mName=\"mLang\"><MM_VALUE>257</MM_VALUE></MM_FIELD>", DICO_Dictionary::LANG_EN,
         ""},
        {"<MM_FIELD mName=\"mLang\"></MM_FIELD>", DICO_Dictionary::LANG_FR, ""},
        {"", DICO_Dictionary::LANG_FR, "no attribute mLang stored in class 15DICO_Dictionary.\n"},
    };
    for (const auto& c : cases) {
        // The smallest document that varies only in mLang: the mWords field is present but empty,
        // so the captured output can concern the language alone.
        TempDir::write(dir.file("l.xml"),
                       std::string("<MM_PACKAGE mRootMetaClassId=\"d\">"
                                   "<MM_CLASS mId=\"d\" mName=\"15DICO_Dictionary\">") +
                           c.field +
                           "<MM_FIELD mName=\"mWords\"></MM_FIELD></MM_CLASS></MM_PACKAGE>");
        DICO_ClassFactory* factory = DICO_ClassFactory::New();
        StdoutCapture capture;
        capture.start();
        // The factory is called directly because DICO_Dictionary::load would discard the language
        // under test.
        MM_Object* loaded = factory->load(dir.file("l.xml"));
        EXPECT_EQ(capture.stop(), c.message) << c.field;
        const DICO_Dictionary* dictionary = dynamic_cast<DICO_Dictionary*>(loaded);
        // Stops here if no dictionary was made, since the next check dereferences the pointer.
        ASSERT_NE(dictionary, nullptr);
        EXPECT_EQ(dictionary->getLang(), c.lang) << c.field;
        loaded->Delete();
        factory->Delete();
    }
}

TEST_F(DICO_DictionaryTest, WordWithoutTranslationsFieldKeepsItsTranslations) {
    DICO_Word* word = DICO_Word::New();
    word->setTranslation("French", "Ouvrir");
    MM_Class* mclass = MM_Class::New();
    // The class is given a name but no fields, so the reader reports the absent field by name and
    // leaves the map untouched.
    mclass->setName("9DICO_Word");
    StdoutCapture capture;
    capture.start();
    word->loadFromMetaClass(*mclass);
    EXPECT_EQ(capture.stop(), "no field of name mTranslations stored in class 9DICO_Word. \n");
    EXPECT_EQ(word->getTranslation("French"), "Ouvrir");
    mclass->Delete();
    word->Delete();
}

// Names are given in the length-prefixed form that documents use. MM_Class shows the hand-over to
// the parent factory, and a name that neither factory knows gives null.
TEST_F(DICO_DictionaryTest, FactoryMakesTheDictionaryClassesThenAsksTheMetaModel) {
    const struct {
        const char* name;
        const char* made;
    } cases[] = {
        {"15DICO_Dictionary", "DICO_Dictionary"},
        {"9DICO_Word", "DICO_Word"},
        {"17DICO_ClassFactory", "DICO_ClassFactory"},
        {"8MM_Class", "MM_Class"},
        {"12LA_RealVector", nullptr},
    };
    DICO_ClassFactory* factory = DICO_ClassFactory::New();
    // NewInstance requires a parameter array, so an empty one serves all the cases.
    COM_Array<MM_Object>* none = COM_Array<MM_Object>::New();
    for (const auto& c : cases) {
        MM_Object* object = factory->NewInstance(c.name, *none);
        if (c.made == nullptr) {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr) << c.name;
        // The last type recorded is that of the most derived class, as its constructor body runs
        // last.
        EXPECT_EQ(object->getTypes().back(), c.made);
        EXPECT_EQ(object->getClassName(), c.name);
        if (auto* dictionary = dynamic_cast<DICO_Dictionary*>(object)) {
            // A dictionary made by name starts in French, unlike the fall-back for an unknown
            // language number, which is English.
            EXPECT_EQ(dictionary->getLang(), DICO_Dictionary::LANG_FR);
        }
        object->Delete();
    }
    none->Delete();
    factory->Delete();
}

} // namespace
