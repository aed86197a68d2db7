// The reasons of refused and stopped runs read as the French program shows them: through the
// program's dictionary, with the composition the Run command uses (VT_RunReason::toString).
#pragma once

#include "DICO_Dictionary.h"
#include "DICO_Word.h"
#include "VT_Object.h"
#include "VT_Problem.h"
#include "VT_RunCheck.h"
#include "VT_RunReason.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace french_reasons {

/// The French of every word of the program's dictionary, by its English key. Read once; the
/// dictionary's objects are released before the test that first asks ends.
inline const std::map<std::string, std::string>& words() {
    static const std::map<std::string, std::string> french = [] {
        std::map<std::string, std::string> read;
        DICO_Dictionary* dictionary = DICO_Dictionary::New(DICO_Dictionary::LANG_FR);
        dictionary->load(VELTRANE_DICTIONARY);
        for (const std::string& key : dictionary->getWords().keys())
            if (const DICO_Word* word = dictionary->getWords().get(key))
                read[key] = word->getTranslation("French");
        dictionary->Delete();
        return read;
    }();
    return french;
}

/// The French of key; empty when the dictionary has none.
inline std::string of(const std::string& key) {
    const auto found = words().find(key);
    return found != words().end() ? found->second : std::string();
}

/// The reason as the French program shows it; a key without French stays English.
inline std::string text(const VT_RunReason& reason) {
    return reason.toString([](const std::string& key) {
        const std::string french = of(key);
        return french.empty() ? key : french;
    });
}

/// The words of text of two letters or more without accents: those an English text is made of
/// (units and names of one letter, E or K, read the same in both languages).
inline std::set<std::string> englishLooking(const std::string& text) {
    std::set<std::string> found;
    std::string word;
    bool accented = false;
    for (const char c : text + " ") {
        const auto byte = static_cast<unsigned char>(c);
        // The bytes of an accented letter belong to its word.
        if (std::isalpha(byte) != 0 || byte >= 0x80) {
            word += c;
            accented = accented || byte >= 0x80;
            continue;
        }
        if (word.size() >= 2 && !accented)
            found.insert(word);
        word.clear();
        accented = false;
    }
    return found;
}

/// True when text holds a part's place (%1 to %9) that nothing took.
inline bool holdsAPlace(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            return true;
    return false;
}

/// The words that the English and the French of key share (incident, classes).
inline std::set<std::string> shared(const std::string& key) {
    const std::set<std::string> english = englishLooking(key);
    const std::set<std::string> french = englishLooking(of(key));
    std::set<std::string> both;
    std::set_intersection(english.begin(), english.end(), french.begin(), french.end(),
                          std::inserter(both, both.begin()));
    return both;
}

/// True when text is a label the run check names: a window's label, a domain, an expectation.
inline bool isKnownLabel(const std::string& text) {
    return std::any_of(std::begin(VT_RunCheck::LABELS), std::end(VT_RunCheck::LABELS),
                       [&](const VT_RunCheck::Label& l) { return text == l.label; }) ||
           std::find(std::begin(VT_RunCheck::DOMAIN_TEXTS), std::end(VT_RunCheck::DOMAIN_TEXTS),
                     text) != std::end(VT_RunCheck::DOMAIN_TEXTS) ||
           std::find(std::begin(VT_Object::EXPECTED_TEXTS), std::end(VT_Object::EXPECTED_TEXTS),
                     text) != std::end(VT_Object::EXPECTED_TEXTS) ||
           std::any_of(std::begin(VT_Problem::mMethods), std::end(VT_Problem::mMethods),
                       [&](const VT_Problem::Method& m) { return text == m.label; }) ||
           text == VT_RunCheck::CLASS_LABEL || text == "Polarization Matrix";
}

/// Checks that reason is one of the sentences the program translates, its labels those the run
/// check names, and that it reads wholly in French: the sentence and each label have their
/// French, no English word is left but those their French keeps (incident, Laser, Dimension)
/// and those of the values, and the values stand as they are, written among them when it is
/// not empty.
inline void expectReadsInFrench(const VT_RunReason& reason, const std::string& written = "") {
    ASSERT_FALSE(reason.empty());
    const std::string english = reason.toString();
    const std::string french = text(reason);
    SCOPED_TRACE(english + "\n" + french);
    EXPECT_NE(std::find(std::begin(VT_RunReason::SENTENCES), std::end(VT_RunReason::SENTENCES),
                        reason.getSentence()),
              std::end(VT_RunReason::SENTENCES));
    EXPECT_FALSE(of(reason.getSentence()).empty());
    EXPECT_NE(of(reason.getSentence()), reason.getSentence());
    EXPECT_FALSE(holdsAPlace(english));
    EXPECT_FALSE(holdsAPlace(french));
    std::set<std::string> kept = shared(reason.getSentence());
    for (const VT_RunReason::Part& part : reason.getParts()) {
        if (part.label) {
            EXPECT_TRUE(isKnownLabel(part.text)) << part.text;
            EXPECT_FALSE(of(part.text).empty()) << part.text;
            kept.merge(shared(part.text));
        } else {
            EXPECT_NE(french.find(part.text), std::string::npos) << part.text;
            kept.merge(englishLooking(part.text));
        }
        for (const std::string& value : part.values) {
            EXPECT_NE(french.find(value), std::string::npos) << value;
            kept.merge(englishLooking(value));
        }
    }
    const std::set<std::string> inEnglish = englishLooking(english);
    for (const std::string& word : englishLooking(french)) {
        if (inEnglish.count(word) > 0) {
            EXPECT_TRUE(kept.count(word) > 0) << "the English word \"" << word << "\" is left";
        }
    }
    if (!written.empty()) {
        EXPECT_NE(french.find(written), std::string::npos) << written;
    }
}

} // namespace french_reasons
