// Integer texts of COM_Integer in every base, and the 32-bit reading back of decimal texts.
#include "COM_Integer.h"
#include "LeakCheckedTest.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Checks the conversion of 32-bit integers to text in bases 2 to 36 and the reading back of such
// texts. Results are compared with independent references where possible: a simple 64-bit digit
// builder for writing and strtoll for decimal reading. Small tables pin down the edge cases, such
// as padding, wrapping and bases out of range.
class IntegerTest : public LeakCheckedTest {};

// Digits of value in base, built from its 64-bit magnitude (no unsigned trick needed there).
std::string naiveDigits(std::int64_t value, int base) {
    const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::int64_t magnitude = value < 0 ? -value : value;
    std::string text;
    // The loop body runs at least once, so 0 gives "0" instead of an empty text.
    do {
        text.insert(text.begin(), digits[magnitude % base]);
        magnitude /= base;
    } while (magnitude > 0);
    return value < 0 ? "-" + text : text;
}

TEST_F(IntegerTest, LtoaMatchesNaiveDigitsInEveryBase) {
    std::vector<std::int32_t> values = {0, 1, -1, 35, 36, -36, 255, -255, INT32_MAX, INT32_MIN};
    std::mt19937 generator(7);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 50; ++i)
        values.push_back(any(generator));
    for (int base = 2; base <= 36; ++base) {
        for (std::int32_t value : values) {
            // A heap buffer of exactly the documented size, so an overrun is caught.
            std::vector<char> buffer(COM_Integer::LTOA_BUFFER_SIZE);
            char* end = COM_Integer::ltoa(value, buffer.data(), base);
            const std::string expected = naiveDigits(value, base);
            EXPECT_EQ(std::string(buffer.data()), expected) << value << " in base " << base;
            // The returned pointer is at the closing null, so a caller can append there or take
            // the length by subtraction.
            EXPECT_EQ(end, buffer.data() + expected.size());
            EXPECT_EQ(*end, '\0');
        }
    }
}

// The magnitude 2147483648 does not fit a signed 32-bit integer, so plain negation would overflow.
// It is 80000000 in base 16 and a 1 followed by 31 zeros in base 2.
TEST_F(IntegerTest, MostNegativeValueKeepsItsFullMagnitude) {
    EXPECT_EQ(COM_Integer::toString(INT32_MIN), "-2147483648");
    EXPECT_EQ(COM_Integer::toHexString(INT32_MIN), "-80000000");
    EXPECT_EQ(COM_Integer::toBinString(INT32_MIN), "-1" + std::string(31, '0'));
}

TEST_F(IntegerTest, BaseOutsideTwoToThirtySixGivesEmptyText) {
    for (int base : {-2, 0, 1, 37, 100}) {
        char buffer[COM_Integer::LTOA_BUFFER_SIZE];
        // Filling the buffer first proves that the call itself writes the closing null. For a bad
        // base the returned end is the start of the buffer.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(COM_Integer::ltoa(42, buffer, base), buffer);
        EXPECT_EQ(buffer[0], '\0');
    }
}

// Hexadecimal and binary texts are a sign and a magnitude, not the two's complement bits: -255
// gives "-ff", not "ffffff01".
TEST_F(IntegerTest, NamedBasesKeepTheSign) {
    EXPECT_EQ(COM_Integer::toString(0), "0");
    EXPECT_EQ(COM_Integer::toString(-7), "-7");
    EXPECT_EQ(COM_Integer::toHexString(255), "ff");
    EXPECT_EQ(COM_Integer::toHexString(-255), "-ff");
    EXPECT_EQ(COM_Integer::toBinString(5), "101");
}

// The first argument is a minimum length that counts the sign, and zeros go before the sign: -5 at
// length 3 becomes "0-5". Longer texts are not cut, and zero or negative lengths add nothing.
TEST_F(IntegerTest, ZeroPaddingGoesInFrontOfTheWholeText) {
    const struct {
        int n;
        std::int32_t value;
        const char* text;
    } cases[] = {{2, 5, "05"}, {2, 123, "123"}, {3, -5, "0-5"},  {0, 5, "5"},
                 {-4, 5, "5"}, {1, 0, "0"},     {5, 0, "00000"}, {2, 10, "10"}};
    for (const auto& c : cases)
        EXPECT_EQ(COM_Integer::toString(c.n, c.value), c.text) << c.n << ", " << c.value;
}

// Two steps decide the result for large numbers. strtoll first clamps to the 64-bit range, then
// the low 32 bits are kept: "9223372036854775808" clamps to the 64-bit maximum, whose low bits are
// all ones, giving -1. "4294967296" needs no clamping and gives 0.
TEST_F(IntegerTest, ParseIntReadsLikeStrtollAndKeepsTheLow32Bits) {
    const char* texts[] = {" 42abc",
                           "abc",
                           "-1",
                           "4294967295",
                           "2147483648",
                           "+7",
                           "\t\n\v\f\r 12",
                           "",
                           "-",
                           "+",
                           "12 34",
                           "0x1F",
                           "  -0",
                           "4294967296",
                           "-2147483649",
                           "9223372036854775807",
                           "9223372036854775808",
                           "99999999999999999999",
                           "-9223372036854775808",
                           "-99999999999999999999",
                           "007",
                           "- 5"};
    for (const char* text : texts) {
        // strtoll in base 10 is the reference; integers take no locale-specific form here.
        const long long wide = std::strtoll(text, nullptr, 10);
        const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
        EXPECT_EQ(COM_Integer::parseInt(text), expected) << '"' << text << '"';
    }
    EXPECT_EQ(COM_Integer::parseInt(" 42abc"), 42);
    EXPECT_EQ(COM_Integer::parseInt("4294967295"), -1);
    // Reading stops at the null inside the string although its length is 5. The literal is split
    // because "\034" would be read as one octal character.
    EXPECT_EQ(COM_Integer::parseInt(std::string("12\0"
                                                "34",
                                                5)),
              12);
}

// Unsigned values can be stored through the signed functions: 3000000000 is written as
// "-1294967296", and casting the parsed number back gives 3000000000 again.
TEST_F(IntegerTest, UnsignedValuesSurviveTheSignedText) {
    for (std::uint32_t value : {0u, 1u, 2147483647u, 2147483648u, 3000000000u, 4294967295u}) {
        const std::string text = COM_Integer::toString(static_cast<std::int32_t>(value));
        EXPECT_EQ(static_cast<std::uint32_t>(COM_Integer::parseInt(text)), value) << text;
    }
}

// The value is built modulo 2^32: "4294967296" gives 0, and the nine F digits, 36 bits, keep their
// low 32 bits. An empty text gives 0. In base 8, "777" is 7 * 64 + 7 * 8 + 7 = 511.
TEST_F(IntegerTest, TurnIntoPBaseReadsUpperCaseDigitsAndWraps) {
    const struct {
        const char* text;
        std::uint32_t base;
        std::uint32_t value;
    } cases[] = {{"FF", 16, 255},       {"101", 2, 5},
                 {"Z", 36, 35},         {"10", 36, 36},
                 {"", 10, 0},           {"4294967295", 10, 4294967295u},
                 {"4294967296", 10, 0}, {"FFFFFFFFF", 16, 0xFFFFFFFFu},
                 {"777", 8, 511}};
    for (const auto& c : cases)
        EXPECT_EQ(COM_Integer::turnIntoPBase(c.text, c.base), c.value) << c.text;
}

TEST_F(IntegerTest, ObjectHoldsItsValueAndWritesItInDecimal) {
    COM_Integer* zero = COM_Integer::New();
    COM_Integer* number = COM_Integer::New(-42);
    EXPECT_EQ(zero->getInteger(), 0);
    EXPECT_EQ(number->toString(), "-42");
    number->setInteger(7);
    EXPECT_EQ(number->getInteger(), 7);
    EXPECT_TRUE(number->instanceOf("COM_Integer"));
    // The leading 11 is the length of "COM_Integer", the form in which the Itanium C++ ABI encodes
    // type names.
    EXPECT_EQ(number->getClassName(), "11COM_Integer");
    zero->Delete();
    number->Delete();
}

} // namespace
