// Tokens of COM_String, the token objects it owns, and its static value-to-text forms.
#include "COM_String.h"
#include "COM_Array.h"
#include "LeakCheckedTest.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks splitting a text into tokens, the lifetime of the token objects, and the static
// conversions of values to text. Each test works on one COM_String held by the fixture: setString
// gives it a text, tokenize splits it, and hasNextToken and nextToken then walk through the
// result. That walk has a position kept in the object, and tokenize sets it back to the start.
class StringTest : public LeakCheckedTest {
protected:
    // The fixture's string is given up before the base class's TearDown runs, so it no longer
    // counts as a live object there.
    void TearDown() override {
        text->Delete();
        LeakCheckedTest::TearDown();
    }
    // Reads from the current position to the end and leaves it there; a second call without
    // tokenize in between returns nothing.
    std::vector<std::string> readAll() {
        std::vector<std::string> tokens;
        while (text->hasNextToken())
            tokens.push_back(text->nextToken());
        return tokens;
    }

    // The framework builds a new fixture for each test, so no text, separator or position carries
    // over to the next.
    COM_String* text = COM_String::New();
};

TEST_F(StringTest, NewStringHasBlankSeparatorAndNoTokens) {
    EXPECT_EQ(text->toString(), "");
    EXPECT_TRUE(text->instanceOf("COM_String"));
    EXPECT_FALSE(text->hasNextToken());
    EXPECT_EQ(text->tokensCount(), 0u);
    text->setString("a b");
    text->tokenize();
    EXPECT_EQ(readAll(), (std::vector<std::string>{"a", "b"}));
}

// The separator is matched as a whole from left to right, not as a set of characters. In a:::b the
// first two colons are the separator and the third stays in the token, giving :b. Pieces of no
// length at the start, middle or end are dropped, so a text of separators alone has no tokens.
TEST_F(StringTest, TokenizeDropsEmptyPieces) {
    const struct {
        const char* text;
        const char* separator;
        std::vector<std::string> tokens;
    } cases[] = {
        {"a b  c", " ", {"a", "b", "c"}},
        {"2024-12-05", "-", {"2024", "12", "05"}},
        {"x::y", "::", {"x", "y"}},
        {",a,,b,", ",", {"a", "b"}},
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        {":::", ":", {}},
        {"a::::b", "::", {"a", "b"}},
        {"a:::b", "::", {"a", ":b"}},
    };
    for (const auto& c : cases) {
        text->setString(c.text);
        text->tokenize(c.separator);
        EXPECT_EQ(text->tokensCount(), c.tokens.size()) << '"' << c.text << '"';
        EXPECT_EQ(readAll(), c.tokens) << '"' << c.text << '"';
    }
}

TEST_F(StringTest, ReadingPastTheLastTokenGivesEmptyText) {
    text->setString("2024-12-05");
    text->tokenize("-");
    EXPECT_EQ(text->nextToken(), "2024");
    EXPECT_EQ(text->nextToken(), "12");
    EXPECT_EQ(text->nextToken(), "05");
    EXPECT_FALSE(text->hasNextToken());
    // Reading past the end is no error, so a loop has to ask hasNextToken to know when to stop.
    EXPECT_EQ(text->nextToken(), "");
    EXPECT_FALSE(text->hasNextToken());
}

TEST_F(StringTest, RetokenizingReplacesAndFreesTheOldTokens) {
    // Each token is a string with a token array of its own: two counted objects.
    const std::int64_t before = liveObjectsSinceStart();
    text->setString("a b c d");
    text->tokenize();
    EXPECT_EQ(liveObjectsSinceStart(), before + 8);
    // The position is moved off the start so that the next tokenize has something to reset.
    text->nextToken();
    text->setString("x,y");
    text->tokenize(",");
    // Two tokens of two objects each give 4; if the first four tokens were still held, the
    // difference would be 12.
    EXPECT_EQ(liveObjectsSinceStart(), before + 4);
    EXPECT_EQ(readAll(), (std::vector<std::string>{"x", "y"}));
    // The call without an argument keeps the comma set before. With a blank as separator, x,y
    // would come out as one token.
    text->tokenize(); // same text and separator: reading starts again
    EXPECT_EQ(readAll(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(StringTest, EmptySeparatorKeepsTheWholeText) {
    text->setString("a b");
    text->tokenize("");
    EXPECT_EQ(readAll(), std::vector<std::string>{"a b"});
}

// A 32-bit unsigned value is written as the signed number with the same bits: 4294967295 - 2^32 =
// -1. An unsigned char is written as a number, a plain char as the character itself.
TEST_F(StringTest, StaticFormsOfStoredValues) {
    EXPECT_EQ(COM_String::toString(std::int32_t{-42}), "-42");
    EXPECT_EQ(COM_String::toString(std::uint32_t{2147483648u}), "-2147483648");
    EXPECT_EQ(COM_String::toString(std::uint32_t{4294967295u}), "-1");
    EXPECT_EQ(COM_String::toString(static_cast<unsigned char>(255)), "255");
    EXPECT_EQ(COM_String::toString(true), "1");
    EXPECT_EQ(COM_String::toString(false), "0");
    EXPECT_EQ(COM_String::toString(2.5), "2.500000e+00");
    EXPECT_EQ(COM_String::toString(std::complex<double>(0.0, 1.0)), "(0.000000e+00,1.000000e+00)");
    EXPECT_EQ(COM_String::toString('x'), "x");
    EXPECT_EQ(COM_String::toString(std::string("as is")), "as is");
    EXPECT_EQ(COM_String::toString("literal"), "literal");
}

TEST_F(StringTest, CharArrayIsACopyWithItsNul) {
    char* empty = COM_String::stringToCharArray("");
    EXPECT_EQ(empty[0], '\0');
    delete[] empty;

    // The explicit length keeps the embedded NUL in the string. Comparing 6 bytes covers the 5
    // characters and the closing NUL, which strlen alone could not show.
    const std::string withNul("ab\0cd", 5);
    char* array = COM_String::stringToCharArray(withNul);
    EXPECT_EQ(std::strlen(array), 2u); // C readers stop at the embedded NUL
    EXPECT_EQ(std::memcmp(array, withNul.c_str(), 6), 0);
    delete[] array;

    text->setString("held");
    // The caller owns the returned array and frees it with delete[]; the string keeps its own
    // text.
    char* held = text->toCharArray();
    EXPECT_STREQ(held, "held");
    delete[] held;
    EXPECT_EQ(text->getString(), "held");
}

TEST_F(StringTest, StringsLiveInArrays) {
    COM_Array<COM_String>* array = COM_Array<COM_String>::New();
    COM_String* word = COM_String::New("word");
    array->add(word);
    array->add(text);
    // The array holds its own reference to each element, so the word outlives its creator's and is
    // still printed below.
    word->Delete();
    EXPECT_EQ(array->toString(), "0:word\n1:\n");
    array->Delete();
    // Deleting the array gives back its reference to the fixture's string. The one left is the
    // fixture's, which TearDown releases.
    EXPECT_EQ(text->getReferenceCount(), 1);
}

} // namespace
