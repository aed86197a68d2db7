// DICO_Dictionary: look-up with fall-back to the English text, word recording, and the
// dictionary file through its class factory.
#include "DICO_Dictionary.h"

#include "DICO_ClassFactory.h"
#include "MM_Class.h"

#include <cstdint>

// Keeps a counted map from English text to word and one current language that selects which
// translation is read or written. Loading builds a second dictionary through the class factory and
// takes over its map, so the words change only once a whole dictionary has been read.
DICO_Dictionary::DICO_Dictionary(unsigned char lang)
    : mWords(COM_Map<std::string, DICO_Word>::New()) {
    setType("DICO_Dictionary");
    setLang(lang);
}

DICO_Dictionary::~DICO_Dictionary() {
    mWords->subReference(this);
}

void DICO_Dictionary::setLang(unsigned char lang) {
    mLang = lang <= LANG_IT ? lang : LANG_EN;
}

std::string DICO_Dictionary::translate(const std::string& text) const {
    const DICO_Word* word = mWords->get(text);
    if (word == nullptr)
        return text;
    // A missing entry and an empty one both come back as empty text, so both fall back to the key.
    const std::string translation = word->getTranslation(STRING_LANGS[mLang]);
    return translation.empty() ? text : translation;
}

void DICO_Dictionary::addWord(const std::string& englishWord, const std::string& word) {
    if (mWords->get(englishWord) == nullptr) {
        DICO_Word* created = DICO_Word::New();
        // The English entry is written first; when English is the current language, the last line
        // then replaces it with word.
        created->setTranslation(STRING_LANGS[LANG_EN], englishWord);
        mWords->put(englishWord, created);
        // The map holds its own reference, so the creator's is given back here.
        created->Delete();
    }
    mWords->get(englishWord)->setTranslation(STRING_LANGS[mLang], word);
}

void DICO_Dictionary::setWords(COM_Map<std::string, DICO_Word>& words) {
    // The new map is counted before the old one is released; passing the current map would
    // otherwise free it while still in use.
    words.addReference(this);
    mWords->subReference(this);
    mWords = &words;
}

void DICO_Dictionary::setWords(COM_Map<std::string, DICO_Word>* words) {
    if (words != nullptr)
        setWords(*words);
}

void DICO_Dictionary::load(const std::string& fileName) {
    DICO_ClassFactory* factory = DICO_ClassFactory::New();
    MM_Object* loaded = factory->load(fileName);
    // The cast gives null both for a failed load and for a root of another class. Otherwise
    // setWords counts the map, which lets it outlive the loaded dictionary deleted below.
    if (DICO_Dictionary* dictionary = dynamic_cast<DICO_Dictionary*>(loaded))
        setWords(dictionary->getWords());
    if (loaded != nullptr)
        loaded->Delete();
    factory->Delete();
}

int DICO_Dictionary::save(const std::string& fileName) {
    DICO_ClassFactory* factory = DICO_ClassFactory::New();
    const int result = factory->save(fileName, *this);
    factory->Delete();
    return result;
}

void DICO_Dictionary::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mLang", mLang);
    mclass.addAssociationToMetaFields("mWords", *mWords);
}

void DICO_Dictionary::loadFromMetaClass(const MM_Class& mclass) {
    // Read as a full integer: a number outside 0 to 5 must give English, not wrap to a byte.
    std::int32_t lang = mLang;
    // lang starts as the current language, which stays when the field holds no value.
    mclass.getAttributeFromMetaFields("mLang", &lang);
    setLang(lang >= LANG_EN && lang <= LANG_IT ? static_cast<unsigned char>(lang) : LANG_EN);
    mclass.getAssociationFromMetaFields("mWords", *mWords);
}
