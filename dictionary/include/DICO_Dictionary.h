// DICO_Dictionary: the translations of interface texts keyed by their English text, in a
// current language; saved and loaded as a meta-model document of its own.
#pragma once

#include "COM_Map.h"
#include "DICO_Word.h"
#include "MM_Object.h"

#include <string>

class DICO_Dictionary : public virtual MM_Object {
public:
    static constexpr unsigned char LANG_EN = 0;
    static constexpr unsigned char LANG_FR = 1;
    static constexpr unsigned char LANG_GE = 2;
    static constexpr unsigned char LANG_SP = 3;
    static constexpr unsigned char LANG_CH = 4;
    static constexpr unsigned char LANG_IT = 5;
    /// Language names by number: the keys of every word's translations. Constant-initialised,
    /// so that dictionaries made before main may use it.
    static constexpr const char* STRING_LANGS[6] = {"English", "French",  "German",
                                                    "Spanish", "Chenese", "Italian"};

    static DICO_Dictionary* New(unsigned char lang) { return new DICO_Dictionary(lang); }

    /// lang for 0 to 5; any other number gives English.
    void setLang(unsigned char lang);
    unsigned char getLang() const { return mLang; }
    COM_Map<std::string, DICO_Word>& getWords() { return *mWords; }

    /// text in the current language; text itself when it has no word or an empty translation.
    std::string translate(const std::string& text) const;
    /// Records word as the translation of englishWord in the current language.
    void addWord(const std::string& englishWord, const std::string& word);
    /// Takes words (counted) as the word map, in place of the current one.
    void setWords(COM_Map<std::string, DICO_Word>& words);
    void setWords(COM_Map<std::string, DICO_Word>* words);

    /// Replaces the words by those of a dictionary file; the language stays. A missing file or
    /// one that holds no dictionary leaves the words as they were.
    virtual void load(const std::string& fileName);
    /// 0, or -1 with a line on standard output when the file cannot be written.
    virtual int save(const std::string& fileName);

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

protected:
    explicit DICO_Dictionary(unsigned char lang);
    DICO_Dictionary(const DICO_Dictionary&) = delete;
    DICO_Dictionary& operator=(const DICO_Dictionary&) = delete;
    ~DICO_Dictionary() override;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    unsigned char mLang = LANG_EN;
    /// Counted; may be shared with the dictionary it was loaded from.
    COM_Map<std::string, DICO_Word>* mWords;
};
