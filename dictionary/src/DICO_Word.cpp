// DICO_Word: translations and their persisted form.
#include "DICO_Word.h"

#include "MM_Class.h"

// Holds one text per language in a map sorted by language name, and stores that map whole as a
// single field.
void DICO_Word::setTranslation(const std::string& lang, const std::string& value) {
    mTranslations[lang] = value;
}

std::string DICO_Word::getTranslation(const std::string& lang) const {
    // Uses find because operator[] would insert an empty entry, which a const method cannot do.
    auto found = mTranslations.find(lang);
    return found != mTranslations.end() ? found->second : std::string();
}

void DICO_Word::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mTranslations", mTranslations);
}

void DICO_Word::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields("mTranslations", mTranslations);
}
