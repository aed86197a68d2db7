// Tests of the result-file readers: the probe list with its order and sizes, the times, field
// and density records as the engine writes them, and damaged files, which end the reading with
// a reason and keep what came before.
#include "VTG_ResultReader.h"

#include "COM_Real.h"
#include "LocaleGuard.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using R = VTG_ResultReader;

// Fills captors with what could be read and returns why the reading stopped, if it did. Earlier
// contents of captors are replaced, so tests can pass the same vector again.
R::Damage captorsOf(const std::string& text, std::vector<R::CaptorRecord>& captors) {
    R::Scanner in(text);
    return R::readCaptors(in, captors);
}

// A probe whose line gave no usable Location shows up here as 0, which is how the edge cases tell
// it from the others.
std::vector<unsigned long> locations(const std::vector<R::CaptorRecord>& captors) {
    std::vector<unsigned long> out;
    for (const auto& c : captors)
        out.push_back(c.location);
    return out;
}

// A probe line as the engine writes it.
std::string engineLine(int location, const std::string& position, int rho = 2, int bloch = 1,
                       int eDim = 1) {
    // The position is passed with its parentheses, so a caller can vary the number of coordinates
    // or spoil one of them.
    return "captors Location: " + std::to_string(location) +
           " RelPosition: 0.250000 Position: " + position + " RhoSize: " + std::to_string(rho) +
           " BlochEquationsNumber: " + std::to_string(bloch) + " EDim: " + std::to_string(eDim) +
           "\n";
}

// The two probes at 50 are told apart by their contents: the first in the file has three
// coordinates and a RhoSize of 3, the second has one coordinate and the default size of 2. An
// unstable sort could swap them and would show at captors[1] and captors[2].
TEST(VTG_ResultReaderTest, probeLinesAreReadWithTheirSizesAndSortedByLocationStably) {
    std::string text;
    for (int location : {250, 30, 130, 50})
        text += engineLine(location, "(1.500000e+01,2.000000e+00,-3.000000e-01)", 3, 2, 2);
    // A tie with the probe at 50: it stays after it, as in the file.
    text += engineLine(50, "(7.000000e+00)");
    std::vector<R::CaptorRecord> captors;
    EXPECT_FALSE(captorsOf(text, captors).isDamaged());
    ASSERT_EQ(locations(captors), (std::vector<unsigned long>{30, 50, 50, 130, 250}));
    EXPECT_EQ(captors[1].position, (std::vector<double>{15.0, 2.0, -0.3}));
    EXPECT_EQ(captors[2].position, (std::vector<double>{7.0}));
    EXPECT_DOUBLE_EQ(captors[0].relativePosition, 0.25);
    EXPECT_EQ(captors[0].rhoSize, 3UL);
    EXPECT_EQ(captors[0].blochEquationsNumber, 2UL);
    EXPECT_EQ(captors[0].eDimension, 2UL);
    EXPECT_EQ(captors[2].rhoSize, 2UL);
}

// The sort key is not always the stored location. A probe without its own Location keeps 0 but is
// placed by the last one read: for 60, 20, none, 40 the keys are 60, 20, 20, 40, which gives 20,
// 0, 40, 60. In the same way, a probe whose Location is malformed after one at 10 comes out as 10,
// 0 and not 0, 10. A refused value ends the reading, but the probe it belongs to stays in the
// list.
TEST(VTG_ResultReaderTest, probeListEdgeCases) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<unsigned long> locations;
        const char* reason; // null when the file is sound
    };
    const std::vector<Case> cases = {
        {"empty file", "", {}, nullptr},
        {"values before the first captor are dropped, unknown tokens skipped",
         "Location: 90 EDim: 2 captors Foo: 3 Location: 40 bar\n",
         {40},
         nullptr},
        {"a line without Location before any goes by location 0",
         "captors Location: 0\ncaptors EDim: 1\ncaptors Location: 5\n",
         {0, 0, 5},
         nullptr},
        {"a line without Location goes by the last one read",
         "captors Location: 60\ncaptors Location: 20\ncaptors EDim: 1\ncaptors Location: 40\n",
         {20, 0, 40, 60},
         nullptr},
        {"the last value without a line feed is kept", "captors Location: 7", {7}, nullptr},
        {"a malformed number stops the reading, the captors read so far kept",
         "captors Location: 10\ncaptors Location: 1x2\ncaptors Location: 5\n",
         {10, 0},
         R::NOT_A_NUMBER},
        {"a decimal comma is no number",
         "captors Location: 3 RelPosition: 0,5\n",
         {3},
         R::NOT_A_NUMBER},
        {"a negative size is refused",
         "captors Location: 3 RhoSize: -2\ncaptors\n",
         {3},
         R::NEGATIVE_SIZE},
        {"a negative location is refused", "captors Location: -3\n", {0}, R::NEGATIVE_SIZE},
        {"a location past 32 bits is no location",
         "captors Location: 4294967296\n",
         {0},
         R::NOT_A_NUMBER},
        {"a position that is not a number stops",
         "captors Location: 3 Position: (1,x)\n",
         {3},
         R::NOT_A_NUMBER},
        {"an infinite value is no number", "captors RelPosition: inf\n", {0}, R::NOT_A_NUMBER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<R::CaptorRecord> captors;
        const R::Damage damage = captorsOf(c.text, captors);
        EXPECT_EQ(locations(captors), c.locations);
        // An undamaged result carries an empty reason, so the null of a sound case is turned into
        // an empty string before comparing.
        EXPECT_EQ(damage.reason, c.reason != nullptr ? c.reason : "");
    }
}

TEST(VTG_ResultReaderTest, sizesAreCappedAtWhatARunWrites) {
    std::vector<R::CaptorRecord> captors;
    R::Damage damage = captorsOf("captors\n\ncaptors RhoSize: 5000 EDim: 7 "
                                 "BlochEquationsNumber: 99999999999\n",
                                 captors);
    ASSERT_EQ(captors.size(), 2U);
    EXPECT_EQ(damage.reason, R::SIZE_TOO_LARGE);
    EXPECT_EQ(damage.line, 3UL);
    EXPECT_EQ(captors[1].rhoSize, R::MAX_RHO_SIZE);
    EXPECT_EQ(captors[1].eDimension, R::MAX_E_DIMENSION);
    // Bloch equations are limited so that the selection stays within its budget.
    EXPECT_EQ(captors[1].blochEquationsNumber,
              R::MAX_SELECTION_ELEMENTS / (R::MAX_RHO_SIZE * R::MAX_RHO_SIZE));

    // With no RhoSize on the line, the plain limit for equations applies and not the one derived
    // from the matrix size. A size that was not given stays unset, so it can be told from a size
    // of 0.
    damage = captorsOf("captors BlochEquationsNumber: 2000000\n", captors);
    EXPECT_EQ(damage.reason, R::SIZE_TOO_LARGE);
    EXPECT_EQ(captors[0].blochEquationsNumber, R::MAX_BLOCH_EQUATIONS);
    EXPECT_FALSE(captors[0].rhoSize.has_value());
}

// The limit itself is still accepted. One probe more empties the whole list instead of cutting it
// at the limit, and the damage names the line of that extra probe.
TEST(VTG_ResultReaderTest, aListOfMoreProbesThanARunRecordsGivesNone) {
    std::string text;
    for (unsigned long i = 0; i < R::MAX_CAPTORS; ++i)
        text += engineLine(static_cast<int>(i), "(1.0)");
    std::vector<R::CaptorRecord> captors;
    EXPECT_FALSE(captorsOf(text, captors).isDamaged());
    EXPECT_EQ(captors.size(), R::MAX_CAPTORS);
    text += engineLine(0, "(1.0)");
    const R::Damage damage = captorsOf(text, captors);
    EXPECT_EQ(damage.reason, R::TOO_MANY_CAPTORS);
    EXPECT_EQ(damage.line, R::MAX_CAPTORS + 1);
    EXPECT_TRUE(captors.empty());
}

// The index counts from 0 and the number shown from 1. The width is that of the count, so index 0
// is "01" of 12 and "001" of 100, and the numbers sort the same as text and as values.
TEST(VTG_ResultReaderTest, captorNumbersArePaddedToTheDigitsOfTheCount) {
    struct Case {
        unsigned long i, count;
        const char* number;
    } cases[] = {{0, 12, "01"},   {11, 12, "12"},   {0, 9, "1"}, {8, 9, "9"},
                 {0, 100, "001"}, {99, 100, "100"}, {0, 1, "1"}};
    for (const Case& c : cases)
        EXPECT_EQ(R::captorNumber(c.i, c.count), c.number) << c.i << " of " << c.count;
}

// A time counts only once something follows it: in "4 5 6" at the very end of the text the 6 is
// dropped, without damage. This differs from the probe list, where a last value without a line
// feed is kept. An incomplete record is no damage either, but a malformed value or nan is, and the
// records after it are not read.
TEST(VTG_ResultReaderTest, timesAreTheThirdValueOfEachRecord) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<double> times;
        bool damaged;
    };
    const std::vector<Case> cases = {
        {"engine records",
         "0.000000e+00 2.000000e+14 0.000000e+00 \n"
         "1.000000e+00 2.000000e+14 5.000000e-15 \n",
         {0.0, 5e-15},
         false},
        {"a last record ending the file is not kept", "1 2 3 \n4 5 6", {3.0}, false},
        {"an incomplete last record", "1 2 3 \n4 5 \n", {3.0}, false},
        {"a malformed value stops at once", "1 2 3 \n4 five 6 \n7 8 9 \n", {3.0}, true},
        {"not a number", "1 2 nan \n", {}, true},
        {"no file contents", "  \n", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        R::Scanner in(c.text);
        std::vector<double> times;
        EXPECT_EQ(R::readTimes(in, times).isDamaged(), c.damaged);
        EXPECT_EQ(times, c.times);
    }
}

// The lists may differ in length. The third record ends after its first component, so that list
// gets -0.7 and has three values while the other has two. The largest is taken by magnitude, so
// 2.5 comes from -2.5. The start value of -1.0 lies below any magnitude.
TEST(VTG_ResultReaderTest, fieldRecordsGiveOneListPerComponentAndTheLargestValue) {
    // Two components, the second record cut short after its first component.
    const std::string text = "0.000000e+00 1.000000e+00 \t -2.500000e+00 \t \n"
                             "1.000000e+00 3.000000e-01 \t -1.000000e-01 \t \n"
                             "2.000000e+00 -7.000000e-01 \t ";
    R::Scanner in(text);
    std::vector<std::vector<double>> components;
    double largest = -1.0;
    EXPECT_FALSE(R::readField(in, 2, components, largest).isDamaged());
    ASSERT_EQ(components.size(), 2U);
    EXPECT_EQ(components[0], (std::vector<double>{1.0, 0.3, -0.7}));
    EXPECT_EQ(components[1], (std::vector<double>{-2.5, -0.1}));
    EXPECT_DOUBLE_EQ(largest, 2.5);

    // The decimal comma stands in the second record after its time was read. The time alone adds
    // nothing, so the list keeps one value.
    const std::string comma = "0 1 \n1 2,5 \n2 3 \n";
    R::Scanner damaged(comma);
    components.clear();
    largest = -1.0;
    const R::Damage damage = R::readField(damaged, 1, components, largest);
    EXPECT_EQ(damage.reason, R::NOT_A_NUMBER);
    EXPECT_EQ(damage.line, 2UL);
    EXPECT_EQ(components[0], (std::vector<double>{1.0}));
}

// The lists come in the order the elements were asked for, 3 before 1, and not in matrix order.
// Each record adds 0.0 to every list before the elements that are read replace it, so the lists
// stay equally long even when a record is cut short: the third gives 0.3 for element 1 and leaves
// 0.0 for element 3.
TEST(VTG_ResultReaderTest, densityRecordsKeepTheChosenElementsOfEachMatrix) {
    // Two levels: element (0, 1) is index 1, (1, 1) index 3; the third record is cut short.
    const std::string text = "0.000000e+00 3 1.0 \t 0.1 \t 0.1 \t 0.0 \t \n"
                             "1.000000e+00 4 0.9 \t 0.2 \t 0.2 \t 0.1 \t \n"
                             "2.000000e+00 4 0.8 \t 0.3 \t ";
    R::Scanner in(text);
    std::vector<std::vector<double>> values;
    EXPECT_FALSE(R::readDensity(in, 2, {3, 1, 9}, values).isDamaged());
    ASSERT_EQ(values.size(), 3U);
    EXPECT_EQ(values[0], (std::vector<double>{0.0, 0.1, 0.0}));
    EXPECT_EQ(values[1], (std::vector<double>{0.1, 0.2, 0.3}));
    // An element outside the matrix is never met.
    EXPECT_EQ(values[2], (std::vector<double>{0.0, 0.0, 0.0}));

    // The letter stands in the second leading value, before the matrix. No entry has been added
    // for that record yet, so the list ends with the 0.5 of the first and has no trailing 0.0.
    const std::string letter = "0 1 0.5 0.5 0.5 0.5 \n1 x 0.5 0.5 0.5 0.5 \n";
    R::Scanner damaged(letter);
    values.clear();
    EXPECT_EQ(R::readDensity(damaged, 2, {0}, values).reason, R::NOT_A_NUMBER);
    EXPECT_EQ(values[0], (std::vector<double>{0.5}));
}

// Reading from memory gives the reference, and reading the same text through a file must match it
// exactly, including the largest value.
TEST(VTG_ResultReaderTest, aFileReadInChunksGivesWhatItsTextGives) {
    // Far more than one chunk, so that numbers straddle the chunk boundaries, read in a
    // decimal-comma locale.
    LocaleGuard locale(LocaleGuard::COMMA_LOCALE);
    std::string text;
    // A line feed comes only after each third record, so the records have to be told apart by
    // counting values and not by lines. The components follow m in cycles of 7 and 10, which makes
    // a lost or doubled value show up as a shift.
    for (int m = 0; m < 30000; ++m)
        text += std::to_string(m) + ".250000e-03 " + std::to_string(m % 7) + " \t 1.5e+0" +
                std::to_string(m % 10) + " \t " + (m % 3 == 0 ? "\n" : "");
    TempDir dir;
    TempDir::write(dir.file("E_at_1.res"), text);

    std::vector<std::vector<double>> fromText, fromFile;
    double largestText = -1.0, largestFile = -1.0;
    R::Scanner memory(text);
    EXPECT_FALSE(R::readField(memory, 2, fromText, largestText).isDamaged());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(dir.file("E_at_1.res").c_str(), "r"), &std::fclose);
    ASSERT_TRUE(file);
    R::Scanner chunks(file.get());
    EXPECT_FALSE(R::readField(chunks, 2, fromFile, largestFile).isDamaged());
    ASSERT_EQ(fromText[0].size(), 30000U);
    EXPECT_EQ(fromFile, fromText);
    EXPECT_EQ(largestFile, largestText);
    // The last record shows that no value was lost on the way. Record 12 of the other component
    // has the exponent 12 % 10 = 2, hence 1.5e2.
    EXPECT_EQ(fromFile[0][29999], 29999 % 7);
    EXPECT_DOUBLE_EQ(fromFile[1][12], 1.5e2);
}

// The 200000 digits are the first value of the second record. The reading must end there with a
// reason instead of taking the token in pieces, which would pass as several numbers and shift the
// columns. The time 3.0 of the first record is kept.
TEST(VTG_ResultReaderTest, aTokenLongerThanAChunkIsNoNumber) {
    TempDir dir;
    TempDir::write(dir.file("tps.res"), "1 2 3 \n" + std::string(200000, '7') + " 2 3 \n");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(dir.file("tps.res").c_str(), "r"), &std::fclose);
    ASSERT_TRUE(file);
    R::Scanner in(file.get());
    std::vector<double> times;
    EXPECT_EQ(R::readTimes(in, times).reason, R::NOT_A_NUMBER);
    EXPECT_EQ(times, (std::vector<double>{3.0}));
}

// std::from_chars gives the reference value, as it does not depend on the locale. Where it reports
// an error or an infinite value, as for 2.5e+308, which is beyond the range of double, the scanner
// has to fail as well.
TEST(VTG_ResultReaderTest, numbersReadAsTheCLibraryReadsThem) {
    // Engine texts over the whole exponent range, and forms the quick path leaves to the
    // general reader: every one gives the correctly rounded value.
    std::vector<std::string> texts = {"0",         "-0.0",        "+5",       ".5",
                                      "5.",        "1e5",         "1E-5",     "123456789012345678",
                                      "1e-300",    "2.5e+308",    "4.9e-324", "0.1000000000000001",
                                      "-7.25e022", "1.000000e-23"};
    // The fixed seed repeats the same texts on each run, so a failure can be found again. The
    // exponents reach down into the subnormal numbers and up to where the product may overflow, so
    // both branches below are used.
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-320, 308);
    for (int i = 0; i < 20000; ++i)
        texts.push_back(
            COM_Real::toString(mantissa(random) * std::pow(10.0, exponent(random)), 7, 6));
    for (const std::string& text : texts) {
        double expected = 0.0;
        // std::from_chars does not accept a leading plus, which the scanner does, so it is skipped
        // for the reference only.
        const char* first = text.data() + (text[0] == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(first, text.data() + text.size(), expected);
        // The blank ends the number, so that it is not cut off by the end of the text.
        const std::string line = text + " ";
        R::Scanner in(line);
        double value = -1.0;
        if (error == std::errc() && std::isfinite(expected)) {
            ASSERT_EQ(in.real(value), R::Scanner::VALUE) << text;
            EXPECT_EQ(value, expected) << text;
            // -0.0 and 0.0 compare equal, so a lost sign of zero would pass the check above.
            EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
        } else {
            EXPECT_EQ(in.real(value), R::Scanner::FAILED) << text;
        }
    }
}

} // namespace
