// Tests of the persistence of vectors and matrices: the fields and texts they write into a
// meta class, how they read complete and damaged meta classes, and round trips through
// document files with the module's class factory.
#include "Counted.h"
#include "LA_ClassFactory.h"
#include "LA_ComplexMatrix.h"
#include "LA_ComplexVector.h"
#include "LA_IntegerMatrix.h"
#include "LA_IntegerVector.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "LeakCheckedTest.h"
#include "LocaleGuard.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <complex>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Z = std::complex<double>;
using Texts = std::vector<std::string>;

// Follows objects into a meta class and back, first in memory and then through document files.
// Saving is checked by turning the meta class into a map from field name to texts; loading is
// checked by building meta classes by hand, some with missing or contradictory fields, and reading
// them into an object that already holds other values. Output is captured around the load alone,
// so the messages compared are those of the load. The last test joins both directions through the
// factory, which picks the class from the name in the document.
class LA_PersistenceTest : public LeakCheckedTest {};

// A field that is absent and a field without values both give an empty list. To tell them apart,
// compare the whole map from fields, where only the second has a key.
Texts fieldTexts(const MM_Class& mclass, const std::string& name) {
    Texts texts;
    if (const MM_Field* field = mclass.getFromMetaFields(name))
        field->getFromMetaValues(texts);
    return texts;
}

// The fields of a meta class as name -> texts, for whole-class comparisons.
std::map<std::string, Texts> fields(const MM_Class& mclass) {
    std::map<std::string, Texts> all;
    for (const std::string& name : mclass.getMetaFields().keys())
        all[name] = fieldTexts(mclass, name);
    return all;
}

// The map holds copies of the texts, so the meta class can be released on return. Called with an
// MM_Object, as in the round trip, Object is the base type, and the concrete class's fields appear
// only because saveToMetaClass dispatches virtually.
template <class Object> std::map<std::string, Texts> saved(const Object& object) {
    auto mclass = hold(MM_Class::New(object));
    object.saveToMetaClass(*mclass);
    return fields(*mclass);
}

TEST_F(LA_PersistenceTest, VectorsWriteTheirDimensionAndValues) {
    auto real = hold(LA_RealVector::New(0));
    real->setValues(1.5, -2.0);
    EXPECT_EQ(saved(*real),
              (std::map<std::string, Texts>{{"mDimension", {"2"}},
                                            {"mValues", {"1.500000e+00", "-2.000000e+00"}}}));

    auto complex = hold(LA_ComplexVector::New(1));
    complex->setValue(0, Z(1, -2));
    EXPECT_EQ(saved(*complex),
              (std::map<std::string, Texts>{{"mDimension", {"1"}},
                                            {"mValues", {"(1.000000e+00,-2.000000e+00)"}}}));

    auto integer = hold(LA_IntegerVector::New(2));
    integer->setValue(0, 4294967246UL); // 2^32 - 50
    integer->setValue(1, 12UL);
    // The texts are signed, so 2^32 - 50 is written as -50.
    EXPECT_EQ(saved(*integer),
              (std::map<std::string, Texts>{{"mDimension", {"2"}}, {"mValues", {"-50", "12"}}}));

    // An empty vector still writes mValues, only without texts. Leaving the field out would make a
    // later load report it as missing.
    auto empty = hold(LA_RealVector::New(0));
    EXPECT_EQ(saved(*empty),
              (std::map<std::string, Texts>{{"mDimension", {"0"}}, {"mValues", {}}}));
}

TEST_F(LA_PersistenceTest, MatricesWriteTheirCountsAndValuesLineByLine) {
    auto integer = hold(LA_IntegerMatrix::New(1, 2));
    integer->setValue(0, 0, 7u);
    integer->setValue(0, 1, 0xFFFFFFFFu);
    EXPECT_EQ(saved(*integer),
              (std::map<std::string, Texts>{
                  {"mLinesNumber", {"1"}}, {"mColumnsNumber", {"2"}}, {"mValues", {"7", "-1"}}}));
    auto real = hold(LA_RealMatrix::New(2, 1));
    real->setValue(0, 0, 0.1);
    // Six digits follow the point, so 12.3456789 is rounded to 1.234568e+01 and the rest is lost
    // in storage.
    real->setValue(1, 0, 12.3456789);
    EXPECT_EQ(saved(*real),
              (std::map<std::string, Texts>{{"mLinesNumber", {"2"}},
                                            {"mColumnsNumber", {"1"}},
                                            {"mValues", {"1.000000e-01", "1.234568e+01"}}}));
}

TEST_F(LA_PersistenceTest, TextsDoNotFollowTheLocale) {
    // Writing and reading both run with a decimal comma in force. A locale-dependent conversion
    // would write 0,5 or stop reading 2.5 at the point, and in a complex text the comma already
    // separates the two parts.
    LocaleGuard guard(LocaleGuard::COMMA_LOCALE);
    if (!guard.ok())
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    auto complex = hold(LA_ComplexMatrix::New(1, 1));
    complex->setValue(0, 0, Z(0.5, -1.25));
    EXPECT_EQ(saved(*complex)["mValues"], (Texts{"(5.000000e-01,-1.250000e+00)"}));
    // No mDimension is stored here, so the size of two comes from the values alone.
    auto mclass = hold(MM_Class::New());
    mclass->addAttributeToMetaFields("mValues", Texts{"(2.5,1e-1)", "(1.5,-0.5)"});
    auto loaded = hold(LA_ComplexVector::New(0));
    loaded->loadFromMetaClass(*mclass);
    EXPECT_EQ(loaded->getValue(0), Z(2.5, 0.1));
    EXPECT_EQ(loaded->getValue(1), Z(1.5, -0.5));
}

// A meta class of the given name holding the given fields, as a document would give it.
Counted<MM_Class> metaClass(const std::string& name,
                            const std::vector<std::pair<std::string, Texts>>& content) {
    // The content list can hold a field with an empty text list, which is not the same as leaving
    // the field out; the load tests use both.
    auto mclass = hold(MM_Class::New());
    mclass->setName(name);
    mclass->setId(name + "@1");
    for (const auto& [field, texts] : content)
        mclass->addAttributeToMetaFields(field, texts);
    return mclass;
}

TEST_F(LA_PersistenceTest, VectorsTakeTheirSizeFromTheStoredValues) {
    // The number of stored values decides, not mDimension: a count of 5 with three values gives
    // three elements, a count of 1 with two values gives two. Text that is no number reads as 0,
    // and 2.5D1 is 25. A missing mValues field empties the vector with a message, an empty one
    // without.
    struct Case {
        std::vector<std::pair<std::string, Texts>> content;
        std::vector<double> expected;
        std::string printed;
    } cases[] = {
        {{{"mDimension", {"5"}}, {"mValues", {"1", "2", "3"}}}, {1, 2, 3}, ""},
        {{{"mDimension", {"1"}}, {"mValues", {"1", "2.5D1"}}}, {1, 25}, ""},
        {{{"mValues", {"abc"}}}, {0}, ""},
        {{{"mDimension", {"2"}}},
         {},
         "no field of name mValues stored in class 13LA_RealVector. \n"},
        {{{"mDimension", {"2"}}, {"mValues", {}}}, {}, ""},
    };
    for (const Case& c : cases) {
        auto mclass = metaClass("13LA_RealVector", c.content);
        // Four nines beforehand make any element left over from the old content visible.
        auto v = hold(LA_RealVector::New(4));
        v->initValues(9.0);
        StdoutCapture out;
        out.start();
        v->loadFromMetaClass(*mclass);
        EXPECT_EQ(out.stop(), c.printed);
        EXPECT_EQ(std::vector<double>(v->getValues(), v->getValues() + v->getDimension()),
                  c.expected);
    }
}

TEST_F(LA_PersistenceTest, IntegerElementsSurviveTheSignedText) {
    // The values lie on both sides of the sign change: 0x7FFFFFFF is the largest with a positive
    // text, and 0x80000000 is written as -2147483648 and must wrap back on reading.
    auto v = hold(LA_IntegerVector::New(3));
    v->setValue(0, 4294967246UL);
    v->setValue(1, 0x80000000UL);
    v->setValue(2, 0x7FFFFFFFUL);
    auto mclass = hold(MM_Class::New(*v));
    v->saveToMetaClass(*mclass);
    auto back = hold(LA_IntegerVector::New(1));
    back->loadFromMetaClass(*mclass);
    EXPECT_EQ(std::vector<std::uint32_t>(back->getValues(), back->getValues() + 3),
              (std::vector<std::uint32_t>{4294967246u, 0x80000000u, 0x7FFFFFFFu}));
}

TEST_F(LA_PersistenceTest, MatricesReadDamagedClassesWithinTheirValues) {
    // The messages are expected in a fixed order, lines, columns, values, and the cases join them
    // in that order. The one for the values has a space before its line end.
    const std::string missingLines = "no attribute mLinesNumber stored in class 13LA_RealMatrix.\n";
    const std::string missingColumns =
        "no attribute mColumnsNumber stored in class 13LA_RealMatrix.\n";
    const std::string missingValues =
        "no field of name mValues stored in class 13LA_RealMatrix. \n";
    const Texts six = {"1", "2", "3", "4", "5", "6"};
    struct Case {
        std::vector<std::pair<std::string, Texts>> content;
        std::uint32_t lines, columns;
        std::vector<double> expected;
        std::string printed;
    } cases[] = {
        // complete: the stored shape; surplus values are dropped
        {{{"mLinesNumber", {"2"}}, {"mColumnsNumber", {"3"}}, {"mValues", six}},
         2,
         3,
         {1, 2, 3, 4, 5, 6},
         ""},
        {{{"mLinesNumber", {"1"}}, {"mColumnsNumber", {"2"}}, {"mValues", six}}, 1, 2, {1, 2}, ""},
        // too few values: the complete lines that are there
        {{{"mLinesNumber", {"3"}}, {"mColumnsNumber", {"2"}}, {"mValues", {"1", "2", "3"}}},
         1,
         2,
         {1, 2},
         ""},
        {{{"mLinesNumber", {"-1"}}, {"mColumnsNumber", {"-1"}}, {"mValues", six}},
         0,
         0xFFFFFFFFu,
         {},
         ""},
        // a missing count
        {{{"mColumnsNumber", {"2"}}, {"mValues", six}}, 3, 2, {1, 2, 3, 4, 5, 6}, missingLines},
        {{{"mLinesNumber", {"2"}}, {"mValues", six}}, 2, 3, {1, 2, 3, 4, 5, 6}, missingColumns},
        {{{"mLinesNumber", {"4"}}, {"mValues", six}}, 4, 1, {1, 2, 3, 4}, missingColumns},
        {{{"mValues", six}}, 1, 6, {1, 2, 3, 4, 5, 6}, missingLines + missingColumns},
        {{{"mLinesNumber", {}}, {"mColumnsNumber", {}}, {"mValues", {"7"}}}, 1, 1, {7}, ""},
        // no values at all
        {{{"mLinesNumber", {"2"}}, {"mColumnsNumber", {"2"}}}, 0, 2, {}, missingValues},
        {{}, 0, 0, {}, missingLines + missingColumns + missingValues},
    };
    // In the case with both counts -1, each reads as 2^32 - 1. Their product wraps to 1 in 32 bits
    // and would seem to fit into six values; comparing whole lines, 6 / (2^32 - 1) = 0, gives no
    // line at all.
    for (const Case& c : cases) {
        auto mclass = metaClass("13LA_RealMatrix", c.content);
        auto m = hold(LA_RealMatrix::New(2, 2));
        // The old 2x2 content of nines must not show through in any case, not even where nothing
        // can be read.
        m->initValues(9.0);
        StdoutCapture out;
        out.start();
        m->loadFromMetaClass(*mclass);
        EXPECT_EQ(out.stop(), c.printed);
        EXPECT_EQ(m->getLinesNumber(), c.lines);
        EXPECT_EQ(m->getColumnsNumber(), c.columns);
        EXPECT_EQ(std::vector<double>(m->getValues(), m->getValues() + m->getElementsCount()),
                  c.expected);
    }
}

TEST_F(LA_PersistenceTest, DocumentRoundTripsThroughTheFactory) {
    TempDir dir;
    auto real = hold(LA_RealVector::New(0));
    real->setValues(std::vector<double>{1.5, -2, 12.3456789, 1e-300});
    auto complex = hold(LA_ComplexVector::New(2));
    complex->setValue(0, Z(1, -2));
    complex->setValue(1, Z(-0.25, 3e10));
    auto integer = hold(LA_IntegerVector::New(2));
    integer->setValue(0, 0xFFFFFFFFUL);
    integer->setValue(1, 3UL);
    auto rm = hold(LA_RealMatrix::New(2, 3));
    // These are multiples of a quarter from -3 to 3.25, exact in binary and short enough for seven
    // digits, so the file can give them back unchanged. The exact comparison at the end of the
    // test rests on this.
    for (std::uint32_t k = 0; k < 6; ++k)
        rm->getValues()[k] = k * 1.25 - 3;
    auto cm = hold(LA_ComplexMatrix::New(2, 2));
    cm->setValue(0, 1, Z(0, 1));
    cm->setValue(1, 0, Z(-7, 0.5));
    auto im = hold(LA_IntegerMatrix::New(1, 2));
    im->setValue(0, 0, 7u);
    im->setValue(0, 1, 0xFFFFFFFFu);

    // The pointers only borrow the objects; the holders above own them and outlive the loop.
    const std::vector<const MM_Object*> objects = {real.get(), complex.get(), integer.get(),
                                                   rm.get(),   cm.get(),      im.get()};
    for (const MM_Object* object : objects) {
        SCOPED_TRACE(object->getClassName());
        const std::string file = dir.file("object.xml");
        // A new factory for each object keeps what an earlier save or load may have left in it out
        // of the next round. The file name stays the same and is written over.
        auto factory = hold(LA_ClassFactory::New());
        factory->save(file, *object);
        // This form of load makes a new object of the recorded class and hands over its reference,
        // hence the Delete at the end of the round.
        MM_Object* loaded = factory->load(file);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->getClassName(), object->getClassName());
        // Not a comparison of values: it must be false even for the integer objects, whose
        // elements come back without loss.
        EXPECT_FALSE(loaded->isEqualTo(*object));
        // Same texts written again: the values came back to the seven digits stored.
        EXPECT_EQ(saved(*loaded), saved(*object));
        loaded->Delete();
    }
    // The file's values are exactly what the object holds when they have seven digits.
    const std::string file = dir.file("matrix.xml");
    auto factory = hold(LA_ClassFactory::New());
    factory->save(file, *rm);
    auto target = hold(LA_RealMatrix::New(1, 1));
    // Given a target, load fills that object and returns the same pointer, so there is no second
    // reference to release. The target starts as 1x1 and must take the stored 2x3 shape.
    EXPECT_EQ(factory->load(file, *target), target.get());
    EXPECT_EQ(target->getLinesNumber(), 2u);
    EXPECT_EQ(target->getColumnsNumber(), 3u);
    for (std::uint32_t k = 0; k < 6; ++k)
        EXPECT_EQ(target->getValues()[k], k * 1.25 - 3);
    // A document saved from another class leaves the object as it was.
    auto other = hold(LA_ComplexMatrix::New(1, 1));
    // The file still holds the real matrix, so the complex one must keep its single zero and its
    // shape.
    factory->load(file, *other);
    EXPECT_EQ(other->getLinesNumber(), 1u);
    EXPECT_EQ(other->getValue(0, 0), Z());
}

} // namespace
