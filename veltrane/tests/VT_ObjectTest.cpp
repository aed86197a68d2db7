// Tests of the engine's base object: its constants, type names, empty persistence, the
// locale-proof form of its traces and its reading of whole counts.
#include "EngineTest.h"

#include "LocaleGuard.h"
#include "MM_Field.h"
#include "TempDir.h"
#include "VT_LoaderWriter.h"

#include <limits>
#include <optional>

namespace {

using ObjectTest = EngineTest;

/// Reaches the trace formatter (never instantiated).
struct Trace : VT_Object {
    // Being static, it calls the inherited formatter without an object.
    static std::string of(double x) { return toTraceString(x); }
};

TEST_F(ObjectTest, PhysicalConstantsAreTheEnginesOwn) {
    // These are checked while compiling, so the constants must stay constant expressions, and
    // changing one stops the build.
    static_assert(VT_Object::HBAR == 1.0546e-34);
    static_assert(VT_Object::EPS0 == 8.85e-12);
    static_assert(VT_Object::C == 2.997e8);
    static_assert(VT_Object::KAPPA == 1.381e-23);
    // The derived values rest on the engine's rounded constants; the exact speed of light,
    // 299792458, would already fail the second check.
    EXPECT_DOUBLE_EQ(VT_Object::HBAR / VT_Object::KAPPA, 7.63649529326575e-12);
    EXPECT_DOUBLE_EQ(2 * 3.14159265358979323846 * VT_Object::C, 1883070636.561722);
}

TEST_F(ObjectTest, TypeNamesReadFromTheBaseDown) {
    VT_1DMilieu* milieu = VT_1DMilieu::New();
    const std::vector<std::string> types = milieu->getTypes();
    // Only the last three names are compared, so the classes above VT_Object may change freely.
    const std::vector<std::string> tail(types.end() - 3, types.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"VT_Object", "VT_Milieu", "VT_1DMilieu"}));
    EXPECT_TRUE(milieu->instanceOf("MM_Object"));
    EXPECT_EQ(milieu->getClassName(), "11VT_1DMilieu");
    EXPECT_EQ(BackLinks::of(*milieu), 0u);
    milieu->Delete();
}

TEST_F(ObjectTest, AnEngineClassWithoutFieldsIsSavedEmptyAndLoadsNothing) {
    VT_LoaderWriter* writer = VT_LoaderWriter::New();
    MM_Class* mclass = MM_Class::New(*writer);
    writer->saveToMetaClass(*mclass);
    EXPECT_EQ(mclass->getMetaFields().size(), 0u);
    TestProblem* problem = TestProblem::New();
    // The association is added by hand, as saving wrote no field. Loading must pass over it and
    // leave the writer without a problem.
    mclass->addAssociationToMetaFields("mProblem", *problem);
    writer->loadFromMetaClass(*mclass);
    EXPECT_EQ(writer->getProblem(), nullptr);
    mclass->Delete();
    problem->Delete();
    writer->Delete();
}

TEST_F(ObjectTest, TracesUseTheStreamsDefaultFormInEveryLocale) {
    LocaleGuard guard(LocaleGuard::COMMA_LOCALE);
    // Without the comma locale the traces would be written in another one and the test would prove
    // nothing, so it is skipped.
    if (!guard.ok())
        GTEST_SKIP() << LocaleGuard::COMMA_LOCALE << " is not installed";
    // Six significant digits are kept: 123456 stays as it is, while 1e6 needs seven and takes an
    // exponent. Small values take one below 1e-4, so -0.00125 does not.
    struct Case {
        double x;
        const char* text;
    } cases[] = {{7.5e-8, "7.5e-08"},
                 {1333, "1333"},
                 {30, "30"},
                 {2, "2"},
                 {0.5, "0.5"},
                 {8.0950123269486e14, "8.09501e+14"},
                 {-1.25e-3, "-0.00125"},
                 {1e6, "1e+06"},
                 {123456, "123456"},
                 {std::numeric_limits<double>::infinity(), "inf"}};
    for (const Case& c : cases)
        EXPECT_EQ(Trace::of(c.x), c.text);
}

// Counts of files are read from their whole text; what only starts with a count is none.
TEST_F(ObjectTest, CountsAreReadFromTheirWholeText) {
    // Two of the refused texts would come out as 20 if cut to 32 bits: 4294967316 is 2^32 + 20,
    // and -4294967276 is 20 - 2^32. A sign is accepted only as a single plus, and 2e5 is refused
    // although its value is whole.
    const struct {
        const char* text;
        std::optional<unsigned long> count; // from 0 to 4294967295
    } cases[] = {
        {"20", 20},
        {" +20\t", 20},
        {"4294967295", 4294967295ul},
        {"4294967316", std::nullopt},
        {"-4294967276", std::nullopt},
        {"-0", std::nullopt},
        {"20abc", std::nullopt},
        {"2e5", std::nullopt},
        {"1e308", std::nullopt},
        {"20.0", std::nullopt},
        {"0x10", std::nullopt},
        {"+-3", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VT_Object::countIn(c.text, 0, 4294967295ul), c.count) << "[" << c.text << "]";
    // Both limits belong to the range: with 1 to 2, the neighbours 0 and 3 are refused and 2 is
    // accepted.
    EXPECT_EQ(VT_Object::countIn("0", 1, 2), std::nullopt);
    EXPECT_EQ(VT_Object::countIn("3", 1, 2), std::nullopt);
    EXPECT_EQ(VT_Object::countIn("2", 1, 2), 2u);
}

} // namespace
