// Tests of the reasons a run gives in a form the program translates: the composition of a
// sentence with its parts, and the sentences' placeholders matching their parts.
#include "VT_RunReason.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(RunReason, TheSentenceTakesItsPartsInTheirPlaces) {
    const struct {
        const char* sentence;
        std::vector<std::string> texts;
        const char* composed;
    } cases[] = {
        {"%1 is %2; it must be %3.",
         {"Domain Length", "-3e-06", "positive"},
         "Domain Length is -3e-06; it must be positive."},
        // A translation may put the parts in another order.
        {"%2 : %1", {"a", "b"}, "b : a"},
        {"%1%1", {"x"}, "xx"},
        {"from %3 to %4", {"", "", "0", "9"}, "from 0 to 9"},
        // A part the sentence names but does not have, and a % that names no part, stay.
        {"%1 and %2", {"one"}, "one and %2"},
        {"100% of %1", {"it"}, "100% of it"},
        {"%", {}, "%"},
        {"%0 %10", {"a"}, "%0 a0"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VT_RunReason::compose(c.sentence, c.texts), c.composed) << c.sentence;
}

TEST(RunReason, ItsEnglishTextPutsTheKeysAsTheyStand) {
    const VT_RunReason reason(VT_RunReason::COUNT,
                              {VT_RunReason::label("Splitting Type"), VT_RunReason::value("9"),
                               VT_RunReason::value("0"), VT_RunReason::value("4")});
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(reason.toString(),
              "Splitting Type is 9; it must be from 0 to 4: the problem can not be run.");
    EXPECT_TRUE(reason.getParts()[0].label);
    EXPECT_FALSE(reason.getParts()[1].label);
    EXPECT_TRUE(VT_RunReason().empty());
}

TEST(RunReason, InAnotherLanguageEachLabelIsTranslatedAndTakesItsOwnValues) {
    const VT_RunReason reason(VT_RunReason::WRITTEN,
                              {VT_RunReason::label("Reflexive Coef:"), VT_RunReason::value("1/2"),
                               VT_RunReason::label("from %1 to %2", {"0", "5"})});
    const std::map<std::string, std::string> french = {
        {VT_RunReason::WRITTEN, "%1 vaut %2 dans le fichier lu ; il faut %3."},
        {"Reflexive Coef:", " Coef. réflexion : "},
        {"from %1 to %2", "une valeur de %1 à %2"}};
    // The colon and blanks that end a window's label give way to the sentence's own words.
    EXPECT_EQ(reason.toString([&](const std::string& key) { return french.at(key); }),
              "Coef. réflexion vaut 1/2 dans le fichier lu ; il faut une valeur de 0 à 5.");
    EXPECT_EQ(reason.toString(), "Reflexive Coef is 1/2 in the file read; it must be from 0 to 5: "
                                 "the problem can not be run.");
}

TEST(RunReason, EachSentenceNamesItsPartsFromOneWithoutAGap) {
    for (const char* sentence : VT_RunReason::SENTENCES) {
        std::set<int> named;
        const std::string text = sentence;
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
                named.insert(text[i + 1] - '0');
        for (int n = 1; n <= static_cast<int>(named.size()); ++n)
            EXPECT_EQ(named.count(n), 1u) << sentence << " lacks %" << n;
    }
}

} // namespace
